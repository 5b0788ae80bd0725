#pragma once
// Answering the program's own modal dialogs from inside their event loops.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

namespace orvanta::gui::testing {

// Answers modal dialogs of type T as they open, one queued action each (the
// action fills fields and accepts or rejects). A dialog is answered once.
template <class T>
class ModalAnswers {
 public:
  ModalAnswers() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  void Then(std::function<void(T*)> action) { actions_.push_back(std::move(action)); }
  int Answered() const { return answered_; }
  int Pending() const { return int(actions_.size()); }

 private:
  void Look() {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || dialog == last_ || actions_.empty()) return;
    last_ = dialog;
    auto action = std::move(actions_.front());
    actions_.pop_front();
    ++answered_;
    action(dialog);
  }

  QTimer timer_;
  std::deque<std::function<void(T*)>> actions_;
  QPointer<T> last_;
  int answered_ = 0;
};

}  // namespace orvanta::gui::testing
