/*
 * Sets up a series of controllers from one command line. The parsed options collect in
 * ProvisionArgs; Settings turns them into checked RunSettings, Ports chooses where the units come
 * from, and Provision opens the journal and hands everything to ProvisioningRun, with a printer
 * for its events. The order matters: bad inputs and a journal that does not open are CommandErrors
 * raised before the run, while a journal that fails during the run is a CommandFailure. The signal
 * handler and the run share the atomic stopRequested.
 */
#include <atomic>
#include <csignal>
#include <iostream>

#include "command_error.h"
#include "command_failure.h"
#include "password_source.h"
#include "platform/utf8_path.h"
#include "provision_commands.h"
#include "provision_printer.h"
#include "provisioning/given_ports.h"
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
// The handler may touch an atomic only if it is lock-free; one built on a lock could deadlock when
// the signal interrupts its holder.
static_assert(std::atomic<bool>::is_always_lock_free);

// Does just what a signal handler is allowed to do: store to a lock-free atomic and call signal
// for the signal being handled. Restoring SIG_DFL here is what makes the second Ctrl+C end the
// program.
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
  // The root program defines --password too, so it has to be refused here by hand. count() notices
  // the option even when its value is empty.
  if (root.get_option("--password")->count() > 0)
    throw CommandError("provision takes the password only from --password-file or ORVANTA_PASSWORD");
  RunSettings settings;
  std::string reason;
  const auto profile = LoadFleetProfile(PathFromUtf8(a.profile), &reason);
  if (!profile) throw CommandError(a.profile + ": " + reason);
  settings.profile = *profile;
  if (!a.ids.empty()) {
    // Without --ids the range stays unset, which is how the run learns that units keep their IDs.
    settings.ids = ParseIdRange(a.ids);
    if (!settings.ids) throw CommandError("--ids: expected FIRST-LAST within 0-65535: " + a.ids);
  }
  if (!a.firmware.empty()) {
    settings.firmware = LoadFleetFirmware(PathFromUtf8(a.firmware), &reason);
    if (!settings.firmware) throw CommandError(a.firmware + ": " + reason);
  }
  const std::string rootPasswordFile = root.get_option("--password-file")->as<std::string>();
  // The subcommand's own --password-file wins over the one given before the subcommand. Passing
  // nullopt as the option leaves the file and then ORVANTA_PASSWORD as sources.
  const std::optional<std::string> password =
      ResolvePassword(std::nullopt, a.passwordFile.empty() ? rootPasswordFile : a.passwordFile);
  if (password) settings.password = PasswordBytes(*password);
  // Read directly, not through ResolvePassword, so that ORVANTA_PASSWORD, the current password,
  // can't be taken for the new one.
  if (!a.newPasswordFile.empty()) settings.newPassword = PasswordBytes(ReadPasswordFile(a.newPasswordFile));
  settings.dryRun = a.dryRun;
  // 0 stands for no --count: the option's PositiveNumber check rejects a 0 typed by the user.
  settings.count = a.count;
  return settings;
}

std::unique_ptr<PortSource> Ports(std::vector<std::string> ports, const CLI::App& root) {
  const std::string rootPort = root.get_option("--port")->as<std::string>();
  // A port given before the subcommand comes first: "--port A provision --port B --port C" serves
  // A, B, C in that order.
  if (!rootPort.empty()) ports.insert(ports.begin(), rootPort);
  // Any named port rules out watching; the watcher below is for an empty list.
  if (!ports.empty()) return std::make_unique<GivenPorts>(ports);
#ifdef ORVANTA_PORT_WATCHER
  return std::make_unique<WatchedPorts>(platform::MakePortWatcher());
#else
  return std::make_unique<WatchedPorts>(nullptr);
#endif
}

void Provision(const ProvisionArgs& a, const CLI::App& root) {
  const RunSettings settings = Settings(a, root);
  const std::unique_ptr<PortSource> ports = Ports(a.ports, root);
  const bool watching = a.ports.empty() && root.get_option("--port")->count() == 0;
  std::unique_ptr<Journal> journal;
  try {
    // Opened after the settings and ports are settled, so a usage error there leaves the journal
    // untouched.
    journal = std::make_unique<Journal>(JournalPath(a.journal));
  } catch (const JournalError& e) {
    throw CommandError(std::string("journal: ") + e.what());
  }
  ProvisionPrinter printer(watching);
  // Cleared before the handler is installed; the other way round, a Ctrl+C arriving between the
  // two lines would be wiped out.
  stopRequested.store(false);
  std::signal(SIGINT, OnInterrupt);
  RunSummary summary;
  try {
    summary = ProvisioningRun(settings, *journal, *ports, printer).Run(stopRequested);
  } catch (const JournalError& e) {
    std::signal(SIGINT, SIG_DFL);
    throw CommandFailure(kExitFailed, std::string("journal: ") + e.what());
  }
  // From here Ctrl+C has its default effect again, as nothing reads stopRequested after the run.
  std::signal(SIGINT, SIG_DFL);
  ProvisionPrinter::PrintSummary(summary);
  // The message is empty because the unit lines and the summary have already told the user; just
  // the exit status is left to set.
  if (!summary.AllSucceeded()) throw CommandFailure(kExitFailed, "");
}

}  // namespace

void AddProvisionCommand(CLI::App& app) {
  // The options write into this object during parsing, after this function has returned; the
  // callback's copy of the pointer keeps it alive.
  auto a = std::make_shared<ProvisionArgs>();
  CLI::App* sub = app.add_subcommand(
      "provision",
      "Set up controllers one after another: each gets the fleet profile's configuration (written only where it "
      "differs, then read back and verified), the firmware file when its version differs, the next free ID of "
      "the range (or the ID the journal already gave its IMEI) and the new password; every step is journalled. "
      "Without --port it waits for controllers to be plugged in, one at a time, until Ctrl+C or --count units. "
      "Exit status 0 when every unit succeeded, 1 otherwise");
  sub->add_option("--profile", a->profile, "The fleet profile (*.ovp)")->required();
  sub->add_option("--ids", a->ids, "IDs to give out, FIRST-LAST; without it every unit keeps its ID");
  sub->add_option("--firmware", a->firmware, "Firmware file (*.prg) to install where the version differs");
  sub->add_option("--password-file", a->passwordFile,
                  "File whose first line is the controllers' current password (else ORVANTA_PASSWORD; none: "
                  "the controllers have no password)");
  sub->add_option("--new-password-file", a->newPasswordFile, "File whose first line is the password to set");
  sub->add_option("--journal", a->journal, "The journal (default: production.sqlite in the data directory)");
  sub->add_flag("--dry-run", a->dryRun,
                "Identify each unit and show the fields and the ID it would get, changing nothing");
  sub->add_option("--count", a->count, "Stop after N units")->check(CLI::PositiveNumber);
  sub->add_option("--port", a->ports,
                  "A controller's port; repeated: those ports in turn, one unit each, without waiting for them "
                  "to be unplugged");
  // The root app is captured by reference and read when the callback runs, after its own options
  // are parsed. It owns this subcommand and so must stay in place until then.
  sub->callback([a, &app] { Provision(*a, app); });
}

}  // namespace orvanta::cli
