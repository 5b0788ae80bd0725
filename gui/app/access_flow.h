#pragma once
// The controller's access password and ID as the main window handles them:
// the prompt when the controller asks for a password, the password change
// dialog and the ID change dialog the general page asks for, and their
// exchanges. A new password or ID is taken only when the controller accepted
// it, so the padlock and the page never claim a change that did not happen.
#include <QObject>
#include <QString>
#include <string>

class QWidget;

namespace orvanta::gui {

class GeneralPage;

class LinkService;
class LinkStatusView;

class AccessFlow : public QObject {
  Q_OBJECT
 public:
  AccessFlow(LinkService& link, LinkStatusView& status, GeneralPage* general, QWidget* window);

  // The password the program opens the controller with (empty: none).
  QString PasswordText() const { return passwordText_; }

  // The general page's requests.
  void OpenPasswordChangeDialog();
  void OpenChangeIdDialog();
  // Sends a new password (Windows-1251; empty removes it) and takes it when
  // the controller accepts it.
  void ChangePassword(const std::string& password);
  // Sends a new ID and keeps it when the controller accepts it.
  void ChangeId(int id);

 private:
  bool PromptPassword(std::string* password);
  void ApplyPassword(const QString& password);

  LinkService& link_;
  LinkStatusView& status_;
  GeneralPage* general_;
  QWidget* window_;
  QString passwordText_;
};

}  // namespace orvanta::gui
