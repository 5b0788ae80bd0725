#pragma once
// The "Общие" page: the controller's ID and password state with the entry
// points for changing them, the SIM PIN, the battery charging condition, the
// coordinate freezing and the working navigation system.
#include <QByteArray>
#include <QString>

#include "config/config_page.h"
#include "config/general_page_form.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CTab1_Main : public CConfigPage {
  Q_OBJECT
 public:
  explicit CTab1_Main(QWidget* parent = nullptr);

  // The general page also shows the controller ID, which is not in the record.
  bool LoadConfig(const OVDRV_DevCfg_t& config) override { return LoadConfig(config, controllerId_); }
  bool StoreConfig(OVDRV_DevCfg_t& config) override { return StoreConfig(config, &controllerId_); }
  bool LoadConfig(const OVDRV_DevCfg_t& config, int controllerId);
  bool StoreConfig(OVDRV_DevCfg_t& config, int* controllerId);

  // The current access password text (empty: none).
  void SetPasswordState(const QString& password);
  void SetPasswordButtonEnabled(bool enabled);
  void SetChangeIdButtonEnabled(bool enabled);
  // The change-ID button is shown in extended mode only.
  void SetChangeIdButtonVisible(bool visible);

  // The owner runs the dialogs the two buttons ask for and reports an OK here:
  // the password dialog with whether a password was set and its text, the
  // ID dialog with the new ID text.
  void PasswordDialogAccepted(bool passwordSet, const QString& newPassword);
  void ChangeIdDialogAccepted(const QString& newIdText);

  QString PasswordText() const { return password_; }

 signals:
  // 1 and the new password text (Windows-1251 bytes), empty to remove it.
  void UM_PASSWORD_CHANGED(int source, QByteArray passwordCp1251);
  void UM_SET_ID(int newId);
  // The password button: open the password change dialog with the current password.
  void PasswordDialogRequested(const QString& currentPassword);
  // "Изменить": open the ID change dialog with the ID edit's text.
  void ChangeIdDialogRequested(const QString& idText);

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
