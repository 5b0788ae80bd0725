#pragma once
// The Linux side of a window check (window_checks/): runs one function of
// the window checks, the Windows build under Wine or the Linux build on
// Qt's offscreen platform, and talks with it through a shared folder (see
// window_checks/peer.h): what the check told, and what this side tells it
// back. The Linux build against the same simulated controller says what
// the Linux program does, for what the Windows one must do alike.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace wine {

namespace fs = std::filesystem;

enum class Build { kWindows, kLinux };

struct CheckSetup {
  // The controller's port: a path of this machine, which the Windows build
  // reaches as COM7 (the test points WineEnvironment::ComLink() at it);
  // `secondPort` likewise as COM8.
  std::string port;
  std::string secondPort;
  std::string language = "ru";
  // More NAME=value for the program (ORVANTA_SCREENSHOT_DIR, say).
  std::vector<std::string> environment;
};

class WindowCheck {
 public:
  // `function` of the window checks' `checkClass`, not started yet: the
  // data folder may be filled first.
  WindowCheck(Build build, std::string checkClass, std::string function);
  ~WindowCheck();  // ends a check still running
  WindowCheck(const WindowCheck&) = delete;
  WindowCheck& operator=(const WindowCheck&) = delete;

  // Whether the window checks of `build` were built at all.
  static bool Available(Build build);

  // Starts the check on the ports of `setup`.
  void Start(const CheckSetup& setup);
  // Waits until the check has told `event`; false when it ended first.
  bool Reached(const std::string& event);
  // Waits until the check has told one of `events`: which one; empty when
  // it ended first.
  std::string ReachedOneOf(const std::vector<std::string>& events);
  // What the check told with `event`.
  std::string Told(const std::string& event) const;
  // Tells the check `event`, with `content`.
  void Tell(const std::string& event, const std::string& content = {});
  // Waits for the check to end; true when all of it passed (Report() says
  // what failed otherwise).
  bool Passed();
  std::string Report() const;

  // The check's data folder (its profiles and settings) and the folder it
  // shares with this side, on this machine.
  fs::path Data() const { return data_; }
  fs::path Shared(const std::string& name) const { return peer_.path() / name; }

  // The path the program is given for a file of this machine (Z:\... under
  // Wine).
  std::string ProgramPath(const fs::path& path) const;

 private:
  bool Ended();

  Build build_;
  std::string class_, function_;
  testutil::TempDir peer_;
  fs::path data_;
  std::string outputName_;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace wine
