#pragma once
// "Изменение пароля доступа...": the general page's dialog for setting,
// changing or removing the controller's access password.
#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

namespace orvanta::gui {

class PasswordChangeDialog : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kRemove = 0, kChange = 1 };

  // `currentPassword`: the password the program knows (empty: none).
  explicit PasswordChangeDialog(const QString& currentPassword, QWidget* parent = nullptr);

  // After OK: kRemove or kChange, and the text of the new-password field
  // (in kChange mode the new password; empty also removes it).
  int Mode() const;
  QString NewPassword() const;

 public slots:
  // OK: checks the current password and the confirmation; stays open with a
  // warning when one of them is wrong.
  void accept() override;

 private:
  void UpdateFields();

  QString currentPassword_;
  QLineEdit* current_;
  QLineEdit* newPassword_;
  QLineEdit* confirmation_;
  QRadioButton* remove_;
  QRadioButton* change_;
};

}  // namespace orvanta::gui
