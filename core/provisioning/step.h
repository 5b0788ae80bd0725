#pragma once
// The steps one controller goes through, and how each of them ended. The
// keys are what the journal stores (stable, for scripts reading its CSV);
// the names are what a person reads.
#include <string_view>

namespace orvanta::provisioning {

enum class Step { kIdentify, kAccess, kFirmware, kConfiguration, kId, kPassword };
enum class StepResult { kDone, kSkipped, kFailed };

// "identify", "access", "firmware", "configuration", "id", "password".
std::string_view StepKey(Step step);
// The step's name for the screen (Russian, marked for translation).
const char* StepName(Step step);
// "done", "skipped", "failed".
std::string_view ResultKey(StepResult result);

}  // namespace orvanta::provisioning
