// The controlling terminal: the password prompt with echo switched off.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/console.h"

namespace orvanta::platform {

bool ReadSecretLine(const std::string& prompt, std::string* line) {
  if (!::isatty(STDIN_FILENO)) return false;
  // The prompt goes to the terminal itself, so redirecting standard output neither hides nor
  // captures it.
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return false;
  (void)!::write(tty, prompt.data(), prompt.size());
  termios saved{};
  const bool canHide = ::tcgetattr(tty, &saved) == 0;
  if (canHide) {
    termios quiet = saved;
    // Clears ECHO alone: line editing stays as it was, so in the usual line mode backspace is
    // handled before read returns.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
  }
  std::string typed;
  char c = 0;
  bool ended = false;
  while (::read(tty, &c, 1) == 1) {
    if (c == '\n' || c == '\r') {
      ended = true;
      break;
    }
    typed.push_back(c);
  }
  // The echo setting belongs to the terminal and would outlast the process, so it is restored
  // before either return.
  if (canHide) ::tcsetattr(tty, TCSAFLUSH, &saved);
  (void)!::write(tty, "\n", 1);
  ::close(tty);
  // Text typed without a line end is dropped and *line stays untouched.
  if (!ended) return false;  // end of input: the prompt was refused
  *line = std::move(typed);
  return true;
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO); }

void UseUtf8Console() {}

void UseParentConsoleForOutput() {}

}  // namespace orvanta::platform
