/*
 * Plays the user for the program's message boxes. The constructor installs a handler that records
 * each box and picks its answer, and the destructor removes it, since it captures `this`. Handler
 * and accessors take the same mutex, so boxes may come from another thread.
 */
#include "common/message_box_script.h"

namespace orvanta::gui::testing {

MessageBoxScript::MessageBoxScript() {
  SetMessageBoxHandler([this](MessageIcon icon, const QString& text, MessageButtons buttons) {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.push_back({icon, text, buttons});
    // With one answer queued and two boxes shown, the first takes it and the second gets the
    // default.
    if (!answers_.empty()) {
      const MessageAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  });
}

MessageBoxScript::~MessageBoxScript() { SetMessageBoxHandler({}); }

void MessageBoxScript::Answer(MessageAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(answer);
}

std::vector<MessageBoxScript::Shown> MessageBoxScript::Boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

QStringList MessageBoxScript::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  QStringList texts;
  for (const Shown& box : shown_) texts << box.text;
  return texts;
}

int MessageBoxScript::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(shown_.size());
}

void MessageBoxScript::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Queued answers stay.
  shown_.clear();
}

}  // namespace orvanta::gui::testing
