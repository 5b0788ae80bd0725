#pragma once
// The "Регистратор" page. (Skeleton: the page's controls come with its own change.)
#include "config/config_page.h"

class CTab2_Registrator : public CConfigPage {
  Q_OBJECT
 public:
  explicit CTab2_Registrator(QWidget* parent = nullptr);

  bool LoadConfig(const OVDRV_DevCfg_t& config) override;
  bool StoreConfig(OVDRV_DevCfg_t& config) override;

  // Input 0-4 and its mode; or -1 and 1/0 to lock/unlock the IN5 edge boxes.
  void SetInputMode(int input, int mode);
};
