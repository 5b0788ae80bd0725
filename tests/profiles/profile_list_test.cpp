/*
 * Runs the profile list against a real temporary directory and checks both what it holds in memory
 * and what lands on the disk. A test writes record files first and then opens the list, since
 * loading happens at construction. Changes made with Add and SetRecord stay in memory until
 * SaveAll, while Delete removes the file at once. What the list tells the user arrives through a
 * callback and is collected for the assertions. The last test calls ReadProfileFile directly,
 * without a list.
 */
#include "profiles/profile_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <utility>
#include <vector>

#include "common/temp_dir.h"
#include "config/text_fields.h"
#include "profiles/profile_file.h"

using namespace orvanta;

namespace {

DeviceConfig RecordWithPort(uint16_t port) {
  DeviceConfig record = ProfileList::DefaultConfiguration();
  record.serverPort = port;
  return record;
}

// The raw memory of the record, used as the expected content of a profile file, so that
// comparisons cover the whole record and not just the port.
std::string Bytes(const DeviceConfig& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ProfileListTest : public testing::Test {
 protected:
  void WriteProfile(const std::string& fileName, const DeviceConfig& record) {
    testutil::WriteAll(dir / fileName, Bytes(record));
  }
  // The callback holds this, so a list returned here must not outlive the fixture; the tests keep
  // it in a local variable.
  ProfileList Open() {
    return ProfileList(dir.path(), [this](orvanta::MessageIcon icon, const std::string& text) {
      messages.emplace_back(icon, text);
    });
  }

  testutil::TempDir dir;
  std::vector<std::pair<orvanta::MessageIcon, std::string>> messages;
};

TEST_F(ProfileListTest, LoadsOnlyExactProfileFilesInNameOrder) {
  WriteProfile("b.ovp", RecordWithPort(2));
  WriteProfile("a.ovp", RecordWithPort(1));
  WriteProfile("Caps.OVP", RecordWithPort(3));
  WriteProfile("---.ovp", RecordWithPort(4));
  // One byte too long and one byte too short, 165 and 163 bytes against the 164 of a record: the
  // size must match exactly, and neither file is cut or filled up.
  testutil::WriteAll(dir / "long.ovp", Bytes(RecordWithPort(5)) + "x");
  testutil::WriteAll(dir / "short.ovp", Bytes(RecordWithPort(6)).substr(1));
  std::filesystem::create_directory(dir / "folder.ovp");
  WriteProfile("Грузовик.ovp", RecordWithPort(7));

  const ProfileList list = Open();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.NameAt(0), "a");
  EXPECT_EQ(list.NameAt(1), "b");
  // The file name on the disk is UTF-8; the list gives the same name in Windows-1251, one byte a
  // letter.
  EXPECT_EQ(list.NameAt(2), "\xc3\xf0\xf3\xe7\xee\xe2\xe8\xea");
  EXPECT_EQ(list.RecordAt(0).serverPort, 1);
  EXPECT_EQ(list.RecordAt(2).serverPort, 7);
  EXPECT_EQ(list.NameAt(3), "");
  EXPECT_EQ(list.NameAt(-1), "");
}

TEST_F(ProfileListTest, FileIsTheRecordByteForByte) {
  DeviceConfig record = RecordWithPort(0x1234);
  record.serverIp = 0xC0A80001;
  ProfileList list = Open();
  ASSERT_TRUE(list.Add("x", record));
  ASSERT_TRUE(list.SaveAll());
  const std::string bytes = testutil::ReadAll(dir / "x.ovp");
  ASSERT_EQ(bytes.size(), 164u);
  EXPECT_EQ(bytes, Bytes(record));
  // The address 0xC0A80001 fills bytes 0 to 3 lowest byte first, 01 00 a8 c0, and the port 0x1234
  // follows as 34 12. The length 6 is passed because the second byte is zero and would otherwise
  // end the string.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x01\x00\xa8\xc0\x34\x12", 6)) << "little-endian numbers";
}

TEST_F(ProfileListTest, SavingUnderAnExistingNameKeepsItsPlace) {
  WriteProfile("a.ovp", RecordWithPort(1));
  WriteProfile("b.ovp", RecordWithPort(2));
  ProfileList list = Open();
  // The save flow: Find; SetName and SetRecord when found, else Add; SaveAll.
  const int found = list.Find("a");
  ASSERT_EQ(found, 0);
  // Replacing the record by index writes over a.ovp instead of adding a file, so the list reread
  // from the disk holds three profiles: a with port 10, b and c.
  list.SetRecord(found, RecordWithPort(10));
  ASSERT_TRUE(list.Add("c", RecordWithPort(3)));
  ASSERT_TRUE(list.SaveAll());
  const ProfileList reread = Open();
  ASSERT_EQ(reread.Count(), 3);
  EXPECT_EQ(reread.RecordAt(0).serverPort, 10);
  EXPECT_EQ(reread.NameAt(2), "c");
  EXPECT_EQ(list.Find("A"), -1) << "names compare exactly";
}

TEST_F(ProfileListTest, RefusedNamesChangeNothing) {
  ProfileList list = Open();
  EXPECT_FALSE(list.Add("../escape", RecordWithPort(1)));
  EXPECT_FALSE(list.Add("---", RecordWithPort(1)));
  ASSERT_TRUE(list.Add("ok", RecordWithPort(1)));
  EXPECT_FALSE(list.SetName(0, "a/b"));
  // The name is fine but the index is not: the list holds one profile, so 1 is past its end.
  EXPECT_FALSE(list.SetName(1, "fine"));
  EXPECT_EQ(list.NameAt(0), "ok");
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.ovp"));
}

// The field next is the index to show after the deletion: the same one when a later profile moves
// up into it, the new last one when the tail was deleted, and -1 when nothing is left or the index
// was out of range. With 3 profiles, deleting 1 gives 1, and so does deleting 2.
struct DeleteCase {
  const char* label;
  int profiles;
  int deleted;
  int next;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.label; }

class ProfileDelete : public ProfileListTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(ProfileDelete, ReturnsTheIndexToShowNext) {
  for (int i = 0; i < GetParam().profiles; ++i) WriteProfile("p" + std::to_string(i) + ".ovp", RecordWithPort(uint16_t(i)));
  ProfileList list = Open();
  EXPECT_EQ(list.Delete(GetParam().deleted), GetParam().next);
  const bool removed = GetParam().deleted >= 0 && GetParam().deleted < GetParam().profiles;
  EXPECT_EQ(list.Count(), GetParam().profiles - (removed ? 1 : 0));
  // No SaveAll comes before this: the file has to be gone as soon as Delete returns.
  EXPECT_EQ(int(testutil::CountEntries(dir.path())), list.Count());
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileDelete,
                         testing::Values(DeleteCase{"Middle", 3, 1, 1}, DeleteCase{"Last", 3, 2, 1},
                                         DeleteCase{"Only", 1, 0, -1}, DeleteCase{"OutOfRange", 2, 2, -1},
                                         DeleteCase{"Negative", 2, -1, -1}, DeleteCase{"Empty", 0, 0, -1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(ProfileListTest, DeletingTheOnlyProfileLeavesTheDefaults) {
  WriteProfile("only.ovp", RecordWithPort(99));
  ProfileList list = Open();
  EXPECT_EQ(list.FirstOrDefault().serverPort, 99);
  EXPECT_EQ(list.Delete(0), -1);
  const DeviceConfig defaults = list.FirstOrDefault();
  EXPECT_EQ(Bytes(defaults), Bytes(ProfileList::DefaultConfiguration()));
  EXPECT_EQ(FormatServerIp(defaults), "127.0.0.1");
  EXPECT_EQ(FormatPhone(defaults, PhoneField::SmsCenter), "") << "phone numbers start absent";
}

TEST_F(ProfileListTest, FailedDeletionKeepsTheProfileAndSaysWhy) {
  WriteProfile("a.ovp", RecordWithPort(1));
  ProfileList list = Open();
  // Replace the file by a non-empty directory of the same name: unlink fails.
  std::filesystem::remove(dir / "a.ovp");
  std::filesystem::create_directories(dir / "a.ovp" / "inner");
  // The index comes back unchanged because the profile is still there to be shown, unlike the -1
  // for an index out of range.
  EXPECT_EQ(list.Delete(0), 0);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, orvanta::MessageIcon::kNone);
  EXPECT_EQ(messages[0].second, "Не удалось удалить профиль.\r\nФайл: " + (dir / "a.ovp").string() +
                                    "\r\nОшибка: " + std::to_string(EISDIR));
}

TEST_F(ProfileListTest, AFileAlreadyGoneCountsAsDeleted) {
  WriteProfile("a.ovp", RecordWithPort(1));
  WriteProfile("b.ovp", RecordWithPort(2));
  ProfileList list = Open();
  std::filesystem::remove(dir / "a.ovp");
  // The file is missing, which is the state a deletion wants, so the entry is dropped without a
  // message and b moves up to index 0.
  EXPECT_EQ(list.Delete(0), 0);
  EXPECT_EQ(list.NameAt(0), "b");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProfileListTest, FullDiskNeverLosesTheSavedProfile) {
  WriteProfile("a.ovp", RecordWithPort(1));
  ProfileList list = Open();
  list.SetRecord(0, RecordWithPort(2));
  {
    // The limit lasts for this block only, so the checks after it run without it. A record needs
    // 164 bytes, so its write cannot be completed.
    testutil::FileSizeLimit limit(100);  // less than one profile
    EXPECT_FALSE(list.SaveAll());
  }
  EXPECT_EQ(testutil::ReadAll(dir / "a.ovp"), Bytes(RecordWithPort(1))) << "the previous file is intact";
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u) << "no cut-off temporary file stays";
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, orvanta::MessageIcon::kError);
  // A file over the size limit is told in the same words as a full disk; DescribeFileWriteError
  // maps EFBIG and ENOSPC to one text.
  EXPECT_EQ(messages[0].second, "Не удалось записать информациюю о профиле в файл!\r\nФайл: " + (dir / "a.ovp").string() +
                                    "\r\nОшибка: на диске не хватает места");
  EXPECT_EQ(list.RecordAt(0).serverPort, 2) << "the list in memory keeps the new state";
}

// A data folder that cannot be written (the tests run as root, so a file
// stands in the way instead of a read-only folder): the message names the
// file and the cause, the list in memory keeps every profile.
TEST_F(ProfileListTest, UnwritableFolderIsToldWithThePathAndLosesNothing) {
  testutil::WriteAll(dir / "file", "x");
  struct Case {
    const char* label;
    std::filesystem::path folder;
    const char* cause;
  };
  for (const Case& c : {Case{"missing", dir / "gone", "папка не найдена"},
                        Case{"a file in its place", dir / "file", "на месте папки в пути стоит файл"},
                        Case{"under a file", dir / "file" / "profiles", "на месте папки в пути стоит файл"}}) {
    SCOPED_TRACE(c.label);
    messages.clear();
    ProfileList list(c.folder, [this](orvanta::MessageIcon icon, const std::string& text) {
      messages.emplace_back(icon, text);
    });
    // Add succeeds although the folder is unusable, as it changes the memory only. Two profiles
    // are needed to see that SaveAll gives up after the first failure.
    ASSERT_TRUE(list.Add("a", RecordWithPort(1)));
    ASSERT_TRUE(list.Add("b", RecordWithPort(2)));
    EXPECT_FALSE(list.SaveAll());
    ASSERT_EQ(messages.size(), 1u) << "stops at the first profile";
    EXPECT_EQ(messages[0].second, "Ну удалось открыть файл для записи профиля!\r\nФайл: " + (c.folder / "a.ovp").string() +
                                      "\r\nОшибка: " + c.cause);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.RecordAt(1).serverPort, 2);
  }
  EXPECT_EQ(testutil::ReadAll(dir / "file"), "x");
}

