// What the diagnostics window shows for a status: texts, colours, icons and
// drawings, with the thresholds where they change.
#include "diagnostics/status_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "diagnostics/service_requests.h"

using namespace orvanta;

namespace {
using namespace orvanta::diagnostics;
using G = GaugeSegment;

// A plausible status: powered, registered, fresh 3D fix.
ControllerStatus Healthy() {
  // Value-initialised, so fields not assigned below still have defined values. Tests start from
  // this status and change just the fields they are about, which keeps a failure tied to one
  // cause.
  ControllerStatus s{};
  s.extPowerRaw = 98;   // 12.44 V
  s.batteryRaw = 200;   // 7.81 V
  s.an1Ok = s.an2Ok = s.an3Ok = true;
  s.gpsPower = true;
  s.signalDbm = 77;
  s.berPercent = 0.14f;
  // Bits 7, 4 and 0. The error bits stay clear because GsmTexts below shows that bits 1 to 3
  // replace the SIM text and bits 5 and 6 replace the TCP/IP text.
  s.gsmFlags = 0x91;    // SIM, registered, TCP/IP
  std::strcpy(s.simNumber, "79001234567");
  std::strcpy(s.modelText, "Q2686 v644.03");
  s.flashType = 2;
  s.framOk = true;
  s.navValid = s.navFresh = s.nav3D = s.timeFromGps = true;
  return s;
}

struct BatteryCase {
  uint8_t raw;
  const char* text;
  TextColour colour;
  std::array<G, 4> gauge;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BatteryCase. Failure messages then show the raw reading instead of a dump of the struct's
// bytes.
void PrintTo(const BatteryCase& c, std::ostream* os) { *os << "battery " << int(c.raw); }

class BatteryThresholds : public testing::TestWithParam<BatteryCase> {};

TEST_P(BatteryThresholds, TextColourAndGauge) {
  ControllerStatus s = Healthy();
  s.batteryRaw = GetParam().raw;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.battery.text, GetParam().text);
  EXPECT_EQ(v.battery.colour, GetParam().colour);
  EXPECT_EQ(v.gauge, GetParam().gauge);
}

// One raw step is 0.0390625 V, so 192 is exactly 7.50 V and 195 and 196 (7.617 and 7.656 V) lie on
// either side of 7.65 V. Text colour and gauge have separate limits: 188 and 189 are both red as
// text, yet only 189 lights the first segment. The lambda builds the test names, which must be
// unique, so a raw value can appear only once in this list.
INSTANTIATE_TEST_SUITE_P(
    Status, BatteryThresholds,
    testing::Values(BatteryCase{188, "7.34 В", TextColour::kRed, {G::kGrey, G::kGrey, G::kGrey, G::kGrey}},
                    BatteryCase{189, "7.38 В", TextColour::kRed, {G::kRed, G::kGrey, G::kGrey, G::kGrey}},
                    BatteryCase{192, "7.50 В", TextColour::kAmber, {G::kAmber, G::kAmber, G::kGrey, G::kGrey}},
                    BatteryCase{195, "7.62 В", TextColour::kAmber, {G::kAmber, G::kAmber, G::kGrey, G::kGrey}},
                    BatteryCase{196, "7.66 В", TextColour::kGreen, {G::kGreen, G::kGreen, G::kGreen, G::kGrey}},
                    BatteryCase{200, "7.81 В", TextColour::kGreen, {G::kGreen, G::kGreen, G::kGreen, G::kGreen}}),
    [](const auto& info) { return "Raw" + std::to_string(info.param.raw); });

// No raw reading gives exactly 7.65 or 7.8 V: 199 is about 7.77 V and 200 is 7.8125 V. The gauge
// function is therefore called directly with volts, and this shows that each of these limits
// belongs to the higher level.
TEST(StatusView, GaugeEdgesAtExactVoltages) {
  EXPECT_EQ(BatteryGauge(7.5), (std::array<G, 4>{G::kAmber, G::kAmber, G::kGrey, G::kGrey}));
  EXPECT_EQ(BatteryGauge(7.65), (std::array<G, 4>{G::kGreen, G::kGreen, G::kGreen, G::kGrey}));
  EXPECT_EQ(BatteryGauge(7.8), (std::array<G, 4>{G::kGreen, G::kGreen, G::kGreen, G::kGreen}));
}

// The colour functions take the finished text, not the voltage, so number and colour cannot
// disagree on screen. Judged by its unrounded value, 8.8984 V would fall below the 8.90 limit and
// be red.
TEST(StatusView, VoltageColoursFollowTheRoundedText) {
  // 8.8984 V shows "8.90 В" and is amber, as its text says.
  EXPECT_EQ(ExternalTextColour(VoltsText(8.8984)), TextColour::kAmber);
  EXPECT_EQ(ExternalTextColour("8.89 В"), TextColour::kRed);
  EXPECT_EQ(ExternalTextColour("10.49 В"), TextColour::kAmber);
  EXPECT_EQ(ExternalTextColour("10.50 В"), TextColour::kGreen);
  // An empty text must be accepted, since NoLinkView leaves the voltage texts without a number to
  // parse.
  EXPECT_EQ(BatteryTextColour(""), TextColour::kRed);  // the no-link state counts as 0
  EXPECT_EQ(ExternalTextColour(""), TextColour::kRed);
}

TEST(StatusView, SignalAndBerNotDetermined) {
  ControllerStatus s = Healthy();
  EXPECT_EQ(ViewOfStatus(s, {}).signal, "-77 dBm");
  EXPECT_EQ(ViewOfStatus(s, {}).ber, "0.14 %");
  // The two markers are replaced by words. Without that, the 255 that DecodeStatus stores for an
  // unusable reading would be displayed as a real signal level or error rate.
  s.signalDbm = kSignalUnknown;  // CSQ 99
  s.berPercent = kBerUnknown;
  EXPECT_EQ(ViewOfStatus(s, {}).signal, "не определено");
  EXPECT_EQ(ViewOfStatus(s, {}).ber, "не определено");
}

TEST(StatusView, AnalogueInputsWithAndWithoutFuelSensors) {
  ControllerStatus s = Healthy();
  s.an1 = 100, s.an2 = 200, s.an3 = 255;
  // The fault flag matters here only once AN2 is configured as a fuel sensor: its text then ends
  // in the sensor state instead of the voltage. AN3 is not a fuel sensor and keeps its voltage.
  s.an2Ok = false;
  const StatusView plain = ViewOfStatus(s, {});
  EXPECT_EQ(plain.analogue[0], "100 (0.98 В)");
  EXPECT_EQ(plain.analogue[2], "255 (2.51 В)");

  InputConfig fuel;
  fuel.fuelSensor = {true, true, false};
  const StatusView sensors = ViewOfStatus(s, fuel);
  EXPECT_EQ(sensors.analogue[0], "100 (Ок)");
  EXPECT_EQ(sensors.analogue[1], "200 (Ошибка)");
  EXPECT_EQ(sensors.analogue[2], "255 (2.51 В)");
  // AnalogueLabel counts inputs from 1, while the analogue and fuelSensor arrays count from 0.
  // Number 1 here is therefore fuelSensor[0], and number 3 is the input left as a plain voltage.
  EXPECT_EQ(AnalogueLabel(fuel, 1), "ДУЖ №1");
  EXPECT_EQ(AnalogueLabel(fuel, 3), "AN3 (0-2.5В)");
}

// The first argument selects the colour channel: 1 red, 2 green, 3 blue. The expected brightness
// is 127 plus half the raw value in whole numbers, so 101 gives 127 + 50 = 177 and 255 gives 254.
// Widths are cut, not rounded: 45 * 254 / 255 is 44.8 and becomes 44.
TEST(StatusView, LevelBars) {
  EXPECT_EQ(LevelBarFor(1, 0), (LevelBar{0, {127, 0, 0}}));
  EXPECT_EQ(LevelBarFor(2, 255), (LevelBar{44, {0, 254, 0}}));  // 45 * 254 / 255
  EXPECT_EQ(LevelBarFor(3, 101), (LevelBar{17, {0, 0, 177}}));
}

TEST(StatusView, PointersAndUnreadShare) {
  ControllerStatus s = Healthy();
  // The view takes unreadCount as given, so the test keeps it consistent with the pointers by
  // hand: 14572 - 10 = 14562. That is exactly half of the ring's 29124 positions, hence 50%.
  s.readPointer = 10, s.writePointer = 14572, s.unreadCount = 14562;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.unreadCount, "14562 (50%)");
  EXPECT_EQ(v.readPointer, "10");
  EXPECT_EQ(v.writePointer, "14572");
}

