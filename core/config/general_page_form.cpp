/*
 * Translates the general page between its controls and the record's hardware mode group and PIN.
 * Loading decodes the stored codes into radio choices. Storing starts from the record's current
 * group and changes just what the page controls, so the group's other settings survive.
 */
#include "config/general_page_form.h"

#include "config/field_groups.h"
#include "config/page_text.h"
#include "config/text_fields.h"

namespace orvanta {

GeneralPageForm LoadGeneralPage(const DeviceConfig& cfg, int controllerId) {
  const HwModeGroup hw = GetHwMode(cfg);
  GeneralPageForm form;
  form.idText = std::to_string(controllerId);
  form.pinText = OrPlaceholder(FormatSimPin(cfg));
  form.freeze = hw.freezeWhenStill;
  // Bit 12 clear means "always", whatever bit 13 holds.
  if (!(hw.batteryCharging & 1)) form.battery = BatteryChoice::Always;
  else form.battery = (hw.batteryCharging & 2) ? BatteryChoice::IgnitionBelow05V : BatteryChoice::IgnitionAbove2V;
  switch (hw.navSystem) {
    case 0: form.nav = NavChoice::GlonassGps; break;
    case 1: form.nav = NavChoice::Gps; break;
    case 2: form.nav = NavChoice::Glonass; break;
    default: form.nav = NavChoice::None; break;
  }
  return form;
}

bool StoreGeneralPage(const GeneralPageForm& form, DeviceConfig* cfg, int* controllerId) {
  if (controllerId) *controllerId = PageNumber(form.idText);
  HwModeGroup hw = GetHwMode(*cfg);
  hw.freezeWhenStill = form.freeze;
  switch (form.nav) {
    case NavChoice::GlonassGps: hw.navSystem = 0; break;
    case NavChoice::Glonass: hw.navSystem = 2; break;
    case NavChoice::Gps: hw.navSystem = 1; break;
    // Navigation code 3 loads as None, and leaving the code alone here lets it survive a load and
    // store.
    case NavChoice::None: break;
  }
  switch (form.battery) {
    // A stored 2 has its low bit clear, so it loads as Always and comes back as 0.
    case BatteryChoice::Always: hw.batteryCharging = 0; break;
    case BatteryChoice::IgnitionAbove2V: hw.batteryCharging = 1; break;
    case BatteryChoice::IgnitionBelow05V: hw.batteryCharging = 3; break;
    case BatteryChoice::None: break;
  }
  bool ok = true;
  // An empty edit counts as digits and reaches SetSimPin. A refusal does not stop the mode group
  // from being written below.
  if (IsDigitsOnly(form.pinText)) ok = SetSimPin(cfg, form.pinText);
  SetHwMode(cfg, hw);
  return ok;
}

}  // namespace orvanta
