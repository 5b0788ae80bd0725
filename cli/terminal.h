#pragma once
// The command line as the engine's front end: messages go to stderr, the
// password prompt reads from the terminal without echo, and long operations
// draw a progress bar on stderr when it is a terminal.
#include <string>
#include <vector>

#include "link/serial/link_observer.h"

namespace orvanta::cli {

class TerminalObserver : public CLinkObserver {
 public:
  // `mayPrompt`: ask for the password when stdin is a terminal.
  explicit TerminalObserver(bool mayPrompt) : mayPrompt_(mayPrompt) {}

  void ShowMessage(orvanta::MessageIcon icon, const std::string& text) override;
  bool PromptPassword(std::string* password) override;
  // Whether a message has been shown since the last call.
  bool TakeShown();

  // While held, messages are kept instead of shown: an exchange that will be
  // repeated must not report the failure the repeat may mend.
  void HoldMessages();
  // Ends holding; shows the kept messages when `show`, else forgets them.
  void ReleaseMessages(bool show);

 private:
  void Print(const std::string& text);

  bool mayPrompt_;
  bool shown_ = false;
  bool holding_ = false;
  std::vector<std::string> held_;
};

class ProgressBar {
 public:
  explicit ProgressBar(std::string label);
  ~ProgressBar();
  void Update(long done, long total);

 private:
  std::string label_;
  bool enabled_;
  int lastShown_ = -1;
};

}  // namespace orvanta::cli