TEST(StatusView, InputIconsByModeAndState) {
  ControllerStatus s = Healthy();
  s.inputs = 0x05;  // IN1, IN3
  InputConfig config;
  // The mode picks the icon family and the input bit picks on or off. Modes 1 and 2 both give
  // pulse icons, as IN2 and IN5 show, and mode 0 gives discrete ones.
  config.inputModes = {1, 1, 0, 0, 2};
  const StatusView v = ViewOfStatus(s, config);
  EXPECT_EQ(v.inputs, (std::array<InputIcon, 5>{InputIcon::kPulseOn, InputIcon::kPulseOff, InputIcon::kDiscreteOn,
                                                InputIcon::kDiscreteOff, InputIcon::kPulseOff}));
}

TEST(StatusView, IndicatorCircles) {
  ControllerStatus s = Healthy();
  EXPECT_EQ(ViewOfStatus(s, {}).ignition, Indicator::kGrey);
  s.ignitionOn = true;
  s.motionSensor = true;
  EXPECT_EQ(ViewOfStatus(s, {}).ignition, Indicator::kGreen);
  EXPECT_EQ(ViewOfStatus(s, {}).motion, Indicator::kGreen);
  // ignitionOn is still set here, so this also checks precedence: a break hides the on state.
  s.ignitionBreak = true;
  EXPECT_EQ(ViewOfStatus(s, {}).ignition, Indicator::kBroken);
  EXPECT_EQ(ViewOfStatus(s, {}).hangUp, Indicator::kGrey);
}

