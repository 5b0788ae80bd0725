/*
 * Checks which folder the program picks for its data and how that folder is created. The choice
 * takes all it depends on in one DataDirectoryInputs, so a single table of cases drives both
 * ChooseDataDirectory and KeepsDataBesideProgram. The remaining tests work on the real
 * environment, umask and a temporary folder; the first two belong to the whole process, so each
 * test undoes its change at the end.
 */
#include "paths/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/temp_dir.h"

using namespace orvanta;

namespace {
using orvanta::DataDirectoryInputs;
using orvanta::PortableRule;

struct DirCase {
  const char* name;
  // The cases fill this in order: override, data home, home, program folder, whether that folder
  // is writable, the portable rule and the portable marker. Cases that stop after the writable
  // flag rely on the defaults of the last two.
  DataDirectoryInputs inputs;
  // Empty when neither an override, a usable data home nor a home is known.
  std::filesystem::path expected;
};
void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class DataDirectoryChoice : public testing::TestWithParam<DirCase> {};

TEST_P(DataDirectoryChoice, PicksTheRightPlace) {
  EXPECT_EQ(orvanta::ChooseDataDirectory(GetParam().inputs), GetParam().expected);
}

// The override comes first, then the program's own folder if the rule allows it, then an absolute
// data home, then .local/share under the home. A relative data home such as "data" is passed over
// in favour of the home.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryChoice,
    testing::Values(
        DirCase{"OverrideWins", {"/tmp/o", "/x", "/home/u", "/opt/app", true}, "/tmp/o"},
        DirCase{"PortableInstall", {{}, "/x", "/home/u", "/home/u/ov", true}, "/home/u/ov"},
        DirCase{"InstalledUsesXdg", {{}, "/home/u/data", "/home/u", "/usr/bin", false}, "/home/u/data/orvanta-setup"},
        DirCase{"RelativeXdgIgnored", {{}, "data", "/home/u", "/usr/bin", false}, "/home/u/.local/share/orvanta-setup"},
        DirCase{"HomeFallback", {{}, {}, "/home/u", "/usr/bin", false}, "/home/u/.local/share/orvanta-setup"},
        DirCase{"NothingKnown", {{}, {}, {}, "/usr/bin", false}, ""},
        // Windows: the application-data folder stands where XDG_DATA_HOME does,
        // and only a copy marked portable keeps its data in its own folder.
        DirCase{"InstalledInAWritableFolderUsesAppData",
                {{}, "/u/AppData/Roaming", {}, "/pf/Orvanta-Setup", true, PortableRule::kWhenMarked, false},
                "/u/AppData/Roaming/orvanta-setup"},
        DirCase{"MarkedPortableCopyKeepsItsDataBesideItself",
                {{}, "/u/AppData/Roaming", {}, "/usb/orvanta", true, PortableRule::kWhenMarked, true},
                "/usb/orvanta"},
        DirCase{"MarkedPortableCopyOnAReadOnlyFolderUsesAppData",
                {{}, "/u/AppData/Roaming", {}, "/cd/orvanta", false, PortableRule::kWhenMarked, true},
                "/u/AppData/Roaming/orvanta-setup"},
        DirCase{"OverrideWinsOverAPortableCopy",
                {"/tmp/o", "/u/AppData/Roaming", {}, "/usb/orvanta", true, PortableRule::kWhenMarked, true},
                "/tmp/o"},
        DirCase{"TheMarkerChangesNothingOnLinux",
                {{}, "/home/u/data", "/home/u", "/usr/bin", false, PortableRule::kWhenWritable, true},
                "/home/u/data/orvanta-setup"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The caller creates the data directory unless it is the program's own
// folder: the two must agree on which that is.
TEST_P(DataDirectoryChoice, KeepsDataBesideTheProgramExactlyWhenItChoosesItsFolder) {
  const DataDirectoryInputs& inputs = GetParam().inputs;
  // An override never counts as beside the program, whatever path it names.
  EXPECT_EQ(orvanta::KeepsDataBesideProgram(inputs),
            !inputs.orvantaHome && GetParam().expected == inputs.programDirectory);
}

TEST(DataDirectory, EnvironmentOverrideIsHonoured) {
  ::setenv("ORVANTA_HOME", "/tmp/orvanta-override", 1);
  EXPECT_EQ(orvanta::DataDirectory(), "/tmp/orvanta-override");
  ::unsetenv("ORVANTA_HOME");
}

unsigned ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  return info.st_mode & 07777;
}

// A new data directory is the user's alone, its missing parents are made as
// usual; an existing one keeps the mode its user gave it.
TEST(DataDirectory, ANewDataDirectoryIsTheUsersAlone) {
  testutil::TempDir dir;
  // A fixed umask makes the parents' mode predictable: 0777 without 022 is 0755, whoever runs the
  // tests.
  const mode_t saved = ::umask(022);
  const auto made = dir / ".local/share/orvanta-setup";
  EXPECT_TRUE(orvanta::CreateDataDirectory(made));
  // Just the last folder is closed to others; the parents made on the way keep the usual mode.
  EXPECT_EQ(ModeOf(made), 0700u);
  EXPECT_EQ(ModeOf(dir / ".local/share"), 0755u);

  const auto existing = dir / "shared";
  std::filesystem::create_directory(existing);
  ::chmod(existing.c_str(), 0755);
  EXPECT_TRUE(orvanta::CreateDataDirectory(existing));
  EXPECT_EQ(ModeOf(existing), 0755u);

  testutil::WriteAll(dir / "file", "x");
  // Creation fails where a file already has the name, where a file stands in place of a parent,
  // and for an empty path.
  EXPECT_FALSE(orvanta::CreateDataDirectory(dir / "file"));
  EXPECT_FALSE(orvanta::CreateDataDirectory(dir / "file/below"));
  EXPECT_FALSE(orvanta::CreateDataDirectory({}));
  ::umask(saved);
}

}  // namespace
