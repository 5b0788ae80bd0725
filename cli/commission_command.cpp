/*
 * Runs the commission subcommand, which has three modes: a live check of a connected controller, a
 * list of kept runs, and the output of a kept run. CLI11 fills one CommissionArgs, and Commission
 * picks the mode from it. A live run turns the arguments into RunSettings before it opens the
 * link, then runs the steps on the terminal and writes the PDF and JSON that were asked for.
 * Errors leave as exceptions: CommandError for bad input, CommandFailure for a run or an output
 * that failed. Ctrl+C reaches the run through one atomic flag.
 */
#include "commission_command.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include "calibration/calibrate_ini.h"
#include "certificate_writer.h"
#include "command_error.h"
#include "command_failure.h"
#include "commission_terminal.h"
#include "commissioning/journal.h"
#include "commissioning/run_json.h"
#include "fileio/atomic_file.h"
#include "offscreen_gui.h"
#include "paths/data_directory.h"
#include "platform/utf8_path.h"
#include "provisioning/run_inputs.h"
#include "text/user_language.h"

namespace orvanta::cli {
namespace {

using namespace orvanta::commissioning;
using orvanta::text::UserText;

// The options as typed. An empty string means the option was not given, and the numbers set here
// are the defaults that the help shows. Timeouts are in seconds until Settings converts them.
struct CommissionArgs {
  std::string profile;
  VehicleForm vehicle;
  std::string pdf;
  std::string json;
  std::string journal;
  std::string calibration;
  std::string certificateLanguage;
  std::string history;
  std::string runId;
  bool nonInteractive = false;
  double supplyMin = 9.0, supplyMax = 32.0;
  int minSignal = -95;
  double fixTimeout = 300, networkTimeout = 120, reportTimeout = 180, actionTimeout = 120, connectTimeout = 15;
};

// Ctrl+C ends the run after the status read at hand; a second one ends the program.
std::atomic<bool> stopRequested{false};

// A signal handler may do very little, so this one sets the flag and restores the default action,
// without output, locks or allocation. The run sees the flag when it next asks the answer channel.
extern "C" void OnCommissionInterrupt(int) {
  stopRequested.store(true);
  std::signal(SIGINT, SIG_DFL);
}

// Live runs, the history and reprints all find their journal here, so without --journal they use
// the same one.
std::filesystem::path JournalPath(const std::string& given) {
  return given.empty() ? CommissioningJournal::DefaultPath() : PathFromUtf8(given);
}

// Also serves as a check: callers run it early and drop the result, so that a bad language is
// refused before any work is done.
text::Language CertificateLanguage(const std::string& given) {
  if (given.empty()) return text::UserLanguage();
  const auto language = text::ParseLanguage(given);
  if (!language) throw CommandError("--certificate-language: expected ru or en: " + given);
  return *language;
}

// Rounds to the nearest millisecond: 2.5 s gives 2500, 0.0006 s gives 1 and 0.0004 s gives 0.
// Adding a half suits only values from zero up, which the ranges on the timeout options ensure.
int64_t Ms(double seconds) { return int64_t(seconds * 1000 + 0.5); }

// What the run is given, checked before the controller is touched: a bad
// field or file is a usage error, never a failed run.
RunSettings Settings(const CommissionArgs& a) {
  RunSettings settings;
  settings.vehicle = Normalized(a.vehicle);
  // The first problem found ends the command, so the user is told of one bad field at a time. The
  // check sees the normalized form, which is also what the run gets.
  for (const VehicleProblem& problem : Check(settings.vehicle)) {
    // Indexed by the number of the problem's field, so the order here must follow that
    // enumeration; a field added or moved there needs the same change here, or the message names
    // the wrong option.
    static const char* const options[] = {"--vehicle-plate", "--vin", "--make-model", "--odometer",
                                          "--customer", "--technician", "--notes"};
    throw CommandError(std::string(options[int(problem.field)]) + ": " + problem.why.Shown());
  }
  // Without --profile the setting stays empty. A file that cannot be loaded stops the command with
  // the loader's reason.
  if (!a.profile.empty()) {
    std::string reason;
    const auto profile = provisioning::LoadFleetProfile(PathFromUtf8(a.profile), &reason);
    if (!profile) throw CommandError(a.profile + ": " + reason);
    settings.profile = FleetProfileRef{profile->config, profile->name, profile->checksum};
  }
  // Equal limits are refused as well. The two options have no range of their own, so this is where
  // they are checked.
  if (a.supplyMin >= a.supplyMax) throw CommandError("--supply-min must be below --supply-max");
  Limits& limits = settings.limits;
  limits.supplyMinVolts = a.supplyMin;
  limits.supplyMaxVolts = a.supplyMax;
  limits.signalMinDbm = a.minSignal;
  limits.fixTimeoutMs = Ms(a.fixTimeout);
  limits.networkTimeoutMs = Ms(a.networkTimeout);
  limits.reportTimeoutMs = Ms(a.reportTimeout);
  limits.actionTimeoutMs = Ms(a.actionTimeout);
  limits.connectTimeoutMs = Ms(a.connectTimeout);
  settings.calibrationFile =
      a.calibration.empty() ? DataDirectory() / kCalibrationFileName : PathFromUtf8(a.calibration);
  settings.journal = JournalPath(a.journal);
  settings.interactive = !a.nonInteractive;
  settings.confirmVehicle = false;
  return settings;
}

// The certificate and the JSON export; what could not be written is told
// and makes the command fail, the journal keeps the run either way.
bool WriteOutputs(const RunRecord& run, const CommissionArgs& a) {
  // The two outputs do not depend on each other: if the JSON fails, the certificate is still
  // tried, and one failure is enough to return false.
  bool written = true;
  if (!a.json.empty()) {
    const std::string json = RunJson(run);
    std::error_code why;
    if (WriteFileAtomically(PathFromUtf8(a.json), {reinterpret_cast<const uint8_t*>(json.data()), json.size()}, &why) !=
        WriteOutcome::kWritten) {
      std::cerr << "orvanta-cli: " << text::UserFormat(OV_TEXT("Не удалось записать файл %s: %s"), a.json.c_str(),
                                                       why.message().c_str())
                << "\n";
      written = false;
    }
  }
  if (!a.pdf.empty()) {
    // Has to exist while the certificate is drawn, since fonts and painting need the application
    // object; it goes away at the end of this block.
    const certificate::OffscreenGui gui;  // Qt only for the certificate
    std::string why;
    // An unknown language would throw from here, after the run. Commission and Reprint therefore
    // both check it beforehand.
    if (!certificate::WriteCertificate(run, CertificateLanguage(a.certificateLanguage), PathFromUtf8(a.pdf), &why)) {
      std::cerr << "orvanta-cli: " << text::UserFormat(OV_TEXT("Не удалось записать файл %s: %s"), a.pdf.c_str(), why.c_str())
                << "\n";
      written = false;
    }
  }
  return written;
}

void History(const CommissionArgs& a) {
  const std::filesystem::path path = JournalPath(a.journal);
  std::error_code ec;
  // Asked before the journal is opened, so that a mistyped path is reported as such. With the
  // error code passed in, a path that cannot be examined counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) throw CommandError(PathToUtf8(path) + ": no journal there");
  std::vector<RunSummary> runs;
  try {
    const CommissioningJournal journal(path);
    // Digits alone are taken as an IMEI: 352656100000001 looks up a controller, while one letter
    // or space anywhere makes it a search by plate or VIN.
    const bool imei = !a.history.empty() && a.history.find_first_not_of("0123456789") == std::string::npos;
    runs = imei ? journal.RunsOfController(a.history) : journal.RunsOfVehicle(a.history);
  } catch (const provisioning::JournalError& e) {
    // A journal that cannot be read counts as bad input, so the command ends with status 2 and not
    // 1.
    throw CommandError(PathToUtf8(path) + ": " + e.what());
  }
  // One run a line, newest first: started, result, run ID, IMEI, plate, VIN, customer (tab-separated).
  for (const RunSummary& r : runs)
    std::cout << r.started << "\t" << r.result << "\t" << r.runId << "\t" << r.imei << "\t" << r.plate << "\t" << r.vin
              << "\t" << r.customer << "\n";
}

void Reprint(const CommissionArgs& a) {
  // Refused before the journal is touched, as there would be nothing to write.
  if (a.pdf.empty() && a.json.empty()) throw CommandError("--run needs --pdf or --json");
  std::optional<RunRecord> run;
  try {
    run = CommissioningJournal(JournalPath(a.journal)).Load(a.runId);
  } catch (const provisioning::JournalError& e) {
    throw CommandError(PathToUtf8(JournalPath(a.journal)) + ": " + e.what());
  }
  // A journal that opens but does not hold the run is told apart from one that cannot be read,
  // which was handled above.
  if (!run) throw CommandError("--run: no such run in the journal: " + a.runId);
  // Called only for the exception it throws on a bad language, so that the JSON is not written
  // first and the command then refused.
  CertificateLanguage(a.certificateLanguage);
  // The message is empty because WriteOutputs has already printed which file failed and why.
  if (!WriteOutputs(*run, a)) throw CommandFailure(kExitFailed, "");
}

void Commission(const CommissionArgs& a, const LinkOptions& link) {
  // These two modes work from the journal alone and open no link. If both options are given,
  // --history wins and --run is ignored.
  if (!a.history.empty()) return History(a);
  if (!a.runId.empty()) return Reprint(a);
  // Settings and the language are checked before the session is made, so a typing error cannot
  // cost the technician a finished run.
  const RunSettings settings = Settings(a);
  CertificateLanguage(a.certificateLanguage);
  Session session(link);
  // Cleared before the handler is installed; the other way round, a Ctrl+C arriving in between
  // would be lost.
  stopRequested.store(false);
  // The channel asks this function whether to stop, which is how the flag set by the signal
  // handler reaches the run.
  AnswerChannel answers(AnswerChannel::Options{false, [] { return stopRequested.load(); }});
  CommissionTerminal terminal(answers, settings.interactive);
  std::signal(SIGINT, OnCommissionInterrupt);
  CommissioningRun run(session.Controller(), settings, terminal, answers);
  const RunRecord record = run.Run();
  // From here on Ctrl+C ends the program at once again, even while the files are being written.
  std::signal(SIGINT, SIG_DFL);
  // A record without steps is reported as no answer from the controller, with status 1, and no
  // certificate or JSON is written for it.
  if (record.steps.empty()) throw CommandFailure(kExitFailed, UserText(kTextNoAnswer));
  // A failure is named before an incomplete run, in the same order as on the certificate. The line
  // is printed before the files are written, so the result is seen even if writing fails.
  std::cout << text::UserFormat(OV_TEXT("Проверка %s: %s"), record.runId.c_str(),
                                UserText(!record.NoneFailed()  ? OV_TEXT("есть непройденные шаги")
                                         : record.Complete() ? OV_TEXT("все шаги пройдены")
                                                             : OV_TEXT("не завершена")))
            << std::endl;
  const bool written = WriteOutputs(record, a);
  // Status 0 needs all three: nothing failed, the run complete and the requested files written. A
  // run broken off without a failed step therefore also ends with 1.
  if (!record.NoneFailed() || !record.Complete() || !written) throw CommandFailure(kExitFailed, "");
}

}  // namespace

void AddCommissionCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  // Shared because parsing happens after this function has returned: the options write into this
  // object and the callback reads it, so the callback's copy of the pointer keeps it alive.
  auto a = std::make_shared<CommissionArgs>();
  CLI::App* sub = app.add_subcommand(
      "commission",
      "Commission an installation: check the controller fitted in the vehicle step by step (identity, power, GNSS, "
      "GSM, memory, ignition, the wired inputs, the outputs, the analogue inputs and fuel sensors, the vehicle), "
      "asking on the terminal where a person must act or answer, print a line per step, keep the run in the "
      "journal and write its certificate (PDF) and JSON. Exit status 0 when no step failed, 1 otherwise. With "
      "--history: the runs of a controller (IMEI) or a vehicle (plate or VIN); with --run: a kept run's "
      "certificate or JSON");
  sub->add_option("--profile", a->profile, "Fleet profile (*.ovp) the configuration is compared with");
  sub->add_option("--vehicle-plate", a->vehicle.plate, "The vehicle's licence plate");
  sub->add_option("--vin", a->vehicle.vin, "The vehicle identification number (17 characters, no I, O or Q)");
  sub->add_option("--make-model", a->vehicle.makeModel, "Make and model of the vehicle");
  sub->add_option("--odometer", a->vehicle.odometerKm, "Odometer reading in whole kilometres");
  sub->add_option("--customer", a->vehicle.customer, "The fleet's customer");
  sub->add_option("--technician", a->vehicle.technician, "The technician who fitted the controller");
  sub->add_option("--notes", a->vehicle.notes, "Notes for the certificate");
  sub->add_option("--pdf", a->pdf, "Write the certificate to this PDF file");
  sub->add_option("--json", a->json, "Write the run as JSON to this file");
  sub->add_option("--certificate-language", a->certificateLanguage,
                  "Language of the certificate: ru or en (default: that of the messages)");
  sub->add_flag("--non-interactive", a->nonInteractive,
                "Run the automatic steps only; the steps a person takes part in are skipped as not checked");
  sub->add_option("--journal", a->journal, "The journal (default: production.sqlite in the data directory)");
  sub->add_option("--calibration", a->calibration, "The calibration file (default: Calibrate.ini in the data directory)");
  // The default shown in the help is read from CommissionArgs at this moment, so changing it there
  // is enough.
  sub->add_option("--supply-min", a->supplyMin, "Lowest external supply that passes, volts")->capture_default_str();
  sub->add_option("--supply-max", a->supplyMax, "Highest external supply that passes, volts")->capture_default_str();
  // A value outside the range is refused while the command line is parsed, before the callback
  // runs; the same holds for the timeouts below.
  sub->add_option("--min-signal", a->minSignal, "Weakest GSM signal that passes, dBm")
      ->check(CLI::Range(-113, -51))
      ->capture_default_str();
  sub->add_option("--fix-timeout", a->fixTimeout, "Seconds to wait for a 3D fix")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  sub->add_option("--network-timeout", a->networkTimeout, "Seconds to wait for the GSM registration and the server")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  sub->add_option("--report-timeout", a->reportTimeout, "Seconds to wait for a new report in the memory")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  sub->add_option("--action-timeout", a->actionTimeout, "Seconds to wait for what the technician is asked to do")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  sub->add_option("--connect-timeout", a->connectTimeout, "Seconds to wait for the controller to answer at the start")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  sub->add_option("--history", a->history, "List the kept runs of this IMEI, plate or VIN, newest first");
  sub->add_option("--run", a->runId, "Write the certificate (--pdf) or JSON (--json) of this kept run");
  // Runs once the options are parsed. What Commission throws passes through the parser to the
  // caller, which turns it into the exit status.
  sub->callback([a, link] { Commission(*a, *link); });
}

}  // namespace orvanta::cli