struct GsmCase {
  uint8_t flags;
  ColouredText sim, tcpip;
};
// Serves both as the test name and as the failure text. GoogleTest allows only letters, digits and
// underscores in names, which "Flags0F" satisfies. It needs 8 bytes with its terminator, so it
// fits the buffer.
std::string GsmCaseName(const GsmCase& c) {
  char name[16];
  std::snprintf(name, sizeof name, "Flags%02X", c.flags);
  return name;
}
void PrintTo(const GsmCase& c, std::ostream* os) { *os << GsmCaseName(c); }

class GsmTexts : public testing::TestWithParam<GsmCase> {};

TEST_P(GsmTexts, SimAndTcpIp) {
  ControllerStatus s = Healthy();
  s.gsmFlags = GetParam().flags;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.sim, GetParam().sim);
  EXPECT_EQ(v.tcpip, GetParam().tcpip);
}

// The order of the checks is what matters. 0x0F contains the bits of 0x0D, which contains those of
// 0x05, and the text for the largest set must win. 0xE1, 0xC1 and 0x81 nest the same way for
// TCP/IP. While bit 7 is clear, the connection counts as not established and is amber, not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Status, GsmTexts,
    testing::Values(GsmCase{0x00, {"Не установлена", TextColour::kAmber}, {"Не установлено", TextColour::kAmber}},
                    GsmCase{0x0F, {"Невозможно ввести PIN код", TextColour::kRed}, {"Не установлено", TextColour::kAmber}},
                    GsmCase{0x0D, {"Требуется PUK код", TextColour::kRed}, {"Не установлено", TextColour::kAmber}},
                    GsmCase{0x05, {"Неверный PIN код", TextColour::kRed}, {"Не установлено", TextColour::kAmber}},
                    GsmCase{0xE1, {"79001234567", TextColour::kGreen}, {"Ошибка GPRS соединения", TextColour::kRed}},
                    GsmCase{0xC1, {"79001234567", TextColour::kGreen}, {"Ошибка TCP соединения", TextColour::kRed}},
                    GsmCase{0x81, {"79001234567", TextColour::kGreen}, {"Установлено", TextColour::kGreen}}),
    [](const auto& info) { return GsmCaseName(info.param); });

TEST(StatusView, SimWithoutNumberAndRegistration) {
  ControllerStatus s = Healthy();
  // With no number to show, a working SIM falls back to a plain "installed" text, still green. Bit
  // 4 alone separates 0x01 from 0x11 and decides the registration text.
  s.simNumber[0] = '\0';
  s.gsmFlags = 0x01;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.sim, (ColouredText{"Установлена", TextColour::kGreen}));
  EXPECT_EQ(v.registration, (ColouredText{"Не зарегистрирован", TextColour::kRed}));
  s.gsmFlags = 0x11;
  EXPECT_EQ(ViewOfStatus(s, {}).registration, (ColouredText{"Зарегистрирован", TextColour::kGreen}));
}

