/*
 * Checks the rules for profile names from three sides: a name as such, a name typed into the
 * dialog and the name of a file on the disk. Inside the program a name is Windows-1251, while
 * typed text and file names are UTF-8, so the tests cover the conversion both ways along with the
 * refusals. A refusal is described by a ProfileNameProblem, and the what field beside it carries
 * the character or device at fault for the message texts.
 */
#include "profiles/profile_name.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using orvanta::ProfileNameProblem;

// The name is a std::string and not a C string so that a zero byte inside it survives; the Nul
// case gives its length, 3, for this reason. The label becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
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
  // ProfileFilePath does the check itself: it gives a path exactly when CheckProfileName finds no
  // problem, so a caller cannot get a path for a refused name.
  EXPECT_EQ(path.has_value(), GetParam().problem == ProfileNameProblem::kNone);
  if (path) {
    EXPECT_EQ(path->parent_path(), "/data") << "a name never leads outside the directory";
  }
}

// Where several rules fit, a row also fixes which one wins: three spaces are kEmpty and not a
// trailing space, a lone dot is kDotName and not a trailing dot, and a line break counts before
// the equals sign behind it. The length is that of the UTF-8 file name with its extension: 251
// letters a and .ovp make 255 bytes and pass, while 200 Cyrillic letters take 400 bytes and are
// kTooLong.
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
                    NameCase{"DotsInside", "a..b", ProfileNameProblem::kNone},
                    // Names Windows cannot hold as file names, refused on every system:
                    // profiles move between PCs.
                    NameCase{"Colon", "Truck: 12", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"Question", "a?", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"Star", "*", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"Quote", "\"Ford\"", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"Angles", "<a>", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"Bar", "a|b", ProfileNameProblem::kWindowsCharacter},
                    NameCase{"TrailingDot", "Truck.", ProfileNameProblem::kTrailingDotOrSpace},
                    NameCase{"TrailingSpaceUntrimmed", "Truck ", ProfileNameProblem::kTrailingDotOrSpace},
                    NameCase{"LeadingDot", ".Truck", ProfileNameProblem::kNone},
                    NameCase{"Console", "CON", ProfileNameProblem::kDeviceName},
                    NameCase{"NullLowerCase", "nul", ProfileNameProblem::kDeviceName},
                    NameCase{"PortWithExtension", "Com3.backup", ProfileNameProblem::kDeviceName},
                    NameCase{"PrinterWithExtension", "LPT1.txt", ProfileNameProblem::kDeviceName},
                    NameCase{"AuxWithSpace", "aux .1", ProfileNameProblem::kDeviceName},
                    NameCase{"NoDevice", "CONSOLE", ProfileNameProblem::kNone},
                    NameCase{"PortTen", "COM10", ProfileNameProblem::kNone}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// On Windows these names open a device instead of a file; the check itself is
// the same on every system.
TEST(ProfileNames, WindowsDeviceNamesAreKnown) {
  // Case does not matter, and only the part before the first dot counts, without the spaces at its
  // end: NUL with a space is NUL, CON.backup is CON.
  for (const char* device : {"CON", "con", "Nul", "PRN", "AUX", "COM1", "com9", "LPT3", "CON.backup", "NUL ", "aux.1"})
    EXPECT_TRUE(orvanta::IsWindowsDeviceName(device)) << device;
  // A port needs a single digit from 1 to 9, and the device must be the whole part before the dot.
  // In .CON that part is empty, so the name is allowed.
  for (const char* name : {"CONSOLE", "COM0", "COM10", "LPT", "xCON", "Truck COM1", "", ".CON", "Контроллер"})
    EXPECT_FALSE(orvanta::IsWindowsDeviceName(name)) << name;
}

TEST(ProfileNameTexts, ExplainEveryRefusal) {
  // kReserved has the heading alone and no reason, which is why the loop below leaves it out.
  EXPECT_EQ(orvanta::ProfileNameProblemText({ProfileNameProblem::kReserved, {}}), "Введено неверное имя!");
  EXPECT_EQ(orvanta::ProfileNameProblemText({}), "");
  for (auto problem : {ProfileNameProblem::kEmpty, ProfileNameProblem::kDotName, ProfileNameProblem::kSeparator,
                       ProfileNameProblem::kControl, ProfileNameProblem::kEquals, ProfileNameProblem::kWindowsCharacter,
                       ProfileNameProblem::kTrailingDotOrSpace, ProfileNameProblem::kDeviceName,
                       ProfileNameProblem::kNoFileName, ProfileNameProblem::kTooLong}) {
    const std::string text = orvanta::ProfileNameProblemText({problem, "x"});
    EXPECT_EQ(text.rfind("Введено неверное имя!\r\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Введено неверное имя!\r\n").size());
  }
}

// The message names what is wrong: the character, or the device name as typed.
TEST(ProfileNameTexts, NameTheCharacterOrTheDevice) {
  EXPECT_EQ(orvanta::ProfileNameProblemText(orvanta::ExamineProfileName("Truck: 12")),
            "Введено неверное имя!\r\nИмя профиля не может содержать символ \":\": Windows не допускает его в именах "
            "файлов.");
  EXPECT_EQ(orvanta::ProfileNameProblemText(orvanta::ExamineProfileName("con.txt")),
            "Введено неверное имя!\r\nИмя \"con\" Windows отводит устройству: профиль с таким именем не сохранить в "
            "файл.");
  // ProfileNameReason gives the explanation without the heading line, the form in which the
  // profile list reports a skipped file.
  EXPECT_EQ(orvanta::ProfileNameReason(orvanta::ExamineProfileName("Truck.")),
            "Имя профиля не может кончаться точкой или пробелом: Windows отбрасывает их из имени файла.");
}

