#pragma once
// What the six configuration pages share: a page shows a configuration
// record (LoadConfig), writes itself back into one (StoreConfig, false when
// its content is invalid), and tells its owner when the user changed a value
// that belongs in the record. Pages own no record; the main window does.
#include <QWidget>

#include "config/devcfg.h"

class CConfigPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  virtual bool LoadConfig(const OVDRV_DevCfg_t& config) = 0;
  virtual bool StoreConfig(OVDRV_DevCfg_t& config) = 0;

 signals:
  // The user changed a value that goes into the record (never sent for
  // changes made by code, such as loading).
  void UM_PROFILE_CHANGED();
};
