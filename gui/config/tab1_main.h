#pragma once
// The "Общие" page. (Skeleton: the page's controls come with its own change.)
#include <QByteArray>
#include <QString>
#include "config/config_page.h"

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

 signals:
  // 1 and the new password text (Windows-1251 bytes), empty to remove it.
  void UM_PASSWORD_CHANGED(int source, QByteArray passwordCp1251);
  void UM_SET_ID(int newId);

 private:
  int controllerId_ = 0;
};
