// orvanta-sim: a simulated controller on a pseudo-terminal. Prints the device
// path on the first line of its output and runs until SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "diagnostics/digit_string.h"
#include "diagnostics/module_info.h"
#include "link/controller_time.h"
#include "sim/control_channel.h"
#include "sim/control_commands.h"
#include "sim/pty_host.h"

using orvanta::ControllerTime;
using orvanta::EncodeDigitString;
using orvanta::kImeiFieldSize;
using orvanta::kImeiTailBytes;
using orvanta::TimeFromTm;
using orvanta::TimeToSeconds;

namespace {

namespace fs = std::filesystem;

// Controller seconds of "now" or of "YYYY-MM-DD HH:MM:SS" (UTC).
bool ParseTime(const std::string& text, uint32_t* seconds) {
  ControllerTime t{};
  if (text == "now") {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    t = TimeFromTm(tm);
  } else {
    unsigned y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches anything after the seconds: a clean time converts six fields,
    // "2024-05-01 08:00:00x" converts seven and is refused. The upper limits also keep each field
    // within the narrower type it is cast to below.
    if (std::sscanf(text.c_str(), "%u-%u-%u %u:%u:%u%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6 || mo < 1 ||
        mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y > 2100)
      return false;
    t = {uint16_t(y), uint8_t(mo), uint8_t(d), uint8_t(h), uint8_t(mi), uint8_t(s)};
  }
  // A time that has no value in controller seconds fails here, and the caller's variable stays as
  // it was.
  const auto value = TimeToSeconds(t);
  if (!value) return false;
  *seconds = *value;
  return true;
}

// Points `link` at `target`, replacing only a symbolic link that is already
// there, never a file or a directory.
bool MakeLink(const fs::path& link, const std::string& target, std::string* error) {
  std::error_code ec;
  // Looks at the link itself and not at what it points to, so a link left dangling by an earlier
  // run still counts as a symbolic link and can be replaced.
  const fs::file_status status = fs::symlink_status(link, ec);
  if (fs::exists(status) && !fs::is_symlink(status)) {
    *error = link.string() + " exists and is not a symbolic link";
    return false;
  }
  // The new link is made under a name of this process in the same directory and then renamed over
  // the old one. A rename within one file system replaces in one step, so a program opening the
  // path meets the old link or the new one, never a gap.
  const fs::path temporary = link.string() + ".tmp" + std::to_string(getpid());
  fs::remove(temporary, ec);
  fs::create_symlink(target, temporary, ec);
  if (!ec) fs::rename(temporary, link, ec);
  if (ec) {
    fs::remove(temporary, ec);
    *error = "cannot create " + link.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Removes the link only while it still points at this run's terminal. If another simulator has
// since taken the name over, its link stays.
void RemoveLink(const fs::path& link, const std::string& target) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(link, ec)) && fs::read_symlink(link, ec) == target) fs::remove(link, ec);
}

}  // namespace

int main(int argc, char** argv) {
  orvanta::sim::Options options;
  std::string password;
  std::string version = "0x070C0305";
  std::string time = "now";
  double liveSeconds = 10;
  std::string linkPath;

  CLI::App app{"Simulated controller on a pseudo-terminal"};
  app.add_option("--id", options.id, "Controller ID")->capture_default_str();
  app.add_option("--password", password, "Access password (empty: the default key)");
  app.add_option("--imei", options.imei, "IMEI the status reports: 1 to 16 digits (default: made from --seed)")
      ->check([](const std::string& digits) {
        uint8_t field[kImeiFieldSize];
        // An IMEI has 15 digits, an IMEISV 16; each must fit the status record's field.
        return !digits.empty() && digits.size() <= 16 &&
                       EncodeDigitString(digits.c_str(), field, sizeof field, kImeiTailBytes)
                   ? std::string()
                   : "expected 1 to 16 digits: " + digits;
      });
  app.add_option("--version", version, "Firmware version word (decimal or 0x hexadecimal)")->capture_default_str();
  app.add_option("--seed", options.seed, "Seed of the stored track and of everything random")->capture_default_str();
  app.add_option("--reports", options.reports, "Stored reports (at most 29124)")
      ->check(CLI::Range(0u, 29124u))
      ->capture_default_str();
  app.add_option("--unread", options.unread, "Of them, unread")->capture_default_str();
  app.add_option("--time", time, "Controller clock at start: now or \"YYYY-MM-DD HH:MM:SS\" (UTC)")
      ->capture_default_str();
  app.add_option("--live-interval", liveSeconds, "Seconds between new reports, 0: none")
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  app.add_option("--corrupt-every", options.corruptEvery, "Change one character of every Nth reply frame");
  app.add_option("--silent-every", options.silentEvery, "Ignore every Nth request");
  app.add_option("--silent-code", options.silentCode, "Ignore every request that carries this item code");
  app.add_flag("--noise", options.noise, "Noise and short frames after every reply");
  app.add_option("--restart-after", options.restartAfter, "Forget the session after every N requests");
  app.add_option("--baud", options.baud, "Pace the output to baud / 10 characters a second, 0: unpaced");
  app.add_option("--firmware-restart-delay", options.firmwareRestartDelayMs,
                 "Milliseconds from the last firmware block to the restart")
      ->capture_default_str();
  app.add_option("--link", linkPath, "Also make this symbolic link to the device");
  std::string controlPath;
  app.add_option("--control", controlPath,
                 "Control channel: a FIFO made at this path (or taken when one is there) that changes the live "
                 "state the status reports, one command a line (see below)");
  app.footer(orvanta::sim::kControlHelp);
  CLI11_PARSE(app, argc, argv);

  options.password = password;
  try {
    size_t used = 0;
    const unsigned long word = std::stoul(version, &used, 0);
    if (used != version.size() || word > 0xFFFFFFFFul) throw std::invalid_argument(version);
    options.versionWord = uint32_t(word);
  } catch (const std::exception&) {
    std::cerr << "--version: not a 32-bit number: " << version << "\n";
    return 2;
  }
  if (!ParseTime(time, &options.clockStart)) {
    std::cerr << "--time: expected now or \"YYYY-MM-DD HH:MM:SS\" after 2001-07-28: " << time << "\n";
    return 2;
  }
  options.liveIntervalMs = uint32_t(liveSeconds * 1000 + 0.5);

  // The host's thread inherits the blocked signals; the main thread waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  orvanta::sim::PtyHost host(options);
  std::string error;
  if (!host.Start(&error)) {
    std::cerr << "orvanta-sim: " << error << "\n";
    return 1;
  }
  const std::string terminal = host.TerminalPath();
  // The control channel is there before the port is announced, so whoever
  // waits for the port can write to it at once.
  orvanta::sim::ControlChannel control(host);
  if (!controlPath.empty() && !control.Start(controlPath, &error)) {
    std::cerr << "orvanta-sim: " << error << "\n";
    return 1;
  }
  if (!linkPath.empty() && !MakeLink(linkPath, terminal, &error)) {
    std::cerr << "orvanta-sim: " << error << "\n";
    return 1;
  }
  std::cout << terminal << std::endl;

  int received = 0;
  sigwait(&signals, &received);
  control.Stop();
  host.Stop();
  if (!linkPath.empty()) RemoveLink(linkPath, terminal);
  return 0;
}
