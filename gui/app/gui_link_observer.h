#pragma once
// Hands the engine's notices to the GUI thread. The link notices (identity,
// port state, exchange state, a password that opened a challenge) are queued
// signals: the exchanging thread never waits for them. A message for the user
// and the password prompt need the user's answer, so they are the only calls
// that make an exchanging thread wait for the GUI thread (a blocking queued
// call; the GUI thread's waits for its workers keep delivering them).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "link/serial/link_observer.h"

class QWidget;

namespace orvanta::gui {

class CGuiLinkObserver : public QObject, public CLinkObserver {
  Q_OBJECT
 public:
  // Lives on the GUI thread; `parentWindow` parents the message boxes.
  explicit CGuiLinkObserver(QWidget* parentWindow = nullptr, QObject* parent = nullptr);

  // The password prompt shown on the GUI thread: gets the text typed last
  // time (Windows-1251), returns false when the user refuses.
  using PasswordPrompt = std::function<bool(std::string* password)>;
  void SetPasswordPrompt(PasswordPrompt prompt) { prompt_ = std::move(prompt); }
  // Makes the identity line (UTF-8) that UM_IDENTITY_LINE carries. Called on
  // the exchanging thread while it holds the engine, so the GUI thread never
  // needs the engine's lock to show the identity. Set it before the observer
  // is given to the channel.
  using IdentitySource = std::function<std::string()>;
  void SetIdentitySource(IdentitySource source) { identity_ = std::move(source); }
  void SetParentWindow(QWidget* window) { parentWindow_ = window; }

  // CLinkObserver, called on the exchanging thread.
  void OnPasswordChanged(const std::string& password) override;
  void OnIdentity(IdentityNotice notice) override;
  void OnPortState(bool open) override;
  void OnExchangeState(ExchangeNotice notice) override;
  void ShowMessage(MessageIcon icon, const std::string& text) override;
  bool PromptPassword(std::string* password) override;

 signals:
  // The signals carry the names of the window messages they stand for.
  void UM_PASSWORD_CHANGED(QByteArray passwordCp1251);
  void UM_IDENTITY(int state);
  // The same notice with the identity line taken at that moment (state 1
  // only; empty without an identity source or for state 2).
  void UM_IDENTITY_LINE(int state, QString identityLine);
  void UM_PORT_STATE(bool open);
  void UM_EXCHANGE_STATE(int state);

 private:
  // Runs `call` on the GUI thread and waits for it (directly when already there).
  void OnGuiThread(const std::function<void()>& call);

  QWidget* parentWindow_;
  PasswordPrompt prompt_;
  IdentitySource identity_;
};

}  // namespace orvanta::gui
