#pragma once
// The "TCP/IP GPRS" page. (Skeleton: the page's controls come with its own change.)
#include <filesystem>
#include "config/config_page.h"

class CTab3_GSMGPRS : public CConfigPage {
  Q_OBJECT
 public:
  explicit CTab3_GSMGPRS(QWidget* parent = nullptr);

  bool LoadConfig(const OVDRV_DevCfg_t& config) override;
  bool StoreConfig(OVDRV_DevCfg_t& config) override;

  // Reads the provider list ("provider.ini") the page offers.
  void LoadProviders(const std::filesystem::path& providerFile);
  void ShowGprsWarning(bool show);
  void SetFuelSensors(bool sensor1, bool sensor2, bool sensor3);
};
