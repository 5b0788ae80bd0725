#pragma once
// The Wine side of the Windows tests: one Wine prefix for the whole run (made
// in a temporary folder, so a fresh one each run), in which COM7 names a link
// that each test points at its simulated controller's device
// (HKLM\Software\Wine\Ports), and a way to run Windows programs in it with
// their output in files.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"

namespace wine {

namespace fs = std::filesystem;
using testutil::CliResult;

// The Wine path of a file of this machine (Wine's drive Z: is the root).
std::string WinePath(const fs::path& path);

// Console output on Windows ends its lines with CR LF (the C library's text
// mode); the text itself must be the Linux program's.
std::string WithLf(std::string text);

// A virtual X display of its own (Xvfb picks a free number and says which,
// within ORVANTA_XVFB_DISPLAYS=FIRST-LAST when that is set); no name when
// Xvfb could not start.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Name() const { return name_; }

 private:
  // Starts Xvfb on `display` (":N"; empty: any free number).
  void Start(const std::string& display);

  pid_t pid_ = -1;
  std::string name_;
};

// One Wine prefix with COM7 and COM8 for the whole run: making a prefix takes far
// longer than any test here.
class WineEnvironment : public testing::Environment {
 public:
  static WineEnvironment* const instance;

  void SetUp() override;
  void TearDown() override;

  // Runs a program of this machine with the prefix's environment (plus
  // `extraEnvironment`), and waits for it alone.
  CliResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnvironment = {}) const;
  // Runs a Windows program (a path of this machine or of the prefix) in Wine.
  CliResult RunWindows(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& extraEnvironment = {}) const;
  // Starts a Windows program in Wine without waiting for it: the process id
  // (its output goes to Dir()/NAME.out and NAME.err, NAME `outputName`), or -1.
  pid_t StartWindows(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnvironment = {},
                     const std::string& outputName = "started") const;
  // Starts a program of this machine with this process's environment and
  // `extraEnvironment` (not the prefix's), output as StartWindows's.
  pid_t Start(const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnvironment, const std::string& outputName) const;
  CliResult RunWindowsCli(const std::vector<std::string>& args, const std::vector<std::string>& environment) const;
  // What COM7 names: a link that each test points at its controller's device.
  fs::path ComLink() const { return dir_ / "com7.tty"; }
  // Points COM7 at `device` (a simulated controller's DevicePath()).
  void PointCom7At(const fs::path& device) const;
  // What COM8 names, for a second controller (the production line).
  fs::path SecondComLink() const { return dir_ / "com8.tty"; }
  const fs::path& Dir() const { return dir_.path(); }
  // The X display every program of the run gets (empty when Xvfb could not
  // start: window programs then have none). Wine's desktop takes the
  // display of the first program that needs one, so all share one.
  const std::string& Display() const { return display_->Name(); }
  // The prefix's drive C: on this machine.
  fs::path DriveC() const { return dir_ / "prefix" / "drive_c"; }

 private:
  testutil::TempDir dir_;
  std::unique_ptr<VirtualDisplay> display_;
  std::string wine_, server_;
  std::vector<std::string> environment_;
};

}  // namespace wine
