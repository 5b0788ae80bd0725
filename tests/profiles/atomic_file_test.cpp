#include "fileio/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/temp_dir.h"

namespace {
using orvanta::AtomicFile;
using orvanta::WriteOutcome;

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class AtomicFileTest : public testing::Test {
 protected:
  testutil::TempDir dir;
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
    AtomicFile file(target);
    ASSERT_TRUE(file.IsOpen());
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
    file.Write("replacement");
  }  // never committed
  EXPECT_EQ(testutil::ReadAll(target), "kept");
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);
}

TEST_F(AtomicFileTest, MissingDirectoryIsReportedAsNotCreated) {
  std::error_code error;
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
}  // namespace
