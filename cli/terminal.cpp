/*
 * Connects the engine to the terminal: messages and progress go to stderr, leaving stdout to the
 * command's results. TerminalObserver answers the engine's calls, and ProgressBar redraws one line
 * in place until it is destroyed.
 */
#include "terminal.h"

#include <cstdio>
#include <iostream>

#include "link/security.h"
#include "platform/console.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta::cli {

void TerminalObserver::ShowMessage(orvanta::MessageIcon, const std::string& text) {
  std::cerr << "orvanta-cli: " << text << "\n";
}

bool TerminalObserver::PromptPassword(std::string* password) {
  // Refusing here keeps a command that was given a password from stopping to ask for another.
  if (!mayPrompt_) return false;
  const std::string prompt = orvanta::text::UserText(
      OV_TEXT("Доступ к контроллеру защищен паролем.\nДля работы с контроллером введите пароль: "));
  std::string typed;
  if (!orvanta::platform::ReadSecretLine(prompt, &typed)) return false;  // no terminal, or input ended
  // The controller's key is made from the Windows-1251 bytes of the password.
  auto converted = Utf8ToCp1251(typed);
  if (!converted) return false;
  // A typed password that is too long is cut to the key size, whereas PasswordBytes rejects one
  // given by option, file or environment.
  if (converted->size() > kKeySize) converted->resize(kKeySize);
  *password = *converted;
  return true;
}

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), enabled_(orvanta::platform::StandardErrorIsTerminal()) {}

ProgressBar::~ProgressBar() {
  // Ends the line only if a bar was drawn; lastShown_ is still -1 otherwise.
  if (enabled_ && lastShown_ >= 0) std::fputs("\n", stderr);
}

void ProgressBar::Update(long done, long total) {
  if (!enabled_ || total <= 0) return;
  const int percent = int(done >= total ? 100 : done * 100 / total);
  // Redraws when the whole percentage changes: of 1000 items, 370 to 379 all give 37 and draw
  // once.
  if (percent == lastShown_) return;
  lastShown_ = percent;
  constexpr int kWidth = 40;
  // Rounded down: 37 percent gives 14 marks and 26 spaces, 100 percent gives 40 and none.
  const int filled = percent * kWidth / 100;
  std::fprintf(stderr, "\r%s [%.*s%*s] %3d%% %ld/%ld", label_.c_str(), filled,
               "########################################", kWidth - filled, "", percent, done, total);
  std::fflush(stderr);
}

}  // namespace orvanta::cli
