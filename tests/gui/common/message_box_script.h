#pragma once
// Answering the program's message boxes instead of a user.
#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>
#include <vector>

#include "widgets/message_box.h"

namespace orvanta::gui::testing {

// While it lives, every message box is recorded and answered from a queue
// of answers (then with the default answer: Ok, or Yes for a question).
class MessageBoxScript {
 public:
  struct Shown {
    MessageIcon icon;
    QString text;
    MessageButtons buttons;
  };

  MessageBoxScript();
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  void Answer(MessageAnswer answer);  // queues the next answer
  std::vector<Shown> Boxes() const;
  QStringList Texts() const;
  int Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<MessageAnswer> answers_;
  std::vector<Shown> shown_;
};

}  // namespace orvanta::gui::testing
