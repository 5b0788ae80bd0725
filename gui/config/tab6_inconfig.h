#pragma once
// The "Настройка входов" page. (Skeleton: the page's controls come with its own change.)
#include <array>
#include "config/config_page.h"

class CTab6_InConfig : public CConfigPage {
  Q_OBJECT
 public:
  explicit CTab6_InConfig(QWidget* parent = nullptr);

  bool LoadConfig(const OVDRV_DevCfg_t& config) override;
  bool StoreConfig(OVDRV_DevCfg_t& config) override;

  // The three check boxes "ДУЖ №1".."ДУЖ №3".
  std::array<bool, 3> FuelSensors() const;

 signals:
  // Input 0-4 and its new mode (0 discrete input, 1 pulse detector), or -1
  // and 0 after a fuel-sensor check box changed.
  void UM_INPUTS_CHANGED(int input, int mode);
};
