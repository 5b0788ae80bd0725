// --trace: the command line writes every exchange as a line of the exchange
// log while it runs, to a file of its owner's alone or to stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cli_fixture.h"

using namespace orvanta;

namespace {
using testutil::CliResult;

using CliTrace = CliOnSimulator;

const std::regex kLine(
    R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (\d+) (answered|timeout|corrupt|auth-failed|refused|sent) )"
    R"(codes=[0-9,-]+ names=[a-z0-9,-]+ attempt=(\d) sent=\d+ received=\d+ ms=\d+ port=(.+))");

struct TraceLine {
  int sequence;
  std::string result;
  int attempt;
};

// Every line in the format, numbered from 1, on the controller's port.
std::vector<TraceLine> ParseTrace(const std::string& text, const std::string& port) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << line;
    if (m.empty()) continue;
    lines.push_back({std::stoi(m[1]), m[2], std::stoi(m[3])});
    EXPECT_EQ(lines.back().sequence, int(lines.size())) << line;
    EXPECT_EQ(m[4], port) << line;
  }
  return lines;
}

// A line that loses every third request: the trace shows the lost exchanges
// and their repeats; the file is its owner's alone; the option works before
// and after the subcommand.
TEST_F(CliTrace, EveryExchangeOfACommandIsALine) {
  orvanta::sim::Options options;
  options.silentEvery = 3;
  Start(options);
  const std::string trace = File("trace.txt");
  testutil::WriteAll(trace, "an earlier trace\n");
  ::chmod(trace.c_str(), 0644);
  const CliResult o = Run({"--trace", trace, "reports", "--last", "300", "--out", File("r.csv"), "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = ParseTrace(testutil::ReadAll(trace), host->DevicePath());
  ASSERT_GE(lines.size(), 5u);
  int timeouts = 0, repeats = 0;
  for (const TraceLine& line : lines) {
    timeouts += line.result == "timeout";
    repeats += line.attempt > 1;
  }
  EXPECT_GT(timeouts, 0);
  EXPECT_EQ(repeats, timeouts);  // each lost exchange was answered on its repeat
  struct stat info {};
  ASSERT_EQ(::stat(trace.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const CliResult after = Run({"status", "--trace", "-"});
  ASSERT_EQ(after.status, 0) << after.err;
  const auto stderrLines = ParseTrace(after.err, host->DevicePath());
  ASSERT_EQ(stderrLines.size(), 1u);
  EXPECT_EQ(stderrLines[0].result, "answered");
}

TEST_F(CliTrace, AFailedAuthorizationIsTracedWithoutThePassword) {
  orvanta::sim::Options options;
  options.password = "Hq4$zRt";
  Start(options);
  const std::string trace = File("trace.txt");
  EXPECT_EQ(Run({"--trace", trace, "status"}, {"ORVANTA_PASSWORD=Wr0ngPw"}).status, 3);
  EXPECT_EQ(Run({"--trace", File("good.txt"), "identify"}, {"ORVANTA_PASSWORD=Hq4$zRt"}).status, 0);
  const auto lines = ParseTrace(testutil::ReadAll(trace), host->DevicePath());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].result, "auth-failed");
  for (const std::string& file : {trace, File("good.txt")})
    for (const char* secret : {"Hq4$zRt", "Wr0ngPw"})
      EXPECT_EQ(testutil::ReadAll(file).find(secret), std::string::npos) << file;
}

TEST_F(CliTrace, ATraceThatCannotBeWrittenIsAUsageError) {
  Start();
  const CliResult o = Run({"--trace", File("no/such/dir/trace.txt"), "status"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--trace"), std::string::npos) << o.err;
}

}  // namespace
