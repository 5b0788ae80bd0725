// Reading "provider.ini": CR-ended lines, a header and two value lines per
// entry, the built-in entry when the file gives none.
#include "common/case_name.h"
#include "config/provider_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "common/temp_dir.h"

using namespace orvanta;

namespace {

// The name is UTF-8 here, whatever encoding the file uses, because it is compared with what the
// parser returns.
ProviderInfo Entry(std::string name, std::string ip, int port) { return {std::move(name), std::move(ip), port}; }

// An empty expected list means that the parser itself found nothing. ParseProviders does not add
// the built-in entry; LoadProviderFile does that.
struct ProviderCase {
  const char* what;
  std::string content;
  std::vector<ProviderInfo> expected;
};
void PrintTo(const ProviderCase& c, std::ostream* os) { *os << c.what; }

class ProviderFile : public ::testing::TestWithParam<ProviderCase> {};

TEST_P(ProviderFile, Parses) {
  const ProviderCase& c = GetParam();
  EXPECT_EQ(ParseProviders(c.content), c.expected) << c.what;
}

// Declared above the case list because one case takes its port from here.
const ProviderInfo kBuiltIn = BuiltInProvider();

INSTANTIATE_TEST_SUITE_P(
    Files, ProviderFile,
    ::testing::Values(
        ProviderCase{"one entry, CR LF lines", "[PROVIDER=A]\r\nIP=10.0.0.1\r\nPORT=5000\r\n",
                     {Entry("A", "10.0.0.1", 5000)}},
        ProviderCase{"no final CR: the last line is never read", "[PROVIDER=A]\r\nIP=10.0.0.1\r\nPORT=5000", {}},
        ProviderCase{"a second header restarts the entry", "[PROVIDER=A]\r[PROVIDER=B]\rIP=1.2.3.4\rPORT=7\r",
                     {Entry("B", "1.2.3.4", 7)}},
        ProviderCase{"lower-case keys are ignored", "[PROVIDER=A]\rip=1.1.1.1\rIP=2.2.2.2\rPORT=9\r",
                     {Entry("A", "2.2.2.2", 9)}},
        ProviderCase{"two IP lines complete an entry with the built-in port",
                     "[PROVIDER=A]\rIP=1.1.1.1\rIP=2.2.2.2\r", {Entry("A", "2.2.2.2", kBuiltIn.port)}},
        ProviderCase{"values before a header are ignored", "IP=1.1.1.1\rPORT=1\r", {}},
        ProviderCase{"a port without digits reads 0; entries in file order",
                     "[PROVIDER=A]\rPORT=x\rIP=h\r[PROVIDER=B]\rIP=3.3.3.3\rPORT= 42z\r",
                     {Entry("A", "h", 0), Entry("B", "3.3.3.3", 42)}},
        ProviderCase{"a header needs its closing bracket", "[PROVIDER=A\rIP=1.1.1.1\rPORT=1\r", {}},
        ProviderCase{"Windows-1251 names", "[PROVIDER=\xCC\xD2\xD1]\rIP=1.1.1.1\rPORT=1\r",
                     {Entry("МТС", "1.1.1.1", 1)}}),
    testutil::ByCaseName());

// One path goes through three states: no file, a header without values, a complete entry. Each
// stream is a temporary that closes at the end of its statement, so the text is on disk before the
// next load.
TEST(ProviderFileReading, MissingOrEmptyFileGivesTheBuiltInEntry) {
  testutil::TempDir dir;
  EXPECT_EQ(LoadProviderFile(dir.path() / "provider.ini"), std::vector<ProviderInfo>{kBuiltIn});
  std::ofstream(dir.path() / "provider.ini", std::ios::binary) << "garbage\r\n[PROVIDER=A]\r\n";
  EXPECT_EQ(LoadProviderFile(dir.path() / "provider.ini"), std::vector<ProviderInfo>{kBuiltIn});
  std::ofstream(dir.path() / "provider.ini", std::ios::binary) << "[PROVIDER=A]\r\nIP=10.0.0.1\r\nPORT=5000\r\n";
  EXPECT_EQ(LoadProviderFile(dir.path() / "provider.ini"), std::vector<ProviderInfo>{Entry("A", "10.0.0.1", 5000)});
}

// A blocking open of a FIFO for reading waits for a writer, and none comes here. A loader that
// opened it that way would hang the test instead of failing it.
TEST(ProviderFileReading, FifoIsNotWaitedOn) {
  testutil::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "provider.ini").c_str(), 0600), 0);
  EXPECT_EQ(LoadProviderFile(dir.path() / "provider.ini"), std::vector<ProviderInfo>{kBuiltIn});
}

// Without its bracket the line is no header, so the IP and PORT lines after it belong to no entry
// and are ignored too.
TEST(ProviderFileReading, HostileLinesAreCut) {
  const std::string huge = "[PROVIDER=" + std::string(100000, 'x') + "]\rIP=1.1.1.1\rPORT=1\r";
  EXPECT_TRUE(ParseProviders(huge).empty()) << "a cut header has lost its bracket";
}

}  // namespace
