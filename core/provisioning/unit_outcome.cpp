/*
 * Builds a unit's result line from two phrases, Who and What, each turned into the user's language
 * by Shown and joined with a colon.
 */
#include "provisioning/unit_outcome.h"

#include "text/user_language.h"

namespace orvanta::provisioning {
namespace {

// "ID 1042, IMEI 356789012345678", or what is known of the unit.
Phrase Who(const UnitOutcome& o) {
  const std::string id = o.id ? std::to_string(*o.id) : "?";
  if (o.imei) return {OV_TEXT("ID %s, IMEI %s"), {id, *o.imei}};
  if (o.identified) return {OV_TEXT("ID %s, без IMEI"), {id}};
  // A unit whose status was never read has no ID or IMEI to show, so the port stands for it.
  return {OV_TEXT("порт %s"), {o.port}};
}

Phrase What(const UnitOutcome& o) {
  // Checked before succeeded, since a dry run that passes sets both and must not be shown as
  // configured.
  if (o.dryRun) {
    const std::string fields = std::to_string(o.dryRun->differences.size());
    if (o.dryRun->firmware.Empty()) return {OV_TEXT("пробный прогон, полей к записи: %s"), {fields}};
    return {OV_TEXT("пробный прогон, полей к записи: %s, %s"), {fields, o.dryRun->firmware.Shown()}};
  }
  if (o.succeeded) return {OV_TEXT("настроен, ПО %s, проверен"), {o.firmware}};
  if (!o.failedStep) return {OV_TEXT("не завершён: %s"), {o.failure.Shown()}};
  return {OV_TEXT("шаг \"%s\" не выполнен: %s"), {text::UserText(StepName(*o.failedStep)), o.failure.Shown()}};
}

}  // namespace

std::string ResultLine(const UnitOutcome& outcome) {
  return Who(outcome).Shown() + ": " + What(outcome).Shown();
}

}  // namespace orvanta::provisioning