// What the name dialog does with the text typed: trimmed, in Windows-1251,
// and a character without a Windows-1251 form named.
TEST(ProfileNames, TypedNamesAreTrimmedConvertedAndExamined) {
  std::string name;
  EXPECT_EQ(orvanta::ExamineTypedProfileName("  Грузовик 7 ", &name).problem, ProfileNameProblem::kNone);
  EXPECT_EQ(name, "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea 7");
  std::string untouched = "kept";
  const orvanta::ProfileNameCheck chinese = orvanta::ExamineTypedProfileName("Грузовик 汽车", &untouched);
  EXPECT_EQ(chinese.problem, ProfileNameProblem::kNoFileName);
  EXPECT_EQ(chinese.what, "汽");
  EXPECT_EQ(untouched, "kept") << "a refused name is not handed out";
  EXPECT_EQ(orvanta::ProfileNameReason(chinese), "Имя профиля не может содержать символ \"汽\": его нет в кодировке Windows-1251.");
  // Trimming comes first, so the spaces neither hide the device name nor count as trailing ones; a
  // dot at the end is not trimmed and is refused.
  EXPECT_EQ(orvanta::ExamineTypedProfileName(" PRN ", &untouched).problem, ProfileNameProblem::kDeviceName);
  EXPECT_EQ(orvanta::ExamineTypedProfileName("a.", &untouched).problem, ProfileNameProblem::kTrailingDotOrSpace);
}

TEST(ProfileFileNames, OnlyLowerCaseOvpFilesWithValidNamesAreProfiles) {
  EXPECT_EQ(orvanta::ProfileNameOfFile("Truck.ovp"), "Truck");
  EXPECT_EQ(orvanta::ProfileNameOfFile("Грузовик.ovp"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  // One extension is taken off, so a name may itself end in .ovp.
  EXPECT_EQ(orvanta::ProfileNameOfFile("a.ovp.ovp"), "a.ovp");
  // File names are not trimmed as typed ones are, so a space before the extension is refused;
  // trimmed, the name would stand for a different file. The entries .ovp and ovp fail too, one
  // having nothing before the extension and the other no dot.
  for (const char* notProfile : {"Truck.OVP", "Truck.Ovp", "Truck.ovp~", ".ovp", "   .ovp", "---.ovp", "ovp",
                                 "汽车.ovp", "bad\xff.ovp", "a=b.ovp", "con.ovp", "COM1.ovp", "a:b.ovp", "a..ovp",
                                 "a .ovp"})
    EXPECT_FALSE(orvanta::ProfileNameOfFile(notProfile)) << notProfile;
}

// A file the list leaves out says why, naming the character; bytes that are
// no UTF-8 show as the replacement character.
TEST(ProfileFileNames, RefusedFileNamesSayWhy) {
  std::string name;
  const orvanta::ProfileNameCheck colon = orvanta::ExamineProfileFileName("a:b.ovp", &name);
  EXPECT_EQ(colon.problem, ProfileNameProblem::kWindowsCharacter);
  EXPECT_EQ(colon.what, ":");
  EXPECT_EQ(orvanta::ExamineProfileFileName("Nul.ovp", &name).what, "Nul");
  const orvanta::ProfileNameCheck bad = orvanta::ExamineProfileFileName("bad\xff.ovp", &name);
  EXPECT_EQ(bad.problem, ProfileNameProblem::kNoFileName);
  EXPECT_EQ(bad.what, "\xEF\xBF\xBD");
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(orvanta::HasProfileExtension("x.ovp"));
  EXPECT_FALSE(orvanta::HasProfileExtension("x.OVP"));
}

TEST(ProfileNames, AreTrimmedOfTheSpacesAroundThem) {
  EXPECT_EQ(orvanta::TrimProfileName("  Truck 12 "), "Truck 12");
  // 0xa0 is the no-break space of Windows-1251 and is trimmed like an ordinary one.
  EXPECT_EQ(orvanta::TrimProfileName("\xa0\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea\xa0"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  EXPECT_EQ(orvanta::TrimProfileName(" \xa0 "), "");
  EXPECT_EQ(orvanta::TrimProfileName("a\tb"), "a\tb");
}

TEST(ProfileFileNames, FileNamesAreUtf8) {
  EXPECT_EQ(orvanta::ProfileFilePath("/d", "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea")->filename(), "Грузовик.ovp");
  EXPECT_EQ(orvanta::ProfileNameFromUtf8("Грузовик"), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  // The two directions treat what they cannot convert differently: towards Windows-1251 there is
  // no result at all, while towards UTF-8 a question mark takes the place of the undefined byte
  // 0x98, so that result does not lead back to the original name.
  EXPECT_FALSE(orvanta::ProfileNameFromUtf8("汽车"));
  EXPECT_EQ(orvanta::ProfileNameToUtf8("\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea"), "Грузовик");
  EXPECT_EQ(orvanta::ProfileNameToUtf8("a\x98"), "a?");
}
}  // namespace
