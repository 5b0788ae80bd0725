/*
 * Converts steps and their states to stable keys and back, and gives the names people read. The
 * step keys and names share one table: StepKey and StepFromKey use its key column in opposite
 * directions, and the three name functions pass its name column, translated where asked, through
 * one formatter. States work the same way, with StateFromKey searching through StateKey's own
 * answers. The functions hold no changing state and need no order of calls.
 */
#include "commissioning/step.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "text/user_language.h"

namespace orvanta::commissioning {
namespace {

struct KindInfo {
  StepKind kind;
  const char* key;   // a line number follows for the kinds that have one
  const char* name;  // a printf template with %d for the line where it has one
  // Governs the key and the name together: when set, the name must hold one %d, because Named
  // formats only these rows.
  bool numbered;
};

constexpr std::array<KindInfo, 13> kKinds{{
    {StepKind::kIdentity, "identity", OV_TEXT("Идентификация"), false},
    {StepKind::kPower, "power", OV_TEXT("Питание"), false},
    {StepKind::kGnss, "gnss", OV_TEXT("Навигация (ГНСС)"), false},
    {StepKind::kGsm, "gsm", OV_TEXT("Связь GSM"), false},
    {StepKind::kMemory, "memory", OV_TEXT("Память"), false},
    {StepKind::kIgnition, "ignition", OV_TEXT("Зажигание"), false},
    {StepKind::kInput, "input", OV_TEXT("Вход IN%d"), true},
    {StepKind::kPulseInput, "pulses", OV_TEXT("Импульсный вход IN%d"), true},
    {StepKind::kMotion, "motion", OV_TEXT("Датчик движения"), false},
    {StepKind::kOutput, "output", OV_TEXT("Выход OUT%d"), true},
    {StepKind::kAnalogue, "an", OV_TEXT("Аналоговый вход AN%d"), true},
    {StepKind::kFuelSensor, "fuel", OV_TEXT("ДУЖ №%d"), true},
    {StepKind::kVehicle, "vehicle", OV_TEXT("Транспортное средство"), false},
}};

// A kind without a row falls back to the first one and would be keyed and named as identity, so a
// new StepKind needs its row in kKinds.
const KindInfo& Info(StepKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info;
  return kKinds[0];
}

std::string Named(StepId step, const char* pattern) {
  if (!Info(step.kind).numbered) return pattern;
  char text[96];
  std::snprintf(text, sizeof text, pattern, step.line);
  return text;
}

}  // namespace

std::string StepKey(StepId step) {
  const KindInfo& info = Info(step.kind);
  return info.numbered ? info.key + std::to_string(step.line) : info.key;
}

std::optional<StepId> StepFromKey(std::string_view key) {
  for (const KindInfo& info : kKinds) {
    const std::string_view prefix = info.key;
    if (!key.starts_with(prefix)) continue;
    const std::string_view rest = key.substr(prefix.size());
    if (!info.numbered) {
      if (rest.empty()) return StepId{info.kind, 0};
      continue;
    }
    int line = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    // The one-character limit keeps a single spelling for each step: "input02" would parse as 2
    // but is refused.
    if (error == std::errc() && end == rest.data() + rest.size() && line >= 1 && line <= 5 && rest.size() == 1)
      return StepId{info.kind, line};
  }
  return std::nullopt;
}

std::string StepName(StepId step) { return Named(step, Info(step.kind).name); }

std::string StepNameShown(StepId step) { return Named(step, text::UserText(Info(step.kind).name)); }

std::string StepNameIn(StepId step, text::Language language) {
  return Named(step, text::TextIn(language, Info(step.kind).name));
}

std::string_view StateKey(StepState state) {
  switch (state) {
    case StepState::kWaiting: return "waiting";
    case StepState::kPassed: return "passed";
    case StepState::kFailed: return "failed";
    case StepState::kSkipped: return "skipped";
  }
  return "";
}

std::optional<StepState> StateFromKey(std::string_view key) {
  // A new state must be added to this list as well as to StateKey, or its key will not read back.
  for (StepState state : {StepState::kWaiting, StepState::kPassed, StepState::kFailed, StepState::kSkipped})
    if (StateKey(state) == key) return state;
  return std::nullopt;
}

const char* StateName(StepState state) {
  switch (state) {
    case StepState::kWaiting: return OV_TEXT("ожидает");
    case StepState::kPassed: return OV_TEXT("пройден");
    case StepState::kFailed: return OV_TEXT("не пройден");
    case StepState::kSkipped: return OV_TEXT("пропущен");
  }
  return "";
}

// A kind not listed here counts as automatic, as the analogue inputs and fuel sensors do.
bool IsInteractive(StepKind kind) {
  switch (kind) {
    case StepKind::kIgnition:
    case StepKind::kInput:
    case StepKind::kPulseInput:
    case StepKind::kMotion:
    case StepKind::kOutput:
    case StepKind::kVehicle: return true;
    default: return false;
  }
}

}  // namespace orvanta::commissioning
