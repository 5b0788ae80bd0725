/*
 * Runs simulated controllers and links their device paths to the COM ports of the Wine prefix.
 * StartController keeps a host and its options for each port, RestartControllers starts the
 * existing ones again from those options, and Ports hands their device paths to a check.
 * RegistryPorts instead asks the prefix itself which ports it names.
 */
#include "windows/window_checks_fixture.h"

#include <algorithm>
#include <regex>
#include <thread>
#include <vector>

#include "link/serial/serial_device.h"
#include "profiles/profile_file.h"

namespace wine {

// The condition is looked at before the clock, so it is tried at least once even with a zero
// limit.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void WriteProfile(const fs::path& file, const orvanta::DeviceConfig& record) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(orvanta::WriteProfileFile(file, record), orvanta::WriteOutcome::kWritten) << file;
}

void WindowChecksTest::SetUp() {
  // A skip here leaves out the test body but TearDown still runs, with both hosts null.
  if (!WindowCheck::Available(Build::kWindows)) GTEST_SKIP() << "no window checks were built for Windows";
}

void WindowChecksTest::TearDown() {
  if (second_) second_->Stop();
  if (first_) first_->Stop();
}

orvanta::sim::Options WindowChecksTest::QuietController() {
  orvanta::sim::Options options;
  options.liveIntervalMs = 0;
  options.firmwareRestartDelayMs = 200;
  return options;
}

orvanta::sim::PtyHost& WindowChecksTest::StartController(const orvanta::sim::Options& options, ControllerPort port) {
  auto& host = port == ControllerPort::kCom7 ? first_ : second_;
  (port == ControllerPort::kCom7 ? firstOptions_ : secondOptions_) = options;
  // Assigning destroys the port's previous host, so a reference returned for it earlier is no
  // longer valid.
  host = std::make_unique<orvanta::sim::PtyHost>(options);
  std::string error;
  EXPECT_TRUE(host->Start(&error)) << error;
  const fs::path link = port == ControllerPort::kCom7 ? Prefix().ComLink() : Prefix().SecondComLink();
  std::error_code ignored;
  // create_symlink throws when the name is taken, so the link of an earlier start has to go first.
  fs::remove(link, ignored);
  fs::create_symlink(host->DevicePath(), link);
  return *host;
}

void WindowChecksTest::RestartControllers() {
  if (first_) StartController(firstOptions_, ControllerPort::kCom7);
  if (second_) StartController(secondOptions_, ControllerPort::kCom8);
}

CheckSetup WindowChecksTest::Ports() const {
  CheckSetup setup;
  if (first_) setup.port = first_->DevicePath();
  if (second_) setup.secondPort = second_->DevicePath();
  return setup;
}

std::string WindowChecksTest::RegistryPorts() const {
  const CliResult query = Prefix().RunWindows("reg", {"query", "HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM"});
  EXPECT_EQ(query.status, 0) << query.err;
  std::vector<std::string> ports;
  const std::regex value(R"(REG_SZ\s+(COM[0-9]+))");
  for (std::sregex_iterator it(query.out.begin(), query.out.end(), value), end; it != end; ++it)
    ports.push_back((*it)[1]);
  // Sorted by number, since as text COM10 would come before COM7.
  std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
    return orvanta::ComPortNumber(a) < orvanta::ComPortNumber(b);
  });
  std::string lines;
  for (const std::string& port : ports) lines += port + "\n";
  return lines;
}

}  // namespace wine
