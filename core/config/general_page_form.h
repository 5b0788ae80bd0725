#pragma once
// What the "Общие" page shows of a configuration record, and how its controls
// go back into one. The controller ID is not part of the record: it travels
// beside it.
#include <cstdint>
#include <string>

#include "config/devcfg.h"

namespace orvanta {

// The battery-charging radio buttons, in page order.
enum class BatteryChoice { None = -1, Always = 0, IgnitionAbove2V = 1, IgnitionBelow05V = 2 };
// The navigation radio buttons, in page order.
enum class NavChoice { None = -1, GlonassGps = 0, Glonass = 1, Gps = 2 };

struct GeneralPageForm {
  std::string idText;   // the controller ID, read back from its leading digits
  std::string pinText;  // the PIN digits, "---" for the empty PIN
  bool freeze = false;  // freeze coordinates without motion
  BatteryChoice battery = BatteryChoice::None;
  NavChoice nav = NavChoice::None;
  friend bool operator==(const GeneralPageForm&, const GeneralPageForm&) = default;
};

GeneralPageForm LoadGeneralPage(const DeviceConfig& cfg, int controllerId);

// Writes the page into `cfg` and the ID into `controllerId`. A PIN text with
// anything but digits ("---" included) leaves the PIN as it was; no radio
// selected leaves its bits. False only when a digits-only PIN is refused.
bool StoreGeneralPage(const GeneralPageForm& form, DeviceConfig* cfg, int* controllerId);

}  // namespace orvanta
