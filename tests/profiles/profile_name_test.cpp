#include "profiles/profile_name.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using orvanta::ProfileNameProblem;

struct NameCase {
  const char* label;
  std::string name;  // Windows-1251
  ProfileNameProblem problem;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ProfileNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, AreCheckedBeforeAnythingIsWritten) {
  EXPECT_EQ(orvanta::CheckProfileName(GetParam().name), GetParam().problem);
  const auto path = orvanta::ProfileFilePath("/data", GetParam().name);
  EXPECT_EQ(path.has_value(), GetParam().problem == ProfileNameProblem::kNone);
  if (path) {
    EXPECT_EQ(path->parent_path(), "/data") << "a name never leads outside the directory";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileNames,
    testing::Values(NameCase{"Plain", "Truck 12", ProfileNameProblem::kNone},
                    NameCase{"Cyrillic", "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea", ProfileNameProblem::kNone},
                    NameCase{"ControllerEntry", "---", ProfileNameProblem::kReserved},
                    NameCase{"Empty", "", ProfileNameProblem::kEmpty},
                    NameCase{"Spaces", "   ", ProfileNameProblem::kEmpty},
                    NameCase{"NoBreakSpaces", "\xa0 \xa0", ProfileNameProblem::kEmpty},
                    NameCase{"SpacesInside", "Truck  12", ProfileNameProblem::kNone},
                    NameCase{"Dot", ".", ProfileNameProblem::kDotName},
                    NameCase{"DotDot", "..", ProfileNameProblem::kDotName},
                    NameCase{"Traversal", "../etc/passwd", ProfileNameProblem::kSeparator},
                    NameCase{"Backslash", "a\\b", ProfileNameProblem::kSeparator},
                    NameCase{"Nul", std::string("a\0b", 3), ProfileNameProblem::kControl},
                    NameCase{"LineBreak", "a\r\nCOM=5", ProfileNameProblem::kControl},
                    NameCase{"SettingsKey", "COM=5", ProfileNameProblem::kEquals},
                    NameCase{"UndefinedByte", "a\x98", ProfileNameProblem::kNoFileName},
                    NameCase{"TooLong", std::string(200, '\xe6'), ProfileNameProblem::kTooLong},
                    NameCase{"LongestAscii", std::string(251, 'a'), ProfileNameProblem::kNone},
                    NameCase{"DotsInside", "a..b", ProfileNameProblem::kNone}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// On Windows these names open a device instead of a file; the check itself is
// the same on every system.
TEST(ProfileNames, WindowsDeviceNamesAreKnown) {
  for (const char* device : {"CON", "con", "Nul", "PRN", "AUX", "COM1", "com9", "LPT3", "CON.backup", "NUL ", "aux.1"})
    EXPECT_TRUE(orvanta::IsWindowsDeviceName(device)) << device;
  for (const char* name : {"CONSOLE", "COM0", "COM10", "LPT", "xCON", "Truck COM1", "", ".CON", "Контроллер"})
    EXPECT_FALSE(orvanta::IsWindowsDeviceName(name)) << name;
}

TEST(ProfileNameTexts, ExplainEveryRefusal) {
  EXPECT_EQ(orvanta::ProfileNameProblemText(ProfileNameProblem::kReserved), "Введено неверное имя!");
  for (auto problem : {ProfileNameProblem::kEmpty, ProfileNameProblem::kDotName, ProfileNameProblem::kSeparator,
                       ProfileNameProblem::kControl, ProfileNameProblem::kEquals, ProfileNameProblem::kNoFileName,
                       ProfileNameProblem::kTooLong}) {
    const std::string text = orvanta::ProfileNameProblemText(problem);
    EXPECT_EQ(text.rfind("Введено неверное имя!\r\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Введено неверное имя!\r\n").size());
  }
}

TEST(ProfileFileNames, OnlyLowerCaseOvpFilesWithValidNamesAreProfiles) {
  EXPECT_EQ(orvanta::ProfileNameOfFile("Truck.ovp"), "Truck");
  EXPECT_EQ(orvanta::ProfileNameOfFile("Грузовик.ovp"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  EXPECT_EQ(orvanta::ProfileNameOfFile("a.ovp.ovp"), "a.ovp");
  for (const char* notProfile : {"Truck.OVP", "Truck.Ovp", "Truck.ovp~", ".ovp", "   .ovp", "---.ovp", "ovp",
                                 "汽车.ovp", "bad\xff.ovp", "a=b.ovp"})
    EXPECT_FALSE(orvanta::ProfileNameOfFile(notProfile)) << notProfile;
}

TEST(ProfileNames, AreTrimmedOfTheSpacesAroundThem) {
  EXPECT_EQ(orvanta::TrimProfileName("  Truck 12 "), "Truck 12");
  EXPECT_EQ(orvanta::TrimProfileName("\xa0\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea\xa0"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  EXPECT_EQ(orvanta::TrimProfileName(" \xa0 "), "");
  EXPECT_EQ(orvanta::TrimProfileName("a\tb"), "a\tb");
}

TEST(ProfileFileNames, FileNamesAreUtf8) {
  EXPECT_EQ(orvanta::ProfileFilePath("/d", "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea")->filename(), "Грузовик.ovp");
  EXPECT_EQ(orvanta::ProfileNameFromUtf8("Грузовик"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  EXPECT_FALSE(orvanta::ProfileNameFromUtf8("汽车"));
  EXPECT_EQ(orvanta::ProfileNameToUtf8("\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea"), "Грузовик");
  EXPECT_EQ(orvanta::ProfileNameToUtf8("a\x98"), "a?");
}
}  // namespace
