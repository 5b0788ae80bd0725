#pragma once
// What the "Настройка входов" page shows of a record and how it goes back.
// The selections here are the values the record keeps: while a fuel sensor
// locks a list, the page shows the sensor instead and remembers this value.
#include <array>

#include "config/devcfg.h"

namespace orvanta {

// Index of the input-mode lists: 0 "Дискретный вход", 1 "Детектор импульсов".
// Index of the filter lists: 0 "3 секунды" .. 3 "90 секунд" (code 3 - index).
struct InputsPageForm {
  std::array<bool, 3> fuelSensor{};
  std::array<int, 5> inputMode{};  // -1: the stored mode is none the lists offer
  std::array<int, 3> anFilter{};
  friend bool operator==(const InputsPageForm&, const InputsPageForm&) = default;
};

InputsPageForm LoadInputsPage(const DeviceConfig& cfg);

// Always succeeds. An input without a selection stores mode 3 (the missing
// index as a two-bit value).
void StoreInputsPage(const InputsPageForm& form, DeviceConfig* cfg);

// The input mode the pages' edge icons use for input `k` (0-4) of a record.
int InputModeOf(const DeviceConfig& cfg, int k);
// True when at least one fuel sensor is connected (IN5 then serves it).
bool AnyFuelSensor(const DeviceConfig& cfg);

}  // namespace orvanta
