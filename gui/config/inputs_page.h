#pragma once
// The "Настройка входов" page: which digital fuel level sensors are
// connected, the mode of each discrete input and the filtering period of each
// analogue input. A connected sensor n takes over ANn's list and IN5's list,
// which then show the sensor and keep the value chosen before.
#include <array>

#include "config/config_page.h"
#include "config/inputs_page_form.h"

class QCheckBox;
class QComboBox;

namespace orvanta::gui {

class InputsPage : public ConfigPage {
  Q_OBJECT
 public:
  explicit InputsPage(QWidget* parent = nullptr);

  bool LoadConfig(const DeviceConfig& config) override;
  bool StoreConfig(DeviceConfig& config) override;

  // The three check boxes "ДУЖ №1".."ДУЖ №3".
  std::array<bool, 3> FuelSensors() const;

 signals:
  // The user changed input 0-4's mode (0 discrete input, 1 pulse detector).
  void inputModeChanged(int input, int mode);
  // The user ticked or unticked a fuel-sensor box.
  void fuelSensorsChanged();

 private:
  void FuelSensorClicked(int sensor);
  // Locks or unlocks the lists a sensor takes over, by the boxes' state.
  void ApplyFuelSensorRule(int sensor);
  orvanta::InputsPageForm ReadForm() const;

  std::array<QCheckBox*, 3> fuel_{};
  std::array<QComboBox*, 5> inputs_{};
  std::array<QComboBox*, 3> filters_{};
  std::array<int, 3> rememberedFilter_{};
  int rememberedIn5_ = 0;
};

}  // namespace orvanta::gui
