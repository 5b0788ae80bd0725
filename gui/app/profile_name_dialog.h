#pragma once
// "Сохранение профиля": asks for the name to save the pages under. The name
// is taken without the spaces around it; names that cannot be a profile
// ("---", empty or only spaces, path separators, characters without a
// Windows-1251 form...) are refused and the dialog stays open.
#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;

namespace orvanta::gui {

class ProfileNameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProfileNameDialog(const QString& name, QWidget* parent = nullptr);

  // After OK: the accepted name, trimmed, Windows-1251.
  const std::string& Name() const { return name_; }

 public slots:
  void accept() override;

 private:
  QLineEdit* edit_;
  std::string name_;
};

}  // namespace orvanta::gui
