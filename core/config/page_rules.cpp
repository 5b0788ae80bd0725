/*
 * Finds the fields that change when a record passes through the six pages unedited, and names a
 * reason for each. PageRuleChanges takes the result of StoredByThePages, puts it through the wire
 * form, compares it with the original record and asks Reason about each difference. Reason judges
 * by the record as held, before any page has altered it.
 */
#include "config/page_rules.h"

#include "config/config_fields.h"
#include "config/field_groups.h"
#include "config/general_page_form.h"
#include "config/gprs_page_form.h"
#include "config/inputs_page_form.h"
#include "config/logging_page_form.h"
#include "config/sms_page_form.h"
#include "config/voice_page_form.h"
#include "config/wire_blocks.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The rule behind a change of field `name` of `cfg` (the record as held).
const char* Reason(const std::string& name, const DeviceConfig& cfg) {
  // Matches the IN5 edges of whichever group the name starts with.
  const bool in5Edge = name.find(".edges.IN5.") != std::string::npos;
  if (in5Edge && AnyFuelSensor(cfg))
    return OV_TEXT("Цифровой ДУЖ подключен к IN5: вкладки всегда включают оба фронта IN5.");
  // Command source 1 is IncomingChoice::OnlyNumber1.
  if (name == "sms.replyMode" && GetSms(cfg).commandSource == 1)
    return OV_TEXT("Пока SMS обрабатываются только с номера 1, ответы на все SMS невозможны: "
                   "вкладка \"SMS\" отвечает только номеру 1.");
  if (name == "voice.volumeCopy")
    return OV_TEXT("Копию громкости вкладка \"Голосовая связь\" всегда записывает равной громкости.");
  if (name == "zeroSpeed")
    return OV_TEXT("Этот порог вкладка \"Регистратор\" не показывает и всегда записывает одним значением.");
  if (EndsWith(name, ".reserved") || name == "unused159")
    return OV_TEXT("Этих битов нет ни на одной вкладке: запись их не сохраняет.");
  // The fallback for a difference that none of the rules above explains.
  return OV_TEXT("Вкладка не может показать значение из контроллера: запись сохранит то, что она показывает.");
}

}  // namespace

DeviceConfig StoredByThePages(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers) {
  // Starting from a copy keeps the fields no page writes. Each load below reads `cfg`, not
  // `stored`, so no page sees what an earlier one wrote; if two pages write the same field, the
  // later store wins.
  DeviceConfig stored = cfg;
  int id = 0;
  StoreGeneralPage(LoadGeneralPage(cfg, 0), &stored, &id);
  StoreLoggingPage(LoadLoggingPage(cfg), &stored);
  StoreGprsPage(LoadGprsPage(cfg, providers), providers, &stored);
  StoreSmsPage(LoadSmsPage(cfg), &stored);
  StoreVoicePage(LoadVoicePage(cfg), &stored);
  StoreInputsPage(LoadInputsPage(cfg), &stored);
  return stored;
}

std::vector<PageRuleChange> PageRuleChanges(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers) {
  // As the controller would hold the stored record after a write.
  const DeviceConfig stored = AsCarriedByTheWire(StoredByThePages(cfg, providers));
  std::vector<PageRuleChange> changes;
  for (const ConfigDifference& difference : CompareConfigs(cfg, stored, true))
    changes.push_back({difference.name, difference.second, text::UserText(Reason(difference.name, cfg))});
  return changes;
}

}  // namespace orvanta
