#pragma once
// The "Общие" page: the controller's ID and password state with the entry
// points for changing them, the SIM PIN, the battery charging condition, the
// coordinate freezing and the working navigation system.
#include <QString>

#include "config/config_page.h"
#include "config/general_page_form.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::gui {

class GeneralPage : public ConfigPage {
  Q_OBJECT
 public:
  explicit GeneralPage(QWidget* parent = nullptr);

  // The general page also shows the controller ID, which is not in the record.
  bool LoadConfig(const DeviceConfig& config) override { return LoadConfig(config, controllerId_); }
  bool StoreConfig(DeviceConfig& config) override { return StoreConfig(config, &controllerId_); }
  bool LoadConfig(const DeviceConfig& config, int controllerId);
  bool StoreConfig(DeviceConfig& config, int* controllerId);

  // The current access password text (empty: none).
  void SetPasswordState(const QString& password);
  void SetPasswordButtonEnabled(bool enabled);
  void SetChangeIdButtonEnabled(bool enabled);
  // The change-ID button is shown in extended mode only.
  void SetChangeIdButtonVisible(bool visible);

  QString PasswordText() const { return password_; }
  // The controller ID as the page shows it.
  QString IdText() const;
  void SetIdText(const QString& text);

 signals:
  // The password button: the user wants to set, change or remove the password.
  void passwordChangeRequested();
  // "Изменить": the user wants to give the controller another ID.
  void idChangeRequested();

 private:
  orvanta::GeneralPageForm ReadForm() const;

  int controllerId_ = 0;
  QString password_;
  QLineEdit* idEdit_ = nullptr;
  QPushButton* changeIdButton_ = nullptr;
  QLabel* passwordState_ = nullptr;
  QPushButton* passwordButton_ = nullptr;
  QLineEdit* pinEdit_ = nullptr;
  QButtonGroup* battery_ = nullptr;
  QCheckBox* freeze_ = nullptr;
  QButtonGroup* nav_ = nullptr;
};

}  // namespace orvanta::gui
