#pragma once
// What the tests of the windows under Wine share: simulated controllers on
// COM7 and COM8 of the run's prefix (or their device paths for the Linux
// build of the checks), the run's setup for a check, and the registry's
// ports as the program should list them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "config/devcfg.h"
#include "sim/options.h"
#include "sim/pty_host.h"
#include "windows/window_checks_run.h"
#include "windows/wine_environment.h"

namespace wine {

enum class ControllerPort { kCom7, kCom8 };

// Waits until `condition` holds, looking every 20 ms; false when it still
// does not after `limit` (a bound for a broken program, not a timing).
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(120));

// Writes a profile file as the program does.
void WriteProfile(const fs::path& file, const orvanta::DeviceConfig& record);

class WindowChecksTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static const WineEnvironment& Prefix() { return *WineEnvironment::instance; }

  // A controller whose reports stay as they are (the same for both builds),
  // restarting quickly after a firmware update.
  static orvanta::sim::Options QuietController();
  // Starts a controller and points `port` of the prefix at it.
  orvanta::sim::PtyHost& StartController(const orvanta::sim::Options& options, ControllerPort port);
  // Stops the controllers and starts them afresh with the same options (the
  // Linux build's run after the Windows one, against the same state).
  void RestartControllers();

  // The ports of the controllers started, as a check takes them.
  CheckSetup Ports() const;
  // The COM ports HARDWARE\DEVICEMAP\SERIALCOMM names, one a line in the
  // order of their numbers.
  std::string RegistryPorts() const;

  std::unique_ptr<orvanta::sim::PtyHost> first_, second_;
  orvanta::sim::Options firstOptions_, secondOptions_;
};

}  // namespace wine
