/*
 * Checks the program's settings as text and as a file on disk. FormatSettings writes key lines
 * ended by CR LF, and ApplySettingsText lays such lines over a settings object, calling hooks as
 * it meets them; many tests send a value through both. The SettingsFileTest cases add the folder:
 * orvanta.ini is read and written there, the last profile is looked up beside it, and failures
 * arrive as messages through a sink.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "common/temp_dir.h"
#include "profiles/profile_file.h"
#include "profiles/profile_name.h"

using namespace orvanta;

namespace {
using orvanta::ProgramSettings;
using orvanta::TimeOfDay;

// Parsing starts from default settings, so a key that the text lacks, or that the rules ignore,
// shows up as its default: port 1, time mode 2, an empty phone.
ProgramSettings Parse(const std::string& text) {
  ProgramSettings settings;
  orvanta::ApplySettingsText(text, settings);
  return settings;
}

TEST(SettingsFormat, WritesEveryLineInOrderWithCrLf) {
  ProgramSettings settings;
  settings.comPort = 3;
  settings.updFilePath = "/opt/ov/ov.prg";
  settings.lastPhone = "+79001234567";
  settings.stopGprsMode = false;
  settings.timeParam = -1;
  settings.timeBias = TimeOfDay{3, 5, 0};
  settings.lastProfile = "Truck";
  // The whole text is compared, so the order of the lines is part of the format. Times are padded
  // to two digits: 3, 5, 0 is written 03:05:00.
  EXPECT_EQ(orvanta::FormatSettings(settings),
            "COM=3\r\nUpdFilePath=/opt/ov/ov.prg\r\nLastPhone=+79001234567\r\nStopGPRSmode=0\r\n"
            "TimeParam=-1\r\nTimeBias=03:05:00\r\nLastProfile=Truck\r\n");
}

TEST(SettingsFormat, LeavesOutLastProfileAndMarksInvalidTime) {
  ProgramSettings settings;
  // An empty optional stands for an invalid time. Its line is still written, with words that do
  // not parse as a time, so the state survives the round trip; an unset last profile has no line
  // at all.
  settings.timeBias.reset();
  const std::string text = orvanta::FormatSettings(settings);
  EXPECT_EQ(text.find("LastProfile="), std::string::npos);
  EXPECT_NE(text.find("\r\nTimeBias=Invalid DateTime\r\n"), std::string::npos);
  EXPECT_FALSE(Parse(text).timeBias) << "an invalid time reads back as invalid";
}

TEST(SettingsFormat, DevicePathGoesOnItsOwnLineAfterCom) {
  ProgramSettings settings;
  // A name that is not of the COM form is kept as a path and leaves the port number at its default
  // of 1.
  orvanta::SetPortName(settings, "/dev/serial/by-id/usb-Orvanta_1234-if00");
  const std::string text = orvanta::FormatSettings(settings);
  // Finding the text at 0 while searching no further than 0 is a test for a prefix, so nothing may
  // stand before COM= or between these lines.
  EXPECT_EQ(text.rfind("COM=1\r\nPort=/dev/serial/by-id/usb-Orvanta_1234-if00\r\nUpdFilePath=", 0), 0u);
  const ProgramSettings back = Parse(text);
  EXPECT_EQ(orvanta::PortName(back), "/dev/serial/by-id/usb-Orvanta_1234-if00");
  EXPECT_EQ(back.comPort, 1);
}

// The report viewer's save folder is kept only once a report was saved; a
// reader that does not know the line skips it.
TEST(SettingsFormat, ReportFolderComesLastAndOnlyWhenKnown) {
  ProgramSettings settings;
  EXPECT_EQ(orvanta::FormatSettings(settings).find("ReportFolder="), std::string::npos);
  settings.reportFolder = "/home/technician/Отчеты";
  settings.lastProfile = "alpha";
  const std::string text = orvanta::FormatSettings(settings);
  EXPECT_NE(text.find("LastProfile=alpha\r\nReportFolder=/home/technician/Отчеты\r\n"), std::string::npos);
  // The folder holds Cyrillic letters in UTF-8, which must come back byte for byte.
  EXPECT_EQ(Parse(text).reportFolder, settings.reportFolder);
}

// The map's settings are written only where they differ from the defaults,
// and their keys count only at the start of a line: a tile address may carry
// any other key in its query, and an older key's value may hold a map key.
TEST(SettingsFormat, MapLinesRoundTripAndTakeOnlyTheirOwnLines) {
  ProgramSettings settings;
  // Defaults write no map line. Searching for "Tile" covers both the address and the attribution
  // key.
  EXPECT_EQ(orvanta::FormatSettings(settings).find("Tile"), std::string::npos);
  EXPECT_EQ(orvanta::FormatSettings(settings).find("OnlineMaps"), std::string::npos);

  // The query holds three keys of other settings. Were they looked for inside this line, the port
  // would no longer be read as the default that the checks below expect.
  settings.map.tileUrl = "https://tiles.example/{z}/{x}/{y}.png?Port=1&COM=2&TimeParam=3";
  settings.map.tileAttribution = "© Депо";
  settings.map.mapFile = "/maps/Область.mbtiles";
  settings.map.online = orvanta::maps::OnlineMapsAnswer::kOff;
  const std::string text = orvanta::FormatSettings(settings);
  EXPECT_NE(text.find("\r\nTileUrl=https://tiles.example/{z}/{x}/{y}.png?Port=1&COM=2&TimeParam=3\r\n"
                      "TileAttribution=© Депо\r\nMapFile=/maps/Область.mbtiles\r\nOnlineMaps=0\r\n"),
            std::string::npos);
  const ProgramSettings back = Parse(text);
  EXPECT_EQ(back.map, settings.map);
  EXPECT_EQ(back.comPort, settings.comPort) << "the address's COM= is no port";
  EXPECT_EQ(back.timeParam, settings.timeParam);
  EXPECT_TRUE(back.portPath.empty());

  // The text ends in CR because a last line without one is ignored.
  EXPECT_EQ(Parse("OnlineMaps=1\r").map.online, orvanta::maps::OnlineMapsAnswer::kOn);
  EXPECT_EQ(Parse("TileUrl=\r").map.tileUrl, "") << "an empty address turns online maps off";
  // Here the older key decides, since MapFile= does not stand at the start of the line; the rest
  // goes whole into the phone.
  const ProgramSettings legacy = Parse("LastPhone=MapFile=/x\r");
  EXPECT_EQ(legacy.lastPhone, "MapFile=/x");
  EXPECT_TRUE(legacy.map.mapFile.empty());
}

TEST(SettingsFormat, ComPortNamesKeepTheNumberForm) {
  ProgramSettings settings;
  orvanta::SetPortName(settings, "/dev/ttyUSB0");
  // Switching from a path to a COM name must clear the path, or the old device would still be
  // written on a Port= line.
  orvanta::SetPortName(settings, "COM12");
  EXPECT_EQ(settings.comPort, 12);
  EXPECT_TRUE(settings.portPath.empty());
  EXPECT_EQ(orvanta::FormatSettings(settings).find("Port="), std::string::npos);
  EXPECT_EQ(orvanta::PortName(Parse(orvanta::FormatSettings(settings))), "COM12");
}

TEST(SettingsFormat, AValueCannotInjectALine) {
  ProgramSettings settings;
  // The value is cut at its line break when written, so the reader sees the phone 123 and no
  // second line; the port stays 1.
  settings.lastPhone = "123\r\nCOM=9";
  EXPECT_EQ(Parse(orvanta::FormatSettings(settings)).comPort, 1);
  EXPECT_EQ(Parse(orvanta::FormatSettings(settings)).lastPhone, "123");
}

// A text and the three values expected after parsing it. A case that does not touch a value
// expects its default: 1, 2 or an empty phone.
struct LineCase {
  const char* name;
  std::string text;
  int comPort;
  int timeParam;
  std::string lastPhone;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SettingsLines : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsLines, FollowTheLineRules) {
  const ProgramSettings settings = Parse(GetParam().text);
  EXPECT_EQ(settings.comPort, GetParam().comPort);
  EXPECT_EQ(settings.timeParam, GetParam().timeParam);
  EXPECT_EQ(settings.lastPhone, GetParam().lastPhone);
}

// LastPhone= has ten characters, so in xxLastPhone=123 the value starts after "xxLastPhon" and
// reads "e=123". In LastPhone=COM=5 the key COM= is tried first and found; skipping four
// characters leaves "Phone=COM=5", which has no leading digit, so the port is 0. TimeParam=1
// followed by COM=7 after a bare LF goes the same way: "Param=1" follows the skipped four, the
// port is 0 and the time mode stays 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLines,
    testing::Values(
        LineCase{"Port12", "COM=12\r\n", 12, 2, ""},
        LineCase{"LettersGivePortZero", "COM=abc\r\n", 0, 2, ""},
        // Only digits at the start make a port number.
        LineCase{"BlankBeforeDigitsGivesPortZero", "COM= 12\r\n", 0, 2, ""},
        LineCase{"SignGivesPortZero", "COM=-3\r\n", 0, 2, ""},
        LineCase{"LastLineWithoutCrIgnored", "COM=4\r\nTimeParam=3", 4, 2, ""},
        LineCase{"BareCrEndsALine", "COM=5\rTimeParam=-3\r", 5, -3, ""},
        // LF alone does not end a line: the file is one line and its first
        // key decides; the value runs on over the dropped LF.
        LineCase{"LfOnlyIsOneLine", "TimeParam=1\nCOM=7\nLastPhone=5\r\n", 0, 2, ""},
        LineCase{"LfOnlyStartingWithCom", "COM=7\nTimeParam=1\r", 7, 2, ""},
        // A key found anywhere decides; its value is taken after as many
        // characters as the key has, counted from the line's start.
        LineCase{"KeyInsideLine", "xxLastPhone=123\r\n", 1, 2, "e=123"},
        LineCase{"EarlierKeyWins", "LastPhone=COM=5\r\n", 0, 2, ""},
        LineCase{"UnknownLinesIgnored", "; comment\r\nFoo=1\r\n\r\n", 1, 2, ""},
        LineCase{"HugeNumberSaturates", "COM=99999999999999999999\r\n", 2147483647, 2, ""},
        LineCase{"LaterLineWins", "COM=3\r\nCOM=4\r\n", 4, 2, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SettingsLines, HooksRunInFileOrder) {
  std::vector<std::string> calls;
  orvanta::SettingsHooks hooks;
  hooks.onStopGprsMode = [&](bool on) { calls.push_back(on ? "gprs1" : "gprs0"); };
  hooks.onUpdFilePath = [&](const std::string& path) { calls.push_back("upd " + path); };
  hooks.onLastProfile = [&](const std::string& name) { calls.push_back("profile " + name); };
  ProgramSettings settings;
  // The lines are not in the order FormatSettings writes them, and LastProfile comes twice: the
  // hooks follow the text and run for both, not once with the final value.
  orvanta::ApplySettingsText("LastProfile=A\r\nStopGPRSmode=0\r\nUpdFilePath=/x.prg\r\nLastProfile=B\r\n",
                             settings, hooks);
  EXPECT_EQ(calls, (std::vector<std::string>{"profile A", "gprs0", "upd /x.prg", "profile B"}));
}

TEST(TimeOfDayText, ParsesOnlyTheFixedForm) {
  // Hours may have one digit or two, as the next check shows; the limit is 23:59:59, and nothing
  // may follow the seconds.
  EXPECT_EQ(orvanta::ParseTimeOfDay("03:30:00"), (TimeOfDay{3, 30, 0}));
  EXPECT_EQ(orvanta::ParseTimeOfDay("0:00:00"), (TimeOfDay{0, 0, 0}));
  EXPECT_EQ(orvanta::ParseTimeOfDay("23:59:59"), (TimeOfDay{23, 59, 59}));
  for (const char* bad : {"24:00:00", "12:60:00", "1:2", "12:00:00 AM", "", "Invalid DateTime", "-1:00:00",
                          "123:00:00", "12.00.00"})
    EXPECT_FALSE(orvanta::ParseTimeOfDay(bad)) << bad;
  // A value out of range is written as invalid instead of rolling over to 01:00:00.
  EXPECT_EQ(orvanta::FormatTimeOfDay(TimeOfDay{25, 0, 0}), "Invalid DateTime");
}

// GoogleTest builds a new fixture for each test, so every one starts with its own folder and an
// empty message list.
class SettingsFileTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::vector<std::string> messages;
  // The sink keeps a pointer to the fixture and appends to its messages; the icon is ignored.
  // Tests that expect silence check that the list is empty.
  orvanta::MessageSink sink = [this](orvanta::MessageIcon, const std::string& text) { messages.push_back(text); };

  void WriteProfile(const std::string& name) {
    // A failed ASSERT leaves this helper alone, not the test that called it; the test is still
    // marked as failed.
    ASSERT_EQ(orvanta::WriteProfileFile(*orvanta::ProfileFilePath(dir.path(), name), DeviceConfig{}),
              orvanta::WriteOutcome::kWritten);
  }
};

// A last profile that no longer exists selects nothing, and the next write
// leaves its line out; one that exists is selected.
TEST_F(SettingsFileTest, LastProfileThatIsGoneSelectsNothing) {
  // Just this profile gets a file, so the loop runs once with a name that can be found and once
  // with one that cannot.
  WriteProfile("Truck");
  for (const char* name : {"Truck", "Gone"}) {
    SCOPED_TRACE(name);
    testutil::WriteAll(dir / "orvanta.ini", std::string("COM=2\r\nLastProfile=") + name + "\r\n");
    ProgramSettings settings;
    std::vector<std::string> selected;
    orvanta::SettingsHooks hooks;
    // The hook must stay silent for the missing profile, so nothing gets selected by a name
    // without a file.
    hooks.onLastProfile = [&](const std::string& profile) { selected.push_back(profile); };
    ASSERT_TRUE(orvanta::ReadSettingsFile(dir.path(), settings, hooks, sink));
    const bool exists = std::string(name) == "Truck";
    EXPECT_EQ(settings.lastProfile.has_value(), exists);
    EXPECT_EQ(selected.size(), exists ? 1u : 0u);
    // Formatting the settings just read shows what the next write would hold: the stale line is
    // gone without any further step.
    EXPECT_EQ(orvanta::FormatSettings(settings).find("LastProfile=") != std::string::npos, exists);
  }
}

// A settings file that is no regular file or is too large for one is a read
// error with its reason; a FIFO does not hold the start up.
TEST_F(SettingsFileTest, OnlyABoundedRegularFileIsRead) {
  const auto path = dir / "orvanta.ini";
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ProgramSettings settings;
  EXPECT_FALSE(orvanta::ReadSettingsFile(dir.path(), settings, {}, sink));
  // The FIFO has to go first: WriteAll on the same path would otherwise write into it, not make a
  // regular file.
  std::filesystem::remove(path);
  // The seven characters of the COM line push the file just past the limit. They form a valid
  // line, so the port still being 1 afterwards shows that no part of an oversized file was
  // applied.
  testutil::WriteAll(path, "COM=3\r\n" + std::string(orvanta::kMaxSettingsFileSize, ';'));
  EXPECT_FALSE(orvanta::ReadSettingsFile(dir.path(), settings, {}, sink));
  EXPECT_EQ(settings.comPort, 1);
  ASSERT_EQ(messages.size(), 2u);
  for (const std::string& message : messages)
    EXPECT_EQ(message.rfind("Произошла ошибка при чтении файла конфигурации c жесткого диска.\n", 0), 0u) << message;
  // Same opening sentence, different reasons: the first message names the file's kind, the second
  // the size limit.
  EXPECT_NE(messages[0].find("не обычный файл"), std::string::npos);
  EXPECT_NE(messages[1].find(std::to_string(orvanta::kMaxSettingsFileSize)), std::string::npos);
}

TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
  ProgramSettings settings;
  // Values other than the defaults go in, to show that a missing file resets the settings instead
  // of leaving them as they were.
  settings.comPort = 9;
  settings.timeBias.reset();
  // A missing file returns false like a read error but sends no message, so the result alone does
  // not tell the two apart.
  EXPECT_FALSE(orvanta::ReadSettingsFile(dir.path(), settings, {}, sink));
  EXPECT_EQ(settings.comPort, 1);
  // This default depends on the folder given to the read, so default-made settings alone would not
  // supply it.
  EXPECT_EQ(settings.updFilePath, (dir / "ov.prg").string());
  EXPECT_EQ(settings.timeParam, 2);
  EXPECT_EQ(settings.timeBias, TimeOfDay{});
  EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsFileTest, RoundTripsThroughTheDisk) {
  ProgramSettings written;
  written.comPort = 7;
  // These bytes are not valid UTF-8. They must pass through the file and the profile lookup
  // unchanged.
  written.lastProfile = "\xcf\xf0\xee\xf4\xe8\xeb\xfc";  // a Windows-1251 name
  written.timeBias = TimeOfDay{1, 2, 3};
  ASSERT_TRUE(orvanta::WriteSettingsFile(dir.path(), written, sink));
  // Without this file the read would find no such profile and clear lastProfile, and the
  // comparison below would fail.
  WriteProfile(*written.lastProfile);
  ProgramSettings read;
  ASSERT_TRUE(orvanta::ReadSettingsFile(dir.path(), read, {}, sink));
  EXPECT_EQ(read.comPort, 7);
  EXPECT_EQ(read.lastProfile, written.lastProfile);
  EXPECT_EQ(read.timeBias, written.timeBias);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsFileTest, FullDiskKeepsTheOldFileAndSaysSo) {
  ProgramSettings settings;
  ASSERT_TRUE(orvanta::WriteSettingsFile(dir.path(), settings, sink));
  const std::string before = testutil::ReadAll(dir / "orvanta.ini");
  // A path of 5000 characters takes the new text well beyond the 100 bytes allowed below, so the
  // write must fail partway.
  settings.updFilePath = std::string(5000, 'p');
  {
    // The limit lasts for this block alone, so the checks after it run without it.
    testutil::FileSizeLimit limit(100);
    EXPECT_FALSE(orvanta::WriteSettingsFile(dir.path(), settings, sink));
  }
  // The old contents must be whole, so a failed write may not have truncated or partly replaced
  // the file.
  EXPECT_EQ(testutil::ReadAll(dir / "orvanta.ini"), before);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.\n"
            "Файл: " + (dir / "orvanta.ini").string() + "\nОшибка: на диске не хватает места");
}

// A data folder that cannot be written (a file where the folder should be:
// the tests run as root) is told with the path, not passed over.
TEST_F(SettingsFileTest, UncreatableFileIsToldWithThePath) {
  testutil::WriteAll(dir / "file", "x");
  // A file used as a folder fails for root as well, whom permission bits would not stop.
  EXPECT_FALSE(orvanta::WriteSettingsFile(dir / "file", ProgramSettings{}, sink));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.\n"
            "Файл: " + (dir / "file" / "orvanta.ini").string() + "\nОшибка: на месте папки в пути стоит файл");
  EXPECT_EQ(testutil::ReadAll(dir / "file"), "x");
}
}  // namespace
