#pragma once
// The six configuration pages as the main window uses them together: loading
// one record into all of them, storing all of them into one record (in the
// fixed order, with the failing pages' bits), and relaying the inputs page's
// changes to the pages that depend on them.
#include "config/devcfg.h"

namespace orvanta::gui {

class GeneralPage;
class LoggingPage;
class GprsPage;
class SmsPage;
class VoicePage;
class InputsPage;

struct ConfigPageSet {
  GeneralPage* general = nullptr;
  LoggingPage* logging = nullptr;
  GprsPage* gprs = nullptr;
  SmsPage* sms = nullptr;
  VoicePage* voice = nullptr;
  InputsPage* inputs = nullptr;
};

// The bits of the failure sum ("Профиль заполнен неверно! Ошибка: %i").
enum ConfigPageBit { kGeneralBit = 1, kLoggingBit = 2, kGprsBit = 4, kSmsBit = 8, kVoiceBit = 16, kInputsBit = 32 };

// Loads general (with the controller ID), logging, GPRS, SMS, voice, inputs.
void LoadAllPages(const ConfigPageSet& pages, const DeviceConfig& config, int controllerId);

// Before a write to the controller: stores all six pages in the order general,
// logging, GPRS, SMS, voice, inputs and returns the sum of the failing
// pages' bits (0: the record is complete).
int StoreAllPages(const ConfigPageSet& pages, DeviceConfig& config, int* controllerId);

// Before a profile save: the same order, stopping at the first page that
// fails; false then.
bool StorePagesUntilFailure(const ConfigPageSet& pages, DeviceConfig& config, int* controllerId);

// The inputs page's changes: an input's mode goes to the logging
// and SMS pages' edge icons; a fuel-sensor change goes to the GPRS page's AN
// boxes and locks or unlocks IN5 on the logging and SMS pages.
void ConnectInputRelays(const ConfigPageSet& pages);

}  // namespace orvanta::gui
