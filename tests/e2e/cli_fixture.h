#pragma once
// orvanta-cli run as a user's script runs it, against a simulated controller
// on a pseudo-terminal, with a fresh directory for its files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "sim/pty_host.h"

class CliOnSimulator : public testing::Test {
 protected:
  std::unique_ptr<orvanta::sim::PtyHost> host;
  testutil::TempDir dir;

  void TearDown() override {
    if (host) host->Stop();
  }
  void Start(orvanta::sim::Options options = {}) {
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    ASSERT_TRUE(host->Start());
  }
  // The program on the controller's port. The user's own ORVANTA_PASSWORD
  // must not decide the tests.
  testutil::CliResult Run(std::vector<std::string> args, std::vector<std::string> environment = {"ORVANTA_PASSWORD="}) {
    args.insert(args.begin(), {"--port", host->DevicePath()});
    return testutil::RunCli(args, environment);
  }
  std::string File(const char* name) const { return (dir / name).string(); }
};
