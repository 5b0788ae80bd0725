/*
 * Runs one check function in a child process and follows it through files. The constructor makes
 * the folders, Start() passes their paths to the program in its environment, and events then cross
 * as files named after them, the check's in from-window and this side's in from-host. The waits
 * poll; they rest on Ended(), which reaps the child and keeps its exit status for Passed().
 */
#include "windows/window_checks_run.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "windows/wine_environment.h"

namespace wine {

namespace {

// A bound for a broken program, not a timing.
constexpr auto kLimit = std::chrono::minutes(4);

const std::string kWindowsChecks = ORVANTA_WINDOWS_WINDOW_CHECKS;
const std::string kLinuxChecks = ORVANTA_LINUX_WINDOW_CHECKS;

// Counts from 1, so the checks of one process write check-1.err, check-2.err and so on in the
// run's one folder without overwriting each other.
int Serial() {
  static int serial = 0;
  return ++serial;
}

}  // namespace

bool WindowCheck::Available(Build build) {
  return !(build == Build::kWindows ? kWindowsChecks : kLinuxChecks).empty();
}

// data_ is built from peer_, so the header must keep peer_ declared before it: members are
// initialised in declaration order.
WindowCheck::WindowCheck(Build build, std::string checkClass, std::string function)
    : build_(build), class_(std::move(checkClass)), function_(std::move(function)), data_(peer_.path() / "данные техника") {
  fs::create_directories(data_);
  fs::create_directories(peer_.path() / "from-host");
  outputName_ = "check-" + std::to_string(Serial());
}

void WindowCheck::Start(const CheckSetup& setup) {
  const bool windows = build_ == Build::kWindows;
  std::vector<std::string> environment{
      "ORVANTA_CHECK_PEER=" + ProgramPath(peer_.path()), "ORVANTA_CHECK_DATA=" + ProgramPath(data_),
      "ORVANTA_CHECK_LANG=" + setup.language,
      "ORVANTA_CHECK_PORT=" + (windows ? std::string("COM7") : setup.port),
      "ORVANTA_CHECK_PORT2=" + (windows ? std::string("COM8") : setup.secondPort)};
  environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
  const std::vector<std::string> args{class_, function_, "-o", ProgramPath(Shared("report.txt")) + ",txt"};
  const WineEnvironment& prefix = *WineEnvironment::instance;
  if (windows) {
    pid_ = prefix.StartWindows(kWindowsChecks, args, environment, outputName_);
  } else {
    // The zone and locale the prefix's programs get.
    environment.insert(environment.end(),
                       {"QT_QPA_PLATFORM=offscreen", "TZ=UTC", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    // Unlike StartWindows(), Start() does not merge in the prefix's environment, hence the
    // additions above.
    pid_ = prefix.Start(kLinuxChecks, args, environment, outputName_);
  }
}

WindowCheck::~WindowCheck() {
  if (pid_ > 0 && !Ended()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string WindowCheck::ProgramPath(const fs::path& path) const {
  return build_ == Build::kWindows ? WinePath(path) : path.string();
}

// Reaps the child at most once: pid_ becomes -1, and later calls return true at once. The same
// holds before Start() or after a failed spawn, where status_ stays -1 and Passed() is false.
bool WindowCheck::Ended() {
  if (pid_ <= 0) return true;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  // Exit code 3 is kept as 3; death by a signal becomes -1, so a crash cannot pass for 0.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
  return true;
}

bool WindowCheck::Reached(const std::string& event) { return ReachedOneOf({event}) == event; }

std::string WindowCheck::ReachedOneOf(const std::vector<std::string>& events) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  const auto told = [&]() -> std::string {
    // When several events have been told, the first in the caller's order wins, not the earliest
    // written.
    for (const std::string& event : events)
      if (fs::exists(peer_.path() / "from-window" / event)) return event;
    return {};
  };
  for (std::string event; (event = told()).empty();) {
    // Looks once more, since the check may have written its event and exited after the loop's last
    // look. A timeout with no event gives an empty string too.
    if (Ended() || std::chrono::steady_clock::now() > deadline) return told();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return told();
}

std::string WindowCheck::Told(const std::string& event) const {
  return testutil::ReadAll(peer_.path() / "from-window" / event);
}

void WindowCheck::Tell(const std::string& event, const std::string& content) {
  const fs::path file = peer_.path() / "from-host" / event;
  testutil::WriteAll(fs::path(file.string() + ".new"), content);
  fs::rename(file.string() + ".new", file);  // appears whole
}

bool WindowCheck::Passed() {
  // The limit counts from this call, not from Start().
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!Ended()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      // The id is reaped and may be reused, so the destructor must not signal it.
      pid_ = -1;
      status_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_ == 0;
}

std::string WindowCheck::Report() const {
  const fs::path dir = WineEnvironment::instance->Dir();
  return testutil::ReadAll(Shared("report.txt")) + testutil::ReadAll(dir / (outputName_ + ".err"));
}

}  // namespace wine