TEST(StatusView, ReceiverTexts) {
  ControllerStatus s = Healthy();
  s.nmeaCount = 1, s.ubxCount = 2, s.gpsErrors = 3;
  s.gpsConfigError = 8;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.gpsConfig, (ColouredText{"Ошибка (8)", TextColour::kRed}));
  EXPECT_EQ(v.gpsCounters.text, "1/2/3");
  EXPECT_EQ(v.gpsPower, (ColouredText{"включено", TextColour::kGreen}));
  const ColouredText antenna[4] = {{"ОК", TextColour::kGreen},
                                   {"инициализируется", TextColour::kRed},
                                   {"КЗ", TextColour::kAmber},
                                   {"отсутствует", TextColour::kRed}};
  // Covers the four values 0 to 3. DecodeStatus in the status tests yields 2 for a short circuit,
  // which matches the amber entry at that index.
  for (uint8_t state = 0; state < 4; ++state) {
    s.antennaState = state;
    EXPECT_EQ(ViewOfStatus(s, {}).antenna, antenna[state]);
  }
  s.gpsPower = false;
  EXPECT_EQ(ViewOfStatus(s, {}).gpsPower, (ColouredText{"выключено", TextColour::kRed}));
}

TEST(StatusView, MemoryTexts) {
  ControllerStatus s = Healthy();
  const char* names[3] = {"---", "M25P80", "M25PE80"};
  for (uint8_t type = 0; type < 3; ++type) {
    s.flashType = type;
    EXPECT_EQ(ViewOfStatus(s, {}).flash, std::optional<std::string>(names[type]));
  }
  s.flashType = 3;
  // An empty optional means "leave the displayed text alone", unlike an optional holding an empty
  // string, which NoLinkView uses to clear it.
  EXPECT_EQ(ViewOfStatus(s, {}).flash, std::nullopt);  // the text stays
  s.framOk = false;
  EXPECT_EQ(ViewOfStatus(s, {}).fram, "ERR");
}

struct NavCase {
  bool fresh, threeD;
  const char* freshness;
  const char* mode;
  TextColour colour;
};
std::string NavCaseName(const NavCase& c) { return std::string(c.fresh ? "Fresh" : "Old") + (c.threeD ? "3D" : "2D"); }
void PrintTo(const NavCase& c, std::ostream* os) { *os << NavCaseName(c); }

class NavigationColours : public testing::TestWithParam<NavCase> {};

TEST_P(NavigationColours, FreshnessAndMode) {
  ControllerStatus s = Healthy();
  s.navFresh = GetParam().fresh;
  s.nav3D = GetParam().threeD;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.freshness.text, GetParam().freshness);
  EXPECT_EQ(v.mode.text, GetParam().mode);
  // These seven texts share one colour. Freshness is decided first: old data is red even with a 3D
  // fix, and only fresh data is split into green for 3D and amber for 2D.
  for (const ColouredText* t : {&v.mode, &v.freshness, &v.latitude, &v.longitude, &v.altitude, &v.speed, &v.course})
    EXPECT_EQ(t->colour, GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Status, NavigationColours,
                         testing::Values(NavCase{true, true, "свежие", "3D", TextColour::kGreen},
                                         NavCase{true, false, "свежие", "2D", TextColour::kAmber},
                                         NavCase{false, true, "c\u0442арые", "3D", TextColour::kRed},
                                         NavCase{false, false, "c\u0442арые", "2D", TextColour::kRed}),
                         [](const auto& info) { return NavCaseName(info.param); });

TEST(StatusView, OldDataStartsWithALatinC) {
  ControllerStatus s = Healthy();
  s.navFresh = false;
  // The Latin letter is a single byte, so front() can compare it. A Cyrillic letter of the same
  // shape takes two bytes in UTF-8, and the check would fail, as would the expected texts in
  // NavigationColours.
  EXPECT_EQ(ViewOfStatus(s, {}).freshness.text.front(), 'c');
}

