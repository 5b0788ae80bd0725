#include "session/held_messages.h"

namespace orvanta {

void HeldMessages::Hold() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (holds_++ == 0) held_.clear();
}

void HeldMessages::Release(bool show) {
  std::vector<std::pair<MessageIcon, std::string>> kept;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holds_ == 0 || --holds_ > 0) return;
    kept.swap(held_);
  }
  if (show)
    for (const auto& [icon, text] : kept) Show(icon, text);
}

void HeldMessages::ShowMessage(MessageIcon icon, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holds_ > 0) {
      held_.emplace_back(icon, text);
      return;
    }
  }
  Show(icon, text);
}

void HeldMessages::Show(MessageIcon icon, const std::string& text) {
  shown_.store(true);
  if (LinkObserver* t = target_.load()) t->ShowMessage(icon, text);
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
