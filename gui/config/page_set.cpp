/*
 * Treats the six configuration pages as one: loads a record into them, collects it again and
 * relays changes of the inputs. The pages store one after another into the same DeviceConfig, so
 * each works on what the earlier ones left there.
 */
#include "config/page_set.h"

#include "config/general_page.h"
#include "config/logging_page.h"
#include "config/gprs_page.h"
#include "config/sms_page.h"
#include "config/voice_page.h"
#include "config/inputs_page.h"

namespace orvanta::gui {

void LoadAllPages(const ConfigPageSet& pages, const DeviceConfig& config, int controllerId) {
  pages.general->LoadConfig(config, controllerId);
  pages.logging->LoadConfig(config);
  pages.gprs->LoadConfig(config);
  pages.sms->LoadConfig(config);
  pages.voice->LoadConfig(config);
  pages.inputs->LoadConfig(config);
}

int StoreAllPages(const ConfigPageSet& pages, DeviceConfig& config, int* controllerId) {
  // A failing page does not stop the rest. If only GPRS and voice fail, the result is 4 + 16 = 20.
  int failed = 0;
  if (!pages.general->StoreConfig(config, controllerId)) failed |= kGeneralBit;
  if (!pages.logging->StoreConfig(config)) failed |= kLoggingBit;
  if (!pages.gprs->StoreConfig(config)) failed |= kGprsBit;
  if (!pages.sms->StoreConfig(config)) failed |= kSmsBit;
  if (!pages.voice->StoreConfig(config)) failed |= kVoiceBit;
  if (!pages.inputs->StoreConfig(config)) failed |= kInputsBit;
  return failed;
}

bool StorePagesUntilFailure(const ConfigPageSet& pages, DeviceConfig& config, int* controllerId) {
  // After a false result config already holds the parts stored by the pages before the failing
  // one.
  return pages.general->StoreConfig(config, controllerId) && pages.logging->StoreConfig(config) &&
         pages.gprs->StoreConfig(config) && pages.sms->StoreConfig(config) && pages.voice->StoreConfig(config) &&
         pages.inputs->StoreConfig(config);
}

void ConnectInputRelays(const ConfigPageSet& pages) {
  // Copies the six pointers, so the caller's struct may go away; the pages themselves must stay
  // alive.
  QObject::connect(pages.inputs, &InputsPage::inputModeChanged, pages.inputs, [pages](int input, int mode) {
    pages.logging->SetInputMode(input, mode);
    pages.sms->SetInputMode(input, mode);
  });
  QObject::connect(pages.inputs, &InputsPage::fuelSensorsChanged, pages.inputs, [pages] {
    const auto sensors = pages.inputs->FuelSensors();
    pages.gprs->SetFuelSensors(sensors[0], sensors[1], sensors[2]);
    // One ticked sensor is enough to lock IN5.
    const bool any = sensors[0] || sensors[1] || sensors[2];
    pages.logging->SetIn5Locked(any);
    pages.sms->SetIn5Locked(any);
  });
}

}  // namespace orvanta::gui