TEST(StatusView, NavigationTexts) {
  ControllerStatus s = Healthy();
  // The sign moves into the hemisphere letters and the number is shown without it, rounded to five
  // places: 55.752057 becomes 55.75206. Altitude, in contrast, keeps its minus sign.
  s.latitude = -55.752057;
  s.longitude = 37.617;
  s.speed = 10, s.speedTenths = 5;
  s.course = 358;
  s.altitude = -12;
  s.counter1 = 123456;
  s.navTime = {2024, 5, 1, 8, 3, 9};
  // The time source also sets the colour of the time and date, so all three turn red on the
  // internal timer.
  s.timeFromGps = false;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_EQ(v.latitude.text, "55.75206 ЮШ");
  EXPECT_EQ(v.longitude.text, "37.61700 ВД");
  EXPECT_EQ(v.speed.text, "5.67 км/ч");
  EXPECT_EQ(v.course.text, "358 градусов");
  EXPECT_EQ(v.altitude.text, "-12 метров");
  EXPECT_EQ(v.counter1, "123456");
  EXPECT_EQ(v.time, (ColouredText{"08:03:09", TextColour::kRed}));
  EXPECT_EQ(v.date, (ColouredText{"01.05.2024", TextColour::kRed}));
  EXPECT_EQ(v.timeSource, (ColouredText{"внутренний таймер", TextColour::kRed}));
  s.timeFromGps = true;
  s.longitude = -0.5;
  EXPECT_EQ(ViewOfStatus(s, {}).timeSource, (ColouredText{"время GPS", TextColour::kGreen}));
  EXPECT_EQ(ViewOfStatus(s, {}).longitude.text, "0.50000 ЗД");
}

TEST(StatusView, WithoutNavigationTheNavigationTextsStayEmpty) {
  ControllerStatus s = Healthy();
  s.navValid = false;
  const StatusView v = ViewOfStatus(s, {});
  EXPECT_FALSE(v.navValid);
  EXPECT_TRUE(v.latitude.text.empty());
  // The counter is blanked together with the navigation texts, although DecodeStatus still fills
  // counter1 when the navigation bytes are all FF.
  EXPECT_TRUE(v.counter1.empty());
  EXPECT_EQ(v.battery.text, "7.81 В");  // the rest is still decoded
}

TEST(StatusView, NoLinkState) {
  // This state is built without a ControllerStatus, so inputs get their own "no data" icon instead
  // of looking switched off.
  const StatusView v = NoLinkView();
  EXPECT_EQ(v.inputs, (std::array<InputIcon, 5>{InputIcon::kNoData, InputIcon::kNoData, InputIcon::kNoData,
                                                InputIcon::kNoData, InputIcon::kNoData}));
  EXPECT_EQ(v.gauge, (std::array<G, 4>{G::kGrey, G::kGrey, G::kGrey, G::kGrey}));
  EXPECT_EQ(v.levels[0].width, 0);
  EXPECT_TRUE(v.external.text.empty());
  EXPECT_EQ(v.flash, std::optional<std::string>(""));
}

TEST(StatusView, Statistics) {
  ControllerStats s{};
  // The time is counted in half minutes: 3015 units are 1507 whole minutes, or 25 h 7 min, and the
  // odd half is dropped.
  s.operatingTime = 2 * (25 * 60 + 7) + 1;  // 25 h 7 min and a half
  s.powerUps = 3, s.resets = 4, s.simChanges = 5, s.smsIn = 6, s.smsDecoded = 7, s.smsOut = 8;
  // Traffic is shown in units of 1024, rounded down: 11263 gives 10, and 1023 more bytes do not
  // reach 11.
  s.gprsIn = 10 * 1024 + 1023, s.gprsOut = 2048, s.authErrors = 9;
  const StatsView v = ViewOfStats(s);
  EXPECT_EQ(v, (StatsView{"25ч.7м.", "3/4", "5", "6/7", "8", "10/2", "9"}));
}

TEST(StatusView, Title) {
  EXPECT_EQ(DiagnosticsTitle(4, false), "Контроллер \"Орванта\", ID=4. Диагностика.");
  EXPECT_EQ(DiagnosticsTitle(12, true), "Контроллер \"Орванта\", ID=12. Диагностика. Расширенный режим.");
}

}  // namespace
