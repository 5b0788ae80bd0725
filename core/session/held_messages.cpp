/*
 * Forwards engine notices to the current target and queues messages and port-loss notices while a
 * hold is on. Those two kinds are offered to Keep first and go straight to Pass if it refuses
 * them; the other notices are never queued.
 */
#include "session/held_messages.h"

#include <utility>

namespace orvanta {

void HeldMessages::Hold() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (holds_++ == 0) held_.clear();
}

void HeldMessages::Release(bool show) {
  std::vector<Held> kept;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A Release without a hold does nothing. With two holds the inner Release only lowers the
    // count to 1 and leaves the queue alone.
    if (holds_ == 0 || --holds_ > 0) return;
    // Taken out under the lock but passed on after it, so a target that calls back into the relay
    // does not deadlock on the mutex.
    kept.swap(held_);
  }
  if (show)
    for (const Held& held : kept) Pass(held);
}

bool HeldMessages::Keep(Held held) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (holds_ == 0) return false;
  held_.push_back(std::move(held));
  return true;
}

void HeldMessages::Pass(const Held& held) {
  shown_.store(true);
  LinkObserver* t = target_.load();
  if (!t) return;
  if (held.portUnavailable)
    t->OnPortUnavailable();
  else
    t->ShowMessage(held.icon, held.text);
}

void HeldMessages::ShowMessage(MessageIcon icon, const std::string& text) {
  Held held{false, icon, text};
  if (!Keep(held)) Pass(held);
}

void HeldMessages::OnPortUnavailable() {
  const Held held{true, MessageIcon::kError, {}};
  if (!Keep(held)) Pass(held);
}

void HeldMessages::OnPasswordChanged(const std::string& password) {
  if (LinkObserver* t = target_.load()) t->OnPasswordChanged(password);
}

void HeldMessages::OnIdentity(IdentityNotice notice) {
  if (LinkObserver* t = target_.load()) t->OnIdentity(notice);
}

void HeldMessages::OnPortState(bool open) {
  if (LinkObserver* t = target_.load()) t->OnPortState(open);
}

void HeldMessages::OnExchangeState(ExchangeNotice notice) {
  if (LinkObserver* t = target_.load()) t->OnExchangeState(notice);
}

bool HeldMessages::PromptPassword(std::string* password) {
  LinkObserver* t = target_.load();
  return t && t->PromptPassword(password);
}

}  // namespace orvanta
