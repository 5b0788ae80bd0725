#pragma once
// "Доступ к контроллеру": the password prompt the link shows when the
// controller's challenge cannot be opened with the keys the program has.
#include <QDialog>
#include <QString>

class QLineEdit;

namespace orvanta::gui {

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PasswordDialog(QWidget* parent = nullptr);

  // The text typed at the previous showing comes back into the field.
  void SetPassword(const QString& password);
  QString Password() const;

 private:
  QLineEdit* edit_;
};

}  // namespace orvanta::gui
