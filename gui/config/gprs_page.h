#pragma once
// The "TCP/IP GPRS" page: the SIM card's internet access, the dispatch
// server's address (typed, or a provider from "provider.ini"), the session
// length and which optional parts every GPRS report carries.
#include <array>
#include <filesystem>
#include <vector>

#include "config/config_page.h"
#include "config/gprs_page_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvanta::gui {

class IpAddressEdit;

class GprsPage : public ConfigPage {
  Q_OBJECT
 public:
  explicit GprsPage(QWidget* parent = nullptr);

  bool LoadConfig(const DeviceConfig& config) override;
  bool StoreConfig(DeviceConfig& config) override;

  // Reads the provider list ("provider.ini") the page offers.
  void LoadProviders(const std::filesystem::path& providerFile);
  void ShowGprsWarning(bool show);
  // A connected sensor greys its AN box and names itself there; a sensor
  // that goes away leaves its box checked. Boxes whose sensor did not change
  // keep the user's choice.
  void SetFuelSensors(bool sensor1, bool sensor2, bool sensor3);

  const std::vector<orvanta::ProviderInfo>& Providers() const { return providers_; }

 private:
  void ApplyProtocolSelection();
  void UpdateReportSize();
  void SetAnBox(int n, orvanta::AnBox state);
  orvanta::GprsPageForm ReadForm() const;

  std::vector<orvanta::ProviderInfo> providers_;
  std::array<bool, 3> sensors_{};
  QLineEdit* apn_ = nullptr;
  QLineEdit* login_ = nullptr;
  QLineEdit* password_ = nullptr;
  QComboBox* protocol_ = nullptr;
  IpAddressEdit* ip_ = nullptr;
  QLineEdit* port_ = nullptr;
  QLineEdit* session_ = nullptr;
  QCheckBox* altitude_ = nullptr;
  QCheckBox* course_ = nullptr;
  QCheckBox* counter_ = nullptr;
  std::array<QCheckBox*, 3> an_{};
  QLabel* size_ = nullptr;
  QLabel* warning_ = nullptr;
};

}  // namespace orvanta::gui
