/*
 * Copies sensor, filter and input mode selections between the page and the record's two setting
 * groups, reading each group before changing it so that its other settings stay.
 */
#include "config/inputs_page_form.h"

#include "config/field_groups.h"

namespace orvanta {

InputsPageForm LoadInputsPage(const DeviceConfig& cfg) {
  const HwModeGroup hw = GetHwMode(cfg);
  const LogGroup log = GetLog(cfg);
  InputsPageForm form;
  for (int n = 0; n < 3; ++n) {
    form.fuelSensor[n] = hw.fuelSensor[n];
    // The list runs opposite to the codes: code 3 is index 0, and the same subtraction reverses it
    // when storing.
    form.anFilter[n] = 3 - log.anFilter[n];
  }
  // Modes 2 and 3 both load as -1, so a stored 2 comes back as 3.
  for (int k = 0; k < 5; ++k) form.inputMode[k] = hw.inputMode[k] <= 1 ? hw.inputMode[k] : -1;
  return form;
}

void StoreInputsPage(const InputsPageForm& form, DeviceConfig* cfg) {
  LogGroup log = GetLog(*cfg);
  HwModeGroup hw = GetHwMode(*cfg);
  for (int n = 0; n < 3; ++n) {
    hw.fuelSensor[n] = form.fuelSensor[n];
    log.anFilter[n] = uint8_t((3 - form.anFilter[n]) & 3);
  }
  for (int k = 0; k < 5; ++k) hw.inputMode[k] = uint8_t(form.inputMode[k] & 3);
  SetLog(cfg, log);
  SetHwMode(cfg, hw);
}

int InputModeOf(const DeviceConfig& cfg, int k) { return GetHwMode(cfg).inputMode[k]; }

bool AnyFuelSensor(const DeviceConfig& cfg) {
  const HwModeGroup hw = GetHwMode(cfg);
  return hw.fuelSensor[0] || hw.fuelSensor[1] || hw.fuelSensor[2];
}

}  // namespace orvanta
