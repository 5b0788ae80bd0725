// The command line program as a user runs it: output, exit status and the
// one-line error message.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "config/defaults.h"
#include "config/text_fields.h"
#include "profiles/profile_list.h"

namespace {
using testutil::CliResult;
using testutil::RunCli;

class CliTest : public testing::Test {
 protected:
  void ExpectUsageError(const CliResult& result) {
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.empty());
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  }
  std::filesystem::path WriteProfile(const std::string& name) {
    OVDRV_DevCfg_t record = CProfileList::DefaultConfiguration();
    SetServerIp(&record, "192.168.0.1");
    SetPhone(&record, OVDRV_PhoneField::SmsNumber1, "79001234567");
    SetText(&record, OVDRV_TextField::Login, "line\nbreak\x1b[2J");
    SetText(&record, OVDRV_TextField::Password, "s3cret");
    const auto path = dir / name;
    testutil::WriteAll(path, std::string(reinterpret_cast<const char*>(&record), sizeof record));
    return path;
  }

  testutil::TempDir dir;
};

TEST_F(CliTest, ShowConfigPrintsEveryFieldWithSecretsHidden) {
  const auto path = WriteProfile("Truck.ovp");
  const CliResult result = RunCli({"show-config", path.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* line : {"serverIp: 192.168.0.1\n", "smsNumber1: 79001234567\n", "password: set\n",
                           "simPin: set\n", "login: \"line\\nbreak\\u001b[2J\"\n", "hwMode.navSystem: ",
                           "log.analog.2.filter: ", "sms2.events.edges.IN5.falling: "})
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  EXPECT_EQ(result.out.find("s3cret"), std::string::npos);
}

TEST_F(CliTest, ShowConfigJsonParsesAndCanShowSecrets) {
  const auto path = WriteProfile("Truck.ovp");
  const CliResult result = RunCli({"show-config", "--json", "--show-secrets", path.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["serverIp"], "192.168.0.1");
  EXPECT_EQ(json["password"], "s3cret");
  EXPECT_EQ(json["simPin"], OVDRV_ConfigDefaults_t{}.simPin);
  EXPECT_EQ(json["hwMode"]["inputMode"].size(), 5u);
}

TEST_F(CliTest, ProfilesListsWhatTheProgramWouldOffer) {
  WriteProfile("b.ovp");
  WriteProfile("Грузовик.ovp");
  WriteProfile("a.ovp");
  testutil::WriteAll(dir / "c.ovp", "short");
  const CliResult listed = RunCli({"profiles", "--dir", dir.path().string()});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "a\nb\nГрузовик\n");
  EXPECT_EQ(RunCli({"profiles"}, {"ORVANTA_HOME=" + dir.path().string()}).out, listed.out);
}

TEST_F(CliTest, CalibrationShowsTablesAndPoints) {
  testutil::WriteAll(dir / "Calibrate.ini", "[KMRobj=0031-0]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0031-2]\r\n");
  const CliResult result = RunCli({"calibration", "--file", (dir / "Calibrate.ini").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Table 31 sensor 1 (ДУЖ №1): 2 points\n  10 = 5.0 l\n  20 = 15.0 l\n"
            "Table 31 sensor 3 (ДУЖ №3): 0 points\n");
  const CliResult json = RunCli({"calibration", "--json", "--all"}, {"ORVANTA_HOME=" + dir.path().string()});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto tables = nlohmann::json::parse(json.out);
  EXPECT_EQ(tables[0]["values"][255], 250.0);
  EXPECT_EQ(tables[1]["values"][7], 7.0);
}

TEST_F(CliTest, BadInputGivesStatus2AndOneLine) {
  testutil::WriteAll(dir / "long.ovp", std::string(165, 'x'));
  testutil::WriteAll(dir / "bad.ini", "[KMRobj=0031-0]\r\n0010=5.0\r\ngarbage\r\n");
  ExpectUsageError(RunCli({"show-config", (dir / "long.ovp").string()}));
  ExpectUsageError(RunCli({"show-config", (dir / "missing.ovp").string()}));
  ExpectUsageError(RunCli({"calibration", "--file", (dir / "bad.ini").string()}));
  ExpectUsageError(RunCli({"calibration", "--file", (dir / "missing.ini").string()}));
  ExpectUsageError(RunCli({"profiles", "--dir", (dir / "missing").string()}));
  ExpectUsageError(RunCli({}));
  ExpectUsageError(RunCli({"no-such-command"}));
  ExpectUsageError(RunCli({"profiles", "--bogus"}));
  EXPECT_EQ(RunCli({"--help"}).status, 0);
}
}  // namespace
