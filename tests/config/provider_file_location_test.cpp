// Which provider list is read: the user's in the data directory, else the
// one an installed program ships in ../share/orvanta-setup/, else the user's
// path (whose reading gives the built-in entry).
#include "common/case_name.h"
#include "config/provider_file_location.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "common/temp_dir.h"
#include "config/provider_list.h"

using namespace orvanta;
namespace fs = std::filesystem;

namespace {

TEST(ShippedProviderFile, LiesInShareBesideBin) {
  EXPECT_EQ(ShippedProviderFile("/usr/bin"), fs::path("/usr/share/orvanta-setup/provider.ini"));
  EXPECT_EQ(ShippedProviderFile("/opt/ov/bin/"), fs::path("/opt/ov/share/orvanta-setup/provider.ini"));
  EXPECT_EQ(ShippedProviderFile(""), fs::path());
}

enum class Entry { kNone, kFile, kDirectory, kFifo };

struct LocationCase {
  const char* what;
  Entry user;
  Entry shipped;
  bool shippedChosen;
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.what; }

// An installed layout: <prefix>/bin holds the program, <prefix>/share the
// shipped list, and the data directory is elsewhere.
class ProviderFileLocation : public ::testing::TestWithParam<LocationCase> {
 protected:
  void SetUp() override {
    fs::create_directories(programDirectory());
    fs::create_directories(shipped().parent_path());
    fs::create_directories(dataDirectory());
  }
  fs::path programDirectory() const { return dir_ / "prefix" / "bin"; }
  fs::path dataDirectory() const { return dir_ / "home" / "orvanta-setup"; }
  fs::path shipped() const { return dir_ / "prefix" / "share" / "orvanta-setup" / "provider.ini"; }
  fs::path user() const { return dataDirectory() / "provider.ini"; }

  static void Make(const fs::path& path, Entry entry) {
    switch (entry) {
      case Entry::kNone: break;
      case Entry::kFile: std::ofstream(path, std::ios::binary) << "[PROVIDER=A]\r\nIP=10.0.0.1\r\nPORT=5000\r\n"; break;
      case Entry::kDirectory: fs::create_directory(path); break;
      case Entry::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    }
  }

  testutil::TempDir dir_;
};

TEST_P(ProviderFileLocation, Chooses) {
  const LocationCase& c = GetParam();
  Make(user(), c.user);
  Make(shipped(), c.shipped);
  EXPECT_EQ(ProviderFileToRead(dataDirectory(), programDirectory()), c.shippedChosen ? shipped().lexically_normal() : user())
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProviderFileLocation,
    ::testing::Values(LocationCase{"the user's file wins", Entry::kFile, Entry::kFile, false},
                      LocationCase{"no user's file: the shipped one", Entry::kNone, Entry::kFile, true},
                      LocationCase{"neither: the user's path", Entry::kNone, Entry::kNone, false},
                      LocationCase{"a directory named provider.ini is no user's file", Entry::kDirectory,
                                   Entry::kFile, true},
                      LocationCase{"an unreadable kind of user's file is still the user's choice", Entry::kFifo,
                                   Entry::kFile, false},
                      LocationCase{"a shipped directory is not offered", Entry::kNone, Entry::kDirectory, false}),
    testutil::ByCaseName());

TEST(ProviderFileLocationOfAPortableProgram, NoShareDirectoryMeansTheDataDirectory) {
  testutil::TempDir dir;
  EXPECT_EQ(ProviderFileToRead(dir.path(), dir.path()), dir.path() / "provider.ini");
  EXPECT_EQ(ProviderFileToRead(dir.path(), fs::path()), dir.path() / "provider.ini");
}

// The list the package installs must parse to several complete entries; the
// reader wants CR-ended lines and Windows-1251 names, which an editor saving
// LF or UTF-8 would silently break.
TEST(ShippedProviderList, GivesSeveralEntries) {
  const fs::path file = fs::path(ORVANTA_SOURCE_DIR) / "packaging" / "provider.ini";
  const std::vector<ProviderInfo> providers = LoadProviderFile(file);
  ASSERT_GE(providers.size(), 3u);
  for (const ProviderInfo& provider : providers) {
    EXPECT_FALSE(provider.name.empty());
    EXPECT_FALSE(provider.ip.empty()) << provider.name;
    EXPECT_GT(provider.port, 0) << provider.name;
    EXPECT_LE(provider.port, 65535) << provider.name;
  }
  EXPECT_EQ(providers.front().name, "Открытый сервер мониторинга");
}

}  // namespace
