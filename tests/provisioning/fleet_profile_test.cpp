// The fleet profile as a run loads it before the first unit: a profile the
// pages cannot hold or a blank name is refused with the reason, and the
// name the journal keeps has no spaces around it.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "production_line.h"
#include "provisioning/run_inputs.h"

using namespace orvanta;

namespace {

using namespace orvanta::provisioning;

class FleetProfileFile : public testing::Test {
 protected:
  testutil::TempDir dir;

  std::filesystem::path Saved(const std::string& name, const DeviceConfig& config = testutil::FleetConfig()) {
    EXPECT_EQ(WriteProfileFile(dir / name, config), WriteOutcome::kWritten);
    return dir / name;
  }
};

TEST_F(FleetProfileFile, RandomBytesAreRefusedWithTheFieldsOutOfRange) {
  testutil::WriteAll(dir / "random.ovp", testutil::RandomProfileBytes());
  std::string reason;
  std::vector<FieldOutOfRange> outside;
  EXPECT_FALSE(LoadFleetProfile(dir / "random.ovp", &reason, &outside));
  ASSERT_FALSE(outside.empty());
  EXPECT_EQ(reason.rfind("профиль содержит значения, которых нет на страницах настройки:\n", 0), 0u) << reason;
  // Every field is named in the reason, one a line.
  for (const FieldOutOfRange& field : outside) EXPECT_NE(reason.find("\n" + field.name + ": "), std::string::npos);
  EXPECT_NE(reason.find("\nhwMode.navSystem: 3 (0-2)"), std::string::npos) << reason;
}

TEST_F(FleetProfileFile, ABlankNameIsRefusedAndSpacesAroundANameAreDropped) {
  std::string reason;
  EXPECT_FALSE(LoadFleetProfile(Saved("   .ovp"), &reason));
  EXPECT_EQ(reason, "у профиля нет имени");
  const std::optional<FleetProfile> profile = LoadFleetProfile(Saved("  fleet 7 .ovp"), &reason);
  ASSERT_TRUE(profile) << reason;
  EXPECT_EQ(profile->name, "fleet 7");
  EXPECT_EQ(profile->checksum.size(), 32u);
}

}  // namespace
