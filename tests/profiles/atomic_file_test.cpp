/*
 * Checks that a file is replaced as a whole or not at all, and which permissions the result has.
 * Each test works in its own temporary directory and looks at three things: the outcome returned,
 * the content of the target, and the number of directory entries, which shows up a leftover
 * temporary file. Failures are provoked with a file size limit or a missing directory. The later
 * tests read the mode bits back with stat, for atomic writes, saved profiles and files truncated
 * in place.
 */
#include "fileio/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/temp_dir.h"
#include "profiles/profile_file.h"

using namespace orvanta;

namespace {
using orvanta::AtomicFile;
using orvanta::WriteOutcome;

// The span only points into the string. A temporary passed here lives until the end of the full
// expression, which covers the write call it is used in.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class AtomicFileTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  // Initialised from dir, so it has to be declared after it.
  std::filesystem::path target = dir / "file.bin";
};

TEST_F(AtomicFileTest, CreatesAndReplacesWholeFiles) {
  EXPECT_EQ(orvanta::WriteFileAtomically(target, Bytes("first version")), WriteOutcome::kWritten);
  EXPECT_EQ(testutil::ReadAll(target), "first version");
  EXPECT_EQ(orvanta::WriteFileAtomically(target, Bytes("2nd")), WriteOutcome::kWritten);
  EXPECT_EQ(testutil::ReadAll(target), "2nd");
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u) << "no temporary file may stay behind";
}

TEST_F(AtomicFileTest, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  testutil::WriteAll(target, "old content");
  const std::string big(100000, 'x');
  std::error_code error;
  {
    // The limit applies inside this block only. The 100000 bytes exceed 4096, so the write fails
    // part of the way through, which must surface as file_too_large.
    testutil::FileSizeLimit limit(4096);
    EXPECT_EQ(orvanta::WriteFileAtomically(target, Bytes(big), &error), WriteOutcome::kWriteFailed);
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(testutil::ReadAll(target), "old content");
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);
}

TEST_F(AtomicFileTest, FailedFirstWriteLeavesNoFileThatLooksComplete) {
  {
    testutil::FileSizeLimit limit(10);
    // The inner block ends the life of the AtomicFile before the directory is counted, so its
    // cleanup has already run by then.
    AtomicFile file(target);
    ASSERT_TRUE(file.IsOpen());
    // Ten bytes fit the limit exactly. The next write goes over it, and from then on the object
    // stays failed: even one byte is refused, and so is Commit.
    EXPECT_TRUE(file.Write("0123456789"));
    EXPECT_FALSE(file.Write("more"));
    EXPECT_FALSE(file.Write("x")) << "a failed file takes nothing more";
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(testutil::CountEntries(dir.path()), 0u);
}

TEST_F(AtomicFileTest, AbandonedWriteChangesNothing) {
  testutil::WriteAll(target, "kept");
  {
    AtomicFile file(target);
    // Leaving the block without Commit drops the new content; the target is not touched before a
    // commit.
    file.Write("replacement");
  }  // never committed
  EXPECT_EQ(testutil::ReadAll(target), "kept");
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);
}

TEST_F(AtomicFileTest, MissingDirectoryIsReportedAsNotCreated) {
  std::error_code error;
  // The write fails before any file exists, so the outcome differs from kWriteFailed, and the
  // system's reason is passed on through error.
  EXPECT_EQ(orvanta::WriteFileAtomically(dir / "no/such/dir/file", Bytes("x"), &error), WriteOutcome::kNotCreated);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissions) {
  testutil::WriteAll(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(orvanta::WriteFileAtomically(target, Bytes("new")), WriteOutcome::kWritten);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Unlike the 0777 mask used above, this one keeps the set-ID and sticky bits, so an unexpected one
// would show. If stat fails, the test is marked as failed and the mode comes back as 0 from the
// cleared struct.
unsigned ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A file that may hold a secret is its owner's alone, whatever the umask and
// whatever the file it replaces let others do.
TEST_F(AtomicFileTest, OwnerOnlyFilesAreTheOwnersAloneNewOrReplaced) {
  const mode_t saved = ::umask(0);  // a plain create would give 0666
  // Zero stands for no earlier file; the other two are modes of a file that is about to be
  // replaced.
  for (const unsigned before : {0u, 0644u, 0666u}) {
    SCOPED_TRACE(before);
    if (before) {
      testutil::WriteAll(target, "old");
      ::chmod(target.c_str(), before);
    } else {
      std::filesystem::remove(target);
    }
    ASSERT_EQ(orvanta::WriteFileAtomically(target, Bytes("secret"), nullptr, orvanta::platform::FileAccess::kOwnerOnly),
              WriteOutcome::kWritten);
    EXPECT_EQ(ModeOf(target), 0600u);
  }
  ::umask(saved);
}

TEST_F(AtomicFileTest, ASavedProfileIsTheOwnersAlone) {
  // With this umask a plain create would give 0644, so a result of 0600 has to come from the
  // profile writer itself.
  const mode_t saved = ::umask(022);
  const auto profile = dir / "Грузовик.ovp";
  testutil::WriteAll(profile, std::string(sizeof(DeviceConfig), '\0'));
  ::chmod(profile.c_str(), 0644);  // written by an earlier version
  ASSERT_EQ(orvanta::WriteProfileFile(profile, DeviceConfig{}), WriteOutcome::kWritten);
  EXPECT_EQ(ModeOf(profile), 0600u);
  ASSERT_EQ(orvanta::WriteProfileFile(dir / "new.ovp", DeviceConfig{}), WriteOutcome::kWritten);
  EXPECT_EQ(ModeOf(dir / "new.ovp"), 0600u);
  ::umask(saved);
}

TEST_F(AtomicFileTest, ATruncatedOwnerOnlyOutputLosesTheOthersAccess) {
  testutil::WriteAll(target, "earlier trace");
  ::chmod(target.c_str(), 0644);
  orvanta::platform::NativeFile file;
  int error = 0;
  // This path opens the existing file itself instead of replacing it, so the old mode would
  // survive if it were not changed explicitly.
  ASSERT_TRUE(file.CreateOrTruncate(target, orvanta::platform::FileAccess::kOwnerOnly, &error)) << error;
  file.Close();
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(testutil::ReadAll(target), "");
  // A device named as the output is written to, never changed.
  const unsigned nullMode = ModeOf("/dev/null");
  ASSERT_TRUE(file.CreateOrTruncate("/dev/null", orvanta::platform::FileAccess::kOwnerOnly, &error)) << error;
  file.Close();
  EXPECT_EQ(ModeOf("/dev/null"), nullMode);
}
}  // namespace
