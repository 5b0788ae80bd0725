#pragma once
// What the serial channel and its transaction engine tell the front end:
// the link notifications, the messages a user sees, and the password prompt.
// Every call comes on the thread that runs the exchange; a front end with a
// window thread hands them over without blocking that thread's work.
#include <string>

#include "fileio/user_message.h"
#include "text/user_language.h"

namespace orvanta {
// How a wait of the engine ended, as far as the controller's identity goes.
enum class IdentityNotice {
  kAnswered = 1,             // the controller answered: its ID and version are known
  kAuthorizationFailed = 2,  // it refused the program's keys
};
// The steps of one transaction attempt.
enum class ExchangeNotice { kStarted = 0, kSucceeded = 1, kFailed = 2 };

// Texts the channel and the engine show.
inline constexpr const char* kTextPortBusy = OV_TEXT("Выбранный COM-порт не найден или занят.");
inline constexpr const char* kTextNoAnswer = OV_TEXT("Контроллер не отвечает.");
inline constexpr const char* kTextAuthError = OV_TEXT("Произошла ошибка в процессе авторизации.");
inline constexpr const char* kTextNoLink = OV_TEXT("Нет связи с контроллером.");

class LinkObserver {
 public:
  virtual ~LinkObserver() = default;

  // A password typed at the prompt opened the controller's challenge
  // (Windows-1251 text, as typed).
  virtual void OnPasswordChanged(const std::string& password) { (void)password; }
  // A wait was satisfied (the controller answered), or authorization failed.
  virtual void OnIdentity(orvanta::IdentityNotice notice) { (void)notice; }
  // The port was reopened (true) or reopening failed (false).
  virtual void OnPortState(bool open) { (void)open; }
  // A transaction attempt starts, succeeded or failed.
  virtual void OnExchangeState(orvanta::ExchangeNotice notice) { (void)notice; }
  // The port could not be opened or written: it is gone or another program
  // holds it. A front end that watches the port tells it its own way; by
  // default it is the message kTextPortBusy.
  virtual void OnPortUnavailable() {
    ShowMessage(orvanta::MessageIcon::kError, orvanta::text::UserText(kTextPortBusy));
  }
  // A message for the user (UTF-8); shown as a message box by the GUI.
  virtual void ShowMessage(orvanta::MessageIcon icon, const std::string& text) {
    (void)icon;
    (void)text;
  }
  // The password prompt. `password` holds the text typed at the previous
  // showing (Windows-1251); returns false when the user refuses.
  virtual bool PromptPassword(std::string* password) {
    (void)password;
    return false;
  }
};

}  // namespace orvanta
