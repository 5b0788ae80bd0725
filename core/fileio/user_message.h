#pragma once
// How the core hands a message for the user to whoever shows it (a message
// box in the windows, stderr in the command line). Texts are UTF-8.
#include <functional>
#include <string>

namespace orvanta {

enum class MessageIcon { kNone, kError, kWarning, kQuestion };

using MessageSink = std::function<void(MessageIcon icon, const std::string& text)>;

// Asks a Yes/No question; true means Yes.
using QuestionAsker = std::function<bool(const std::string& question)>;

inline void Tell(const MessageSink& sink, MessageIcon icon, const std::string& text) {
  if (sink) sink(icon, text);
}

}  // namespace orvanta
