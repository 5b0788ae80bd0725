#pragma once
// The command line as the engine's front end: messages go to stderr, the
// password prompt reads from the terminal without echo, and long operations
// draw a progress bar on stderr when it is a terminal.
#include <string>
#include <vector>

#include "link/serial/link_observer.h"

namespace orvanta::cli {

class TerminalObserver : public LinkObserver {
 public:
  // `mayPrompt`: ask for the password when stdin is a terminal.
  explicit TerminalObserver(bool mayPrompt) : mayPrompt_(mayPrompt) {}

  void ShowMessage(orvanta::MessageIcon icon, const std::string& text) override;
  bool PromptPassword(std::string* password) override;

 private:
  bool mayPrompt_;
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
