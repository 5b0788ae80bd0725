// What the pages make of a controller's record they store back untouched:
// the fields that change, their stored values, and the rule named for each.
#include "config/page_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "config/defaults.h"
#include "config/field_groups.h"
#include "config/text_fields.h"
#include "config/wire_blocks.h"

using namespace orvanta;

namespace {

constexpr const char* kFuelSensorRule = "Цифровой ДУЖ подключен к IN5: вкладки всегда включают оба фронта IN5.";
constexpr const char* kRepliesRule =
    "Пока SMS обрабатываются только с номера 1, ответы на все SMS невозможны: вкладка \"SMS\" отвечает только "
    "номеру 1.";
constexpr const char* kVolumeCopyRule =
    "Копию громкости вкладка \"Голосовая связь\" всегда записывает равной громкости.";
constexpr const char* kZeroSpeedRule =
    "Этот порог вкладка \"Регистратор\" не показывает и всегда записывает одним значением.";
constexpr const char* kNoPageRule = "Этих битов нет ни на одной вкладке: запись их не сохраняет.";
constexpr const char* kCannotShowRule =
    "Вкладка не может показать значение из контроллера: запись сохранит то, что она показывает.";

// A record the pages hold as it is: one they have stored.
DeviceConfig Plain() {
  DeviceConfig cfg{};
  SetDefaults(&cfg);
  SetServerIp(&cfg, "10.0.0.1");
  SetPhone(&cfg, PhoneField::SmsNumber1, "79001234567");
  return AsCarriedByTheWire(StoredByThePages(cfg, {BuiltInProvider()}));
}

struct Case {
  const char* name;
  std::function<void(DeviceConfig&)> change;
  // field -> {stored value, rule}
  std::map<std::string, std::pair<std::string, std::string>> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PageRules : public ::testing::TestWithParam<Case> {};

TEST_P(PageRules, NameEachChangeAndItsRule) {
  DeviceConfig cfg = Plain();
  GetParam().change(cfg);
  std::map<std::string, std::pair<std::string, std::string>> found;
  for (const PageRuleChange& change : PageRuleChanges(cfg, {BuiltInProvider()}))
    found[change.name] = {change.stored, change.reason};
  EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PageRules,
    ::testing::Values(
        Case{"Plain", [](DeviceConfig&) {}, {}},
        // A fuel sensor while the record has IN5's edges off: on in the
        // logging and both SMS streams.
        Case{"FuelSensorTakesIn5",
             [](DeviceConfig& cfg) {
               HwModeGroup hw = GetHwMode(cfg);
               hw.fuelSensor[1] = true;
               SetHwMode(&cfg, hw);
               LogGroup log = GetLog(cfg);
               log.edges.rising[4] = log.edges.falling[4] = false;
               SetLog(&cfg, log);
               for (SmsStream stream : {SmsStream::One, SmsStream::Two}) {
                 SmsEventsGroup events = GetSmsEvents(cfg, stream);
                 events.edges.rising[4] = events.edges.falling[4] = false;
                 SetSmsEvents(&cfg, stream, events);
               }
             },
             {{"log.edges.IN5.rising", {"true", kFuelSensorRule}},
              {"log.edges.IN5.falling", {"true", kFuelSensorRule}},
              {"sms1.events.edges.IN5.rising", {"true", kFuelSensorRule}},
              {"sms1.events.edges.IN5.falling", {"true", kFuelSensorRule}},
              {"sms2.events.edges.IN5.rising", {"true", kFuelSensorRule}},
              {"sms2.events.edges.IN5.falling", {"true", kFuelSensorRule}}}},
        // Commands from number 1 only, replies to every sender: replies to
        // number 1 only.
        Case{"RepliesFollowTheCommands",
             [](DeviceConfig& cfg) {
               SmsGroup sms = GetSms(cfg);
               sms.commandSource = 1;
               sms.replyMode = 2;
               SetSms(&cfg, sms);
             },
             {{"sms.replyMode", {"0", kRepliesRule}}}},
        // Replies to every sender are kept while all may send commands.
        Case{"RepliesToAllWithCommandsFromAll",
             [](DeviceConfig& cfg) {
               SmsGroup sms = GetSms(cfg);
               sms.commandSource = 0;
               sms.replyMode = 3;
               SetSms(&cfg, sms);
             },
             {}},
        Case{"VolumeCopyFollowsTheVolume",
             [](DeviceConfig& cfg) {
               VoiceGroup voice = GetVoice(cfg);
               voice.volume = 4;
               voice.volumeCopy = 0;
               SetVoice(&cfg, voice);
             },
             {{"voice.volumeCopy", {"4", kVolumeCopyRule}}}},
        Case{"ZeroSpeedIsFixed", [](DeviceConfig& cfg) { cfg.zeroSpeed = 9; },
             {{"zeroSpeed", {"4 км/час", kZeroSpeedRule}}}},
        Case{"ReservedBits", [](DeviceConfig& cfg) { cfg.gprsOmit |= 0xC0; },
             {{"gprsOmit.reserved", {"0x00", kNoPageRule}}}},
        // Code 2 reads "Всегда" on the page, which writes it as 0.
        Case{"ACodeThePageShowsAsAnother",
             [](DeviceConfig& cfg) {
               HwModeGroup hw = GetHwMode(cfg);
               hw.batteryCharging = 2;
               SetHwMode(&cfg, hw);
             },
             {{"hwMode.batteryCharging", {"Всегда (0)", kCannotShowRule}}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The record the pages store gives no change more when stored again.
TEST(PageRulesStored, StoringTwiceChangesNothingMore) {
  DeviceConfig cfg = Plain();
  SmsGroup sms = GetSms(cfg);
  sms.commandSource = 1;
  sms.replyMode = 3;
  SetSms(&cfg, sms);
  cfg.gprsOmit |= 0xC0;
  const DeviceConfig once = StoredByThePages(cfg, {BuiltInProvider()});
  EXPECT_FALSE(PageRuleChanges(cfg, {BuiltInProvider()}).empty());
  EXPECT_TRUE(PageRuleChanges(once, {BuiltInProvider()}).empty());
}

}  // namespace
