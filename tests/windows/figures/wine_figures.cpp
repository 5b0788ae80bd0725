// windows_figures: the figures of the Windows program under Wine, printed
// for scripts/bench-windows.sh (a benchmark, never a test; nothing here
// fails on a time):
//  - a full memory (29123 reports) downloaded through the report viewer on
//    a line paced to 57600 baud, over the Linux program's download of the
//    same reports on the same line (window_over_linux), over the line's own
//    time for the bytes the controller sent (window_over_line), and the
//    command-line tool's download under Wine likewise;
//  - from the start of orvanta-setup.exe (the deployment folder's) to its
//    window on screen, five starts;
//  - the longest stall of the GUI thread over 20 read/write cycles with the
//    poll running.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "reports/report_download.h"
#include "session/controller_session.h"
#include "sim/controller.h"
#include "windows/window_checks_fixture.h"

namespace wine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kBaud = 57600;
// A full memory but the write pointer's own slot, which a start index
// cannot name without doubt.
constexpr int kMemory = 29123;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

uint64_t BytesSent(orvanta::sim::PtyHost& host) {
  return host.Inspect([](const orvanta::sim::Controller& c) { return c.Count().bytesOut; });
}

// The line's own time for `bytes`: ten bits a character.
double LineSeconds(uint64_t bytes) { return double(bytes) * 10.0 / kBaud; }

// Whether a viewable top-level window named `title` is on `display`.
bool WindowViewable(const std::string& display, const std::string& title) {
  const std::string command = "xwininfo -display " + display + " -name '" + title + "' 2>/dev/null";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text.find("IsViewable") != std::string::npos;
}

class WindowFigures : public WindowChecksTest {};

TEST_F(WindowFigures, FullMemoryDownloadThroughTheWindow) {
  orvanta::sim::Options options = QuietController();
  options.baud = kBaud;
  orvanta::sim::PtyHost& host = StartController(options, ControllerPort::kCom7);

  // The Linux program's download, as its command-line tool makes it.
  double linux = 0;
  uint64_t linuxBytes = 0;
  {
    orvanta::ControllerSession session;
    ASSERT_TRUE(session.Open(host.DevicePath()));
    size_t received = 0;
    orvanta::ReportDownloadSink sink;
    sink.onBlock = [&](const orvanta::ReportPoint*, size_t n) { received += n; };
    sink.onClear = [&] { received = 0; };
    orvanta::ReportDownload download(session, sink);
    const uint64_t before = BytesSent(host);
    const auto start = Clock::now();
    ASSERT_TRUE(download.DownloadReports(kMemory));
    linux = Seconds(Clock::now() - start);
    linuxBytes = BytesSent(host) - before;
    EXPECT_EQ(received, size_t(kMemory));
  }

  WindowCheck check(Build::kWindows, "FigureChecks", "DownloadsTheFullMemory");
  check.Start(Ports());
  check.Tell("count", std::to_string(kMemory));
  const uint64_t before = BytesSent(host);
  ASSERT_TRUE(check.Reached("downloaded")) << check.Report();
  const uint64_t windowBytes = BytesSent(host) - before;
  double window = 0;
  int rows = 0;
  std::istringstream(check.Told("downloaded")) >> window >> rows;
  EXPECT_TRUE(check.Passed()) << check.Report();

  double cli = 0;
  if (std::getenv("ORVANTA_FIGURES_CLI")) {
    const uint64_t cliBefore = BytesSent(host);
    const auto start = Clock::now();
    const CliResult r = Prefix().RunWindowsCli(
        {"--port", "COM7", "reports", "--last", std::to_string(kMemory), "--out", WinePath(Prefix().Dir() / "all.csv"),
         "--format", "csv"},
        {"ORVANTA_PASSWORD="});
    cli = Seconds(Clock::now() - start);
    EXPECT_EQ(r.status, 0) << r.err;
    std::printf("cli_under_wine_s %.2f  cli_under_wine_over_line %.4f\n", cli, cli / LineSeconds(BytesSent(host) - cliBefore));
  }
  std::printf("rows %d  window_under_wine_s %.2f  linux_download_s %.2f  line_s %.2f\n", rows, window, linux,
              LineSeconds(windowBytes));
  std::printf("window_over_linux %.4f  window_over_line %.4f  linux_over_line %.4f\n", window / linux,
              window / LineSeconds(windowBytes), linux / LineSeconds(linuxBytes));
}

TEST_F(WindowFigures, TimeToTheWindow) {
  StartController(QuietController(), ControllerPort::kCom7);
  ASSERT_FALSE(Prefix().Display().empty());
  const std::string program = std::string(ORVANTA_WINDOWS_FOLDER) + "/orvanta-setup.exe";
  testutil::TempDir data;
  std::vector<double> starts;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    const pid_t pid = Prefix().StartWindows(
        program, {"--port", "COM7", "--lang", "en", "--data-dir", WinePath(data.path())}, {}, "figure");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowViewable(Prefix().Display(), "Orvanta-Setup"); }));
    starts.push_back(Seconds(Clock::now() - start));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(WaitFor([&] { return !WindowViewable(Prefix().Display(), "Orvanta-Setup"); }));
  }
  std::printf("time_to_window_s");
  for (double s : starts) std::printf(" %.2f", s);
  std::sort(starts.begin(), starts.end());
  std::printf("  median %.2f  longest %.2f\n", starts[starts.size() / 2], starts.back());
}

TEST_F(WindowFigures, GuiStallDuringReadWriteCycles) {
  StartController(QuietController(), ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "FigureChecks", "MeasuresTheGuiStall");
  check.Start(Ports());
  ASSERT_TRUE(check.Reached("stall")) << check.Report();
  double gap = 0, cycle = 0;
  int good = 0;
  std::istringstream(check.Told("stall")) >> gap >> cycle >> good;
  EXPECT_TRUE(check.Passed()) << check.Report();
  std::printf("max_gui_gap_ms %.1f  cycle_ms %.1f  exchanges_ok %d of 40\n", gap, cycle, good);
}

}  // namespace
}  // namespace wine
