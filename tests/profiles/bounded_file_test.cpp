// The one reader of user-named and data-directory files: regular files only,
// within a bound, never blocking on a FIFO or reading a device forever.
#include "fileio/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/temp_dir.h"
#include "profiles/profile_file.h"

using namespace orvanta;

namespace {
using orvanta::FileReadError;
using orvanta::FileReadStatus;
using orvanta::ReadBoundedFile;

class BoundedFile : public testing::Test {
 protected:
  testutil::TempDir dir;
};

// Runs one reader over paths of different kinds. In each refused case the caller's string must
// stay as it was, and a description must exist exactly when the status is not ok.
TEST_F(BoundedFile, RefusesWhatIsNoBoundedRegularFile) {
  testutil::WriteAll(dir / "ten", "0123456789");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    uint64_t bound;
    FileReadError error;
  };
  // The bound is inclusive: the ten-byte file passes with 10 and is too large with 9. A path that
  // goes through a regular file, such as ten/below, counts as missing, just like a name that
  // doesn't exist.
  const Case cases[] = {
      {dir / "ten", 10, FileReadError::kNone},
      {dir / "ten", 9, FileReadError::kTooLarge},
      {dir / "missing", 10, FileReadError::kMissing},
      {dir / "ten" / "below", 10, FileReadError::kMissing},
      {dir.path(), 10, FileReadError::kNotRegular},
      {dir / "fifo", 10, FileReadError::kNotRegular},  // no writer: would block a plain open
      {"/dev/zero", 10, FileReadError::kNotRegular},   // endless
      {"/dev/null", 10, FileReadError::kNotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // A recognisable starting value shows whether a failed read has written to the output.
    std::string content = "unchanged";
    const FileReadStatus status = ReadBoundedFile(c.path, c.bound, &content);
    EXPECT_EQ(status.error, c.error);
    EXPECT_EQ(content, c.error == FileReadError::kNone ? "0123456789" : "unchanged");
    EXPECT_EQ(orvanta::DescribeFileReadError(status).empty(), status.ok());
  }
}

TEST_F(BoundedFile, ReasonsReadInTheUsersTerms) {
  // The second member is the bound that was exceeded, and it appears in the text as the number of
  // bytes.
  EXPECT_EQ(orvanta::DescribeFileReadError({FileReadError::kTooLarge, 131072, 0}),
            "файл больше 131072 байт: слишком велик для файла этого вида");
  EXPECT_EQ(orvanta::DescribeFileReadError({FileReadError::kMissing, 1, 0}), "файл не найден");
}

TEST_F(BoundedFile, ChunksStopWhenTheReaderHasEnough) {
  testutil::WriteAll(dir / "big", std::string(100000, 'x'));
  size_t seen = 0;
  // Returning false ends the read early, and that still counts as success. Seeing more than 0 but
  // fewer than 100000 bytes proves that the file arrives in pieces and that reading stopped after
  // the callback's refusal.
  const FileReadStatus status = ReadBoundedFile(dir / "big", 100000, [&](std::string_view chunk) {
    seen += chunk.size();
    return false;
  });
  EXPECT_TRUE(status.ok());
  EXPECT_GT(seen, 0u);
  EXPECT_LT(seen, 100000u);
}

// The profile reader follows the same rule and says why a file is no profile.
TEST_F(BoundedFile, ProfileReaderSaysWhy) {
  testutil::WriteAll(dir / "short.ovp", "ten bytes!");
  DeviceConfig record{};
  std::string reason;
  EXPECT_FALSE(orvanta::ReadProfileFile(dir / "short.ovp", &record, &reason));
  // The reason names both the size found and the size needed, so a wrong file can be told from a
  // damaged path.
  EXPECT_EQ(reason, "не файл профиля: в нём 10 байт, а не 164");
  // A device is refused for its kind before its size matters, so the reason is the general one for
  // files that are not regular.
  EXPECT_FALSE(orvanta::ReadProfileFile("/dev/zero", &record, &reason));
  EXPECT_EQ(reason, "это не обычный файл (папка, канал или устройство)");
}

}  // namespace
