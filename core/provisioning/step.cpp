/*
 * Maps steps and results to fixed ASCII keys, and steps also to Russian names for display, by
 * plain switches with no shared state.
 */
#include "provisioning/step.h"

#include "text/user_language.h"

namespace orvanta::provisioning {

std::string_view StepKey(Step step) {
  switch (step) {
    case Step::kIdentify: return "identify";
    case Step::kAccess: return "access";
    case Step::kFirmware: return "firmware";
    case Step::kConfiguration: return "configuration";
    case Step::kId: return "id";
    case Step::kPassword: return "password";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new step lacks its key.
  return "";
}

// Returns the source text untranslated; ResultLine passes it through UserText when it builds the
// line.
const char* StepName(Step step) {
  switch (step) {
    case Step::kIdentify: return OV_TEXT("опознание");
    case Step::kAccess: return OV_TEXT("доступ");
    case Step::kFirmware: return OV_TEXT("ПО");
    case Step::kConfiguration: return OV_TEXT("конфигурация");
    case Step::kId: return OV_TEXT("ID");
    case Step::kPassword: return OV_TEXT("новый пароль");
  }
  return "";
}

std::string_view ResultKey(StepResult result) {
  switch (result) {
    case StepResult::kDone: return "done";
    case StepResult::kSkipped: return "skipped";
    case StepResult::kFailed: return "failed";
  }
  return "";
}

}  // namespace orvanta::provisioning
