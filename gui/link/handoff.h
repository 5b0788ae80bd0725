#pragma once
// The one way a worker's values reach a window: the worker posts a call, the
// window's (GUI) thread runs it later. A window detaches its handoff when it
// closes; from then on no call reaches it, not even one already queued.
// Workers hold the handoff by shared pointer, so it outlives whichever side
// ends first.
#include <QObject>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace orvanta::gui {

class Handoff : public std::enable_shared_from_this<Handoff> {
  struct Token {};

 public:
  static std::shared_ptr<Handoff> To(QObject* receiver) { return std::make_shared<Handoff>(Token{}, receiver); }
  Handoff(Token, QObject* receiver) : receiver_(receiver) {}

  // Any thread: runs `call` (or `call(receiver)`) on the receiver's thread
  // unless it has been detached by then.
  template <class F>
  void Post(F&& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!receiver_) return;
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this(), call = std::forward<F>(call)]() mutable {
          QObject* receiver = self->Receiver();
          if (!receiver) return;
          if constexpr (std::is_invocable_v<std::decay_t<F>&, QObject&>)
            call(*receiver);
          else
            call();
        },
        Qt::QueuedConnection);
  }

  // The receiver's thread, before the receiver goes: nothing is delivered
  // from now on.
  void Detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    receiver_ = nullptr;
  }
  bool Attached() const { return Receiver() != nullptr; }
  // The receiver while attached, else null; dereferenced on its thread only.
  QObject* Receiver() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return receiver_;
  }

 private:
  mutable std::mutex mutex_;
  QObject* receiver_;
};

}  // namespace orvanta::gui