// Files whose names the rule refuses are left on the disk, out of the list,
// and said why; the good ones load as ever.
TEST_F(ProfileListTest, SkipsAndReportsFilesWhoseNamesBreakTheRule) {
  WriteProfile("a.ovp", RecordWithPort(1));
  WriteProfile("Truck: 12.ovp", RecordWithPort(2));
  WriteProfile("con.ovp", RecordWithPort(3));
  WriteProfile("Truck..ovp", RecordWithPort(4));
  WriteProfile("notes.txt", RecordWithPort(5));  // no profile file at all: not told
  const ProfileList list = Open();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.NameAt(0), "a");
  ASSERT_EQ(list.Skipped().size(), 3u);
  // The order follows the byte values: capital T comes before small c, and the dot (0x2E) before
  // the colon (0x3A).
  EXPECT_EQ(list.Skipped()[0].fileName, "Truck..ovp");
  EXPECT_EQ(list.Skipped()[1].fileName, "Truck: 12.ovp");
  EXPECT_EQ(list.Skipped()[1].reason,
            "Имя профиля не может содержать символ \":\": Windows не допускает его в именах файлов.");
  EXPECT_EQ(list.Skipped()[2].fileName, "con.ovp");
  EXPECT_TRUE(messages.empty()) << "the caller tells, when it suits";
  const std::string text = SkippedProfilesText(list.Skipped());
  EXPECT_NE(text.find("\r\nTruck: 12.ovp: Имя профиля не может содержать символ \":\""), std::string::npos) << text;
  EXPECT_NE(text.find("\r\ncon.ovp: Имя \"con\" Windows отводит устройству"), std::string::npos) << text;
  for (const char* kept : {"Truck: 12.ovp", "con.ovp", "Truck..ovp"})
    EXPECT_EQ(testutil::ReadAll(dir / kept).size(), sizeof(DeviceConfig)) << kept << " is left as it was";
  EXPECT_EQ(SkippedProfilesText({}), "");
}

TEST(ProfileFile, RefusesAnythingButARegularFileOf164Bytes) {
  testutil::TempDir dir;
  DeviceConfig record{};
  EXPECT_FALSE(orvanta::ReadProfileFile(dir / "missing.ovp", &record));
  EXPECT_FALSE(orvanta::ReadProfileFile(dir.path(), &record));
  ::mkfifo((dir / "fifo.ovp").c_str(), 0600);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here.
  EXPECT_FALSE(orvanta::ReadProfileFile(dir / "fifo.ovp", &record)) << "must not block on a pipe";
  // With every byte 0x5a the port reads 0x5a5a whatever the byte order. The filler is accepted as
  // a record, since the kind of file and its length are what count.
  testutil::WriteAll(dir / "ok.ovp", std::string(164, '\x5a'));
  ASSERT_TRUE(orvanta::ReadProfileFile(dir / "ok.ovp", &record));
  EXPECT_EQ(record.serverPort, 0x5a5a);
}
}  // namespace
