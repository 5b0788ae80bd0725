/*
 * Runs the provisioning command from parsed options to exit status. The callback gathers the
 * arguments into RunSettings, picks a source of ports, opens the journal and hands all three with
 * a printer to ProvisioningRun. Bad input and a journal that cannot be opened end as CommandError
 * before the run starts; a journal error during the run, or a summary in which not all units
 * succeeded, ends as CommandFailure. Ctrl+C reaches the run through one atomic flag, and the
 * handler is installed only around the run.
 */
#include <atomic>
#include <csignal>
#include <iostream>

#include "command_error.h"
#include "command_failure.h"
#include "file_to_write.h"
#include "password_source.h"
#include "platform/utf8_path.h"
#include "provision_commands.h"
#include "provision_printer.h"
#include "provisioning/chosen_ports.h"
#include "provisioning/journal.h"
#include "provisioning/watched_ports.h"
#include "session.h"

namespace orvanta::cli {
namespace {

using namespace orvanta::provisioning;

struct ProvisionArgs {
  std::string profile;
  std::string ids;
  std::string firmware;
  std::string passwordFile;
  std::string newPasswordFile;
  std::string journal;
  bool dryRun = false;
  int count = 0;
  std::vector<std::string> ports;
};

// Ctrl+C ends the run after the step at hand; a second one ends the program.
std::atomic<bool> stopRequested{false};
// A signal handler may touch an atomic only if it is lock-free; with a lock, a signal arriving
// while the lock is held could deadlock.
static_assert(std::atomic<bool>::is_always_lock_free);

// Only sets the flag that Run was given. Restoring the default action here is what lets a second
// Ctrl+C end the program when a step hangs.
extern "C" void OnInterrupt(int) {
  stopRequested.store(true);
  std::signal(SIGINT, SIG_DFL);
}

std::filesystem::path JournalPath(const std::string& given) {
  return given.empty() ? Journal::DefaultPath() : PathFromUtf8(given);
}

// The inputs of the run, checked before any controller is touched: a bad
// file is a usage error, never a unit that failed.
RunSettings Settings(const ProvisionArgs& a, const CLI::App& root) {
  // The options of the root command are parsed for this subcommand too, so --password given before
  // `provision` would otherwise be dropped without a word.
  if (root.get_option("--password")->count() > 0)
    throw CommandError("provision takes the password only from --password-file or ORVANTA_PASSWORD");
  RunSettings settings;
  std::string reason;
  const auto profile = LoadFleetProfile(PathFromUtf8(a.profile), &reason);
  if (!profile) throw CommandError(a.profile + ": " + reason);
  settings.profile = *profile;
  // Without --ids the range stays unset, which differs from a range that failed to parse: only the
  // latter is an error.
  if (!a.ids.empty()) {
    settings.ids = ParseIdRange(a.ids);
    if (!settings.ids) throw CommandError("--ids: expected FIRST-LAST within 0-65535: " + a.ids);
  }
  if (!a.firmware.empty()) {
    settings.firmware = LoadFleetFirmware(PathFromUtf8(a.firmware), &reason);
    if (!settings.firmware) throw CommandError(a.firmware + ": " + reason);
  }
  // The subcommand's own --password-file wins over the root's. With both empty, ResolvePassword
  // falls back to the environment variable, and when that gives nothing settings.password keeps
  // its default.
  const std::string rootPasswordFile = root.get_option("--password-file")->as<std::string>();
  const std::optional<std::string> password =
      ResolvePassword(std::nullopt, a.passwordFile.empty() ? rootPasswordFile : a.passwordFile);
  if (password) settings.password = PasswordBytes(*password);
  // Read directly rather than through ResolvePassword, so the environment variable can supply the
  // current password but never the new one.
  if (!a.newPasswordFile.empty()) settings.newPassword = PasswordBytes(ReadPasswordFile(a.newPasswordFile));
  settings.dryRun = a.dryRun;
  settings.count = a.count;
  return settings;
}

// The ports named on the command line (the program's own --port first).
std::vector<std::string> NamedPorts(std::vector<std::string> ports, const CLI::App& root) {
  // Both levels accept --port: `--port COM3 provision --port COM4` gives COM3, COM4, and without
  // --count the run then stops after two units.
  const std::string rootPort = root.get_option("--port")->as<std::string>();
  if (!rootPort.empty()) ports.insert(ports.begin(), rootPort);
  return ports;
}

// Named ports are tried with a status probe built from the settings; with none named, the source
// watches for ports to appear. Provision derives `watching` from the same test, so the printer's
// prompts match the source chosen here.
std::unique_ptr<PortSource> Ports(const std::vector<std::string>& named, const RunSettings& settings) {
  if (!named.empty()) return std::make_unique<ChosenPorts>(named, StatusProbe(settings));
#ifdef ORVANTA_PORT_WATCHER
  return std::make_unique<WatchedPorts>(platform::MakePortWatcher());
#else
  return std::make_unique<WatchedPorts>(nullptr);
#endif
}

void Provision(const ProvisionArgs& a, const CLI::App& root) {
  RunSettings settings = Settings(a, root);
  const std::vector<std::string> named = NamedPorts(a.ports, root);
  // Named ports without --count: one unit each, as a script that names its
  // ports expects the run to end.
  if (!named.empty() && settings.count == 0) settings.count = int(named.size());
  const std::unique_ptr<PortSource> ports = Ports(named, settings);
  const bool watching = named.empty();
  // Declared outside the try block because the run uses the journal by reference long after it is
  // opened.
  std::unique_ptr<Journal> journal;
  try {
    journal = std::make_unique<Journal>(JournalPath(a.journal));
  } catch (const JournalError& e) {
    throw CommandError(std::string("journal: ") + e.what());
  }
  ProvisionPrinter printer(watching);
  // Cleared before the handler is installed; the other way round, a Ctrl+C between the two lines
  // would be lost.
  stopRequested.store(false);
  std::signal(SIGINT, OnInterrupt);
  RunSummary summary;
  try {
    summary = ProvisioningRun(settings, *journal, *ports, printer).Run(stopRequested);
  } catch (const JournalError& e) {
    // The default action comes back on this path as well, since after the run nothing reads the
    // flag and Ctrl+C would appear to do nothing.
    std::signal(SIGINT, SIG_DFL);
    throw CommandFailure(kExitFailed, std::string("journal: ") + e.what());
  }
  std::signal(SIGINT, SIG_DFL);
  ProvisionPrinter::PrintSummary(summary);
  // The message is empty because the summary just printed already gives the counts; the exception
  // only carries the exit status.
  if (!summary.AllSucceeded()) throw CommandFailure(kExitFailed, "");
}

}  // namespace

void AddProvisionCommand(CLI::App& app) {
  // Shared with the callback, which runs after this function has returned; the options write into
  // this object while the command line is parsed.
  auto a = std::make_shared<ProvisionArgs>();
  CLI::App* sub = app.add_subcommand(
      "provision",
      "Set up controllers one after another: each gets the fleet profile's configuration (written only where it "
      "differs, then read back and verified), the firmware file when its version differs, the next free ID of "
      "the range (or the ID the journal already gave its IMEI) and the new password; every step is journalled. "
      "Without --port it waits for controllers to be plugged in, one at a time, until Ctrl+C or --count units; "
      "with --port it waits on those ports for a controller to answer, and after each unit for it to be "
      "disconnected (to stop answering) before that port's next one. "
      "Exit status 0 when every unit succeeded, 1 otherwise");
  sub->add_option("--profile", a->profile, "The fleet profile (*.ovp)")->required();
  sub->add_option("--ids", a->ids, "IDs to give out, FIRST-LAST; without it every unit keeps its ID");
  sub->add_option("--firmware", a->firmware, "Firmware file (*.prg) to install where the version differs");
  sub->add_option("--password-file", a->passwordFile,
                  "File whose first line is the controllers' current password (else ORVANTA_PASSWORD; none: "
                  "the controllers have no password)");
  sub->add_option("--new-password-file", a->newPasswordFile, "File whose first line is the password to set");
  sub->add_option("--journal", a->journal, "The journal (default: production.sqlite in the data directory)")
      ->check(FileToWrite());
  sub->add_flag("--dry-run", a->dryRun,
                "Identify each unit and show the fields and the ID it would get, changing nothing");
  // Zero is refused here, so a count of 0 in Provision can only mean that the option was not
  // given.
  sub->add_option("--count", a->count, "Stop after N units")->check(CLI::PositiveNumber);
  sub->add_option("--port", a->ports,
                  "A port controllers are connected to (a fixed port, or a USB adapter that stays plugged in); "
                  "repeated: several, taken in turn as a controller answers there. Without --count the run "
                  "ends after one unit per port");
  // `app` is held by reference and must outlive parsing. Its --port, --password and
  // --password-file must be registered by the time this runs, because get_option throws for an
  // unknown name.
  sub->callback([a, &app] { Provision(*a, app); });
}

}  // namespace orvanta::cli
