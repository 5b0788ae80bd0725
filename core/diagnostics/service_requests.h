#pragma once
// The service actions the diagnostics window requests and its polling thread
// carries out between two status polls: one pending action, the statistics
// counters to reset, and the outputs as the window's check boxes want them.
// The window thread writes, the polling thread takes; every member is
// guarded, and the polling thread clears only what it carried out, so a
// request made while an exchange runs is never lost.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include "text/user_language.h"

namespace orvanta::diagnostics {

enum class ServiceAction : int {
  kNone = -1,
  kResetCounter = 1,
  kDeleteReports = 2,
  kBatteryOff = 3,
  kTestCall = 4,
  kMelody = 5,
};

// One requested action with what it needs. `sequence` tells requests apart.
struct ActionRequest {
  ServiceAction action = ServiceAction::kNone;
  std::string callNumber;  // as entered, "+" in front for an international number
  int melodyIndex = 0;     // melody combo item (0 = melody 1)
  uint64_t sequence = 0;
};

// The statistics reset buttons of the window, in their order.
struct StatsResetButton {
  const char* question;  // UTF-8
  uint32_t bits;
  bool extendedOnly;     // shown in extended mode only
};
inline constexpr StatsResetButton kStatsResetButtons[] = {
    {OV_TEXT("Вы уверены, что хотите сбросить время работы контроллера?"), 0x80, true},
    {OV_TEXT("Вы уверены, что хотите сбросить количество включений и сбросов?"), 0x18, true},
    {OV_TEXT("Вы уверены, что хотите сбросить количество установок и удалений SIM-карты?"), 0x100, true},
    {OV_TEXT("Вы уверены, что хотите сбросить количество входящих SMS?"), 0x05, false},
    {OV_TEXT("Вы уверены, что хотите сбросить количество исходящих SMS?"), 0x02, false},
    {OV_TEXT("Вы уверены, что хотите сбросить информацию о траффике GPRS?"), 0x60, false},
    {OV_TEXT("Вы уверены, что хотите сбросить информацию о количестве ошибок авторизации?"), 0x200, false},
};

inline constexpr const char* kResetCounterQuestion = OV_TEXT("Вы уверены, что хотите сбросить счетчик?");
inline constexpr const char* kDeleteReportsQuestion = OV_TEXT("Вы уверены, что хотите удалить отчеты?");
// The battery question, by the external supply (below 6 V: none).
const char* BatteryOffQuestion(double externalVolts);

// The phone field's rule when it loses the focus: every "+" removed, one put
// back in front when the text began with one.
std::string NormalizeCallNumber(const std::string& text);
// Why the test call cannot be placed to `number` (as the field holds it), or
// nothing when it can. UTF-8.
std::optional<std::string> CallNumberProblem(const std::string& number);

class ServiceRequests {
 public:
  // --- Window thread ---
  // A new action replaces one still pending.
  void RequestAction(ServiceAction action, const std::string& callNumber = {}, int melodyIndex = 0);
  void AddStatsReset(uint32_t bits);
  // A check box changed: output k (1..5) wanted on or off.
  void SetWantedOutput(int k, bool on);

  // --- Either side ---
  ActionRequest PendingAction() const;
  uint32_t StatsResetMask() const;

  // --- Polling thread ---
  // Done with `request`: cleared unless a newer request replaced it.
  void ActionDone(const ActionRequest& request);
  // The bits of `sent` are reset; bits added meanwhile stay.
  void StatsResetDone(uint32_t sent);
  // The outputs the controller reports. The first time they become the
  // wanted outputs (returned, for the check boxes); afterwards the outputs
  // that differ from the wanted ones are returned in `differ`.
  struct OutputCheck {
    std::optional<uint8_t> synced;  // set once: the check boxes take these
    uint8_t wanted = 0;
    uint8_t differ = 0;
  };
  OutputCheck CheckOutputs(uint8_t controllerOutputs);
  bool OutputsSynced() const;

 private:
  mutable std::mutex mutex_;
  ActionRequest action_;
  uint64_t nextSequence_ = 1;
  uint32_t statsMask_ = 0;
  uint8_t wantedOutputs_ = 0;
  bool outputsSynced_ = false;
};

}  // namespace orvanta::diagnostics
