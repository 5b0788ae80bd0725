#include "terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "link/security.h"
#include "text/cp1251.h"

namespace orvanta::cli {

void TerminalObserver::ShowMessage(orvanta::MessageIcon, const std::string& text) {
  if (holding_)
    held_.push_back(text);
  else
    Print(text);
}

void TerminalObserver::Print(const std::string& text) {
  std::cerr << "orvanta-cli: " << text << "\n";
  shown_ = true;
}

void TerminalObserver::HoldMessages() {
  holding_ = true;
  held_.clear();
}

void TerminalObserver::ReleaseMessages(bool show) {
  holding_ = false;
  if (show)
    for (const std::string& text : held_) Print(text);
  held_.clear();
}

bool TerminalObserver::TakeShown() {
  const bool shown = shown_;
  shown_ = false;
  return shown;
}

bool TerminalObserver::PromptPassword(std::string* password) {
  if (!mayPrompt_ || !::isatty(STDIN_FILENO)) return false;
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return false;
  const std::string prompt =
      "Доступ к контроллеру защищен паролем.\nДля работы с контроллером введите пароль: ";
  (void)!::write(tty, prompt.data(), prompt.size());
  termios saved{};
  const bool canHide = ::tcgetattr(tty, &saved) == 0;
  if (canHide) {
    termios quiet = saved;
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
  if (canHide) ::tcsetattr(tty, TCSAFLUSH, &saved);
  (void)!::write(tty, "\n", 1);
  ::close(tty);
  if (!ended) return false;  // end of input: the prompt was refused
  // The controller's key is made from the Windows-1251 bytes of the password.
  auto converted = Utf8ToCp1251(typed);
  if (!converted) return false;
  if (converted->size() > OVDRV_KEY_SIZE) converted->resize(OVDRV_KEY_SIZE);
  *password = *converted;
  return true;
}

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), enabled_(::isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  if (enabled_ && lastShown_ >= 0) std::fputs("\n", stderr);
}

void ProgressBar::Update(long done, long total) {
  if (!enabled_ || total <= 0) return;
  const int percent = int(done >= total ? 100 : done * 100 / total);
  if (percent == lastShown_) return;
  lastShown_ = percent;
  constexpr int kWidth = 40;
  const int filled = percent * kWidth / 100;
  std::fprintf(stderr, "\r%s [%.*s%*s] %3d%% %ld/%ld", label_.c_str(), filled,
               "########################################", kWidth - filled, "", percent, done, total);
  std::fflush(stderr);
}

}  // namespace orvanta::cli
