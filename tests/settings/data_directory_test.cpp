#include "paths/data_directory.h"

#include <gtest/gtest.h>

namespace {
using orvanta::DataDirectoryInputs;

struct DirCase {
  const char* name;
  DataDirectoryInputs inputs;
  std::filesystem::path expected;
};

class DataDirectoryChoice : public testing::TestWithParam<DirCase> {};

TEST_P(DataDirectoryChoice, PicksTheRightPlace) {
  EXPECT_EQ(orvanta::ChooseDataDirectory(GetParam().inputs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryChoice,
    testing::Values(
        DirCase{"OverrideWins", {"/tmp/o", "/x", "/home/u", "/opt/app", true}, "/tmp/o"},
        DirCase{"PortableInstall", {{}, "/x", "/home/u", "/home/u/ov", true}, "/home/u/ov"},
        DirCase{"InstalledUsesXdg", {{}, "/home/u/data", "/home/u", "/usr/bin", false}, "/home/u/data/orvanta-setup"},
        DirCase{"RelativeXdgIgnored", {{}, "data", "/home/u", "/usr/bin", false}, "/home/u/.local/share/orvanta-setup"},
        DirCase{"HomeFallback", {{}, {}, "/home/u", "/usr/bin", false}, "/home/u/.local/share/orvanta-setup"},
        DirCase{"NothingKnown", {{}, {}, {}, "/usr/bin", false}, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DataDirectory, EnvironmentOverrideIsHonoured) {
  ::setenv("ORVANTA_HOME", "/tmp/orvanta-override", 1);
  EXPECT_EQ(orvanta::DataDirectory(), "/tmp/orvanta-override");
  ::unsetenv("ORVANTA_HOME");
}
}  // namespace
