#pragma once
// The relay between the engine and a front end: passes every notice on, and
// holds the user messages back while an exchange may still be repeated, so
// that a repeat which mends a lost frame is not preceded by a failure the
// user has already been shown. Messages are shown when the exchange finally
// fails, and forgotten when a repeat succeeds.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial/link_observer.h"

namespace orvanta {

class HeldMessages : public LinkObserver {
 public:
  // The front end (null: nobody). May change while no exchange runs.
  void SetTarget(LinkObserver* target) { target_.store(target); }
  LinkObserver* Target() const { return target_.load(); }

  // Holds the messages from now on (nested holds count).
  void Hold();
  // Ends one hold; when the last one ends, shows what was kept if `show`,
  // else forgets it.
  void Release(bool show);
  // Whether a message reached the front end since the last call.
  bool TakeShown() { return shown_.exchange(false); }

  // LinkObserver: passed on to the target.
  void OnPasswordChanged(const std::string& password) override;
  void OnIdentity(IdentityNotice notice) override;
  void OnPortState(bool open) override;
  void OnExchangeState(ExchangeNotice notice) override;
  void OnPortUnavailable() override;
  void ShowMessage(MessageIcon icon, const std::string& text) override;
  bool PromptPassword(std::string* password) override;

 private:
  // A kept notice: the port's loss or a message.
  struct Held {
    bool portUnavailable = false;
    MessageIcon icon = MessageIcon::kError;
    std::string text;
  };
  // Keeps `held` when a hold is on; false when it must go out now.
  bool Keep(Held held);
  void Pass(const Held& held);

  std::atomic<LinkObserver*> target_{nullptr};
  std::atomic<bool> shown_{false};
  std::mutex mutex_;
  int holds_ = 0;
  std::vector<Held> held_;
};

}  // namespace orvanta
