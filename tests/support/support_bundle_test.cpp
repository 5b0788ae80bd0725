// The support bundle's assembly from what was gathered: which files a
// partial gathering gives, what the README says, the profile without its
// secrets, and the ZIP file as written.
#include "support/support_bundle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "common/temp_dir.h"
#include "config/text_fields.h"
#include "exchange_log/exchange_text.h"
#include "support/zip_reader.h"

using namespace orvanta;

namespace {
using orvanta::ControllerFacts;
using orvanta::SupportBundle;
using orvanta::SupportData;

// Builds support bundles from hand-made data, with no CLI or controller involved. Gathered gives
// what is known without a controller; a test adds controller facts and notes to it as needed,
// constructs a SupportBundle and looks at Files(), or calls Write and reads the ZIP back. Removing
// the secrets from a profile is checked separately on a DeviceConfig.
SupportData Gathered() {
  SupportData data;
  data.program = "orvanta-cli 0.1\norvanta core 0.1";
  data.system = "Debian GNU/Linux 12 (bookworm); Linux 6.1.0 x86_64";
  data.createdAt = 1714550400;
  data.portCheck = {orvanta::doctor::Fine("Found port /dev/ttyUSB0."),
                    orvanta::doctor::Problem("ModemManager is running.", "Stop it.")};
  orvanta::ExchangeEntry entry;
  entry.sequence = 1;
  entry.mask = 0x80;
  entry.port = "/dev/ttyUSB0";
  data.exchanges = {entry};
  return data;
}

// Keeps the order of Files(), on which the numbered lookups in the next test depend.
std::vector<std::string> FileNames(const SupportBundle& bundle) {
  std::vector<std::string> names;
  for (const auto& file : bundle.Files()) names.push_back(file.name);
  return names;
}

// The controller answered the status request, then nothing more: its files
// are those of what was read, and the README says what is missing.
TEST(SupportBundle, APartialGatheringGivesTheFilesOfWhatWasRead) {
  SupportData data = Gathered();
  ControllerFacts controller;
  controller.port = "/dev/ttyUSB0";
  controller.controllerId = 7;
  controller.identityLine = "Controller \"Orvanta\", ID=7";
  // Only the status is set. The statistics stay empty and must appear in diagnostics.json as null,
  // and the configuration and report files are left out altogether.
  controller.status = ControllerStatus{};
  data.controller = controller;
  data.notes = {"The configuration could not be read.", "The reports could not be downloaded."};
  const SupportBundle bundle(data);
  EXPECT_EQ(FileNames(bundle), (std::vector<std::string>{"README.txt", "program.txt", "port-check.txt",
                                                          "exchange-log.txt", "controller.txt", "diagnostics.json"}));
  const std::string& readme = bundle.Files().front().content;
  EXPECT_NE(readme.find("  - The configuration could not be read.\n"), std::string::npos) << readme;
  EXPECT_NE(readme.find("  - The reports could not be downloaded.\n"), std::string::npos) << readme;
  // That sentence belongs to a bundle with no controller at all, not to one that stopped answering
  // halfway.
  EXPECT_EQ(readme.find("No controller data"), std::string::npos) << readme;
  EXPECT_NE(bundle.Files()[5].content.find("\"stats\": null"), std::string::npos);
  // Position 3 is exchange-log.txt in the list above, with one formatted line for the single
  // entry.
  EXPECT_EQ(bundle.Files()[3].content, orvanta::FormatExchangeLine(data.exchanges[0]) + "\n");
  EXPECT_NE(bundle.Files()[2].content.find("[!!] ModemManager is running.\n     Stop it."), std::string::npos);
}

TEST(SupportBundle, TheProfileKeepsEverythingButTheSecrets) {
  DeviceConfig config{};
  ASSERT_TRUE(SetSimPin(&config, "1234"));
  ASSERT_TRUE(SetText(&config, GprsTextField::Password, "internet"));
  ASSERT_TRUE(SetText(&config, GprsTextField::Apn, "apn.example"));
  // An ordinary setting beside the secrets, which has to survive.
  config.serverPort = 20100;
  const DeviceConfig kept = orvanta::WithoutSecrets(config);
  EXPECT_EQ(kept.simPin, kEmptyPin);
  EXPECT_EQ(GetText(kept, GprsTextField::Password), "");
  // Takes the original and replaces just the two secret fields with the cleaned ones. Comparing
  // all bytes then fails if any other setting was touched, without naming each one.
  DeviceConfig expected = config;
  std::memcpy(&expected.simPin, &kept.simPin, sizeof kept.simPin);
  std::memcpy(expected.password, kept.password, sizeof kept.password);
  EXPECT_EQ(std::memcmp(&expected, &kept, sizeof kept), 0);  // nothing else changed
}

TEST(SupportBundle, TheZipHoldsTheFilesAndIsTheOwnersAlone) {
  testutil::TempDir dir;
  const SupportBundle bundle(Gathered());
  const auto path = dir / "bundle.zip";
  ASSERT_EQ(bundle.Write(path), orvanta::WriteOutcome::kWritten);
  const auto entries = testutil::ReadZip(path);
  // Has to hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(entries.size(), bundle.Files().size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, bundle.Files()[i].name);
    EXPECT_EQ(entries[i].second, bundle.Files()[i].content);
  }
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The file may hold details of the user's system, so group and others get no access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  std::error_code error;
  // The directory does not exist, so the failure comes at creation and the system's reason is
  // passed on through `error`.
  EXPECT_EQ(bundle.Write(dir / "missing/bundle.zip", &error), orvanta::WriteOutcome::kNotCreated);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // The one entry is the bundle.zip written earlier; the failed attempt added neither a partial
  // file nor the directory.
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);  // nothing left behind
}

}  // namespace
