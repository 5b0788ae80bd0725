/*
 * Defines the subcommands that work on a controller, and the link options they share. Online wraps
 * an action in a callback that opens a Session from the LinkOptions, and the actions hand the
 * result codes of controller operations to Session::Check. Arguments sit in shared pointers,
 * because parsing fills them after the function that added the command has returned. Exchanges
 * that may be repeated go through Session::Repeatable, the others are sent directly. Results go to
 * standard output or to a file, while progress and messages go to stderr.
 */
#include "online_commands.h"

#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

#include "command_error.h"
#include "command_failure.h"
#include "config/config_fields.h"
#include "config/wire_blocks.h"
#include "config_diff.h"
#include "controller/operations.h"
#include "diagnostics/identity.h"
#include "file_to_write.h"
#include "fileio/atomic_file.h"
#include "fileio/write_failure.h"
#include "link/serial/port_list.h"
#include "platform/calendar.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_update.h"
#include "firmware/firmware_view.h"
#include "profiles/profile_file.h"
#include "reports/dispatch_export.h"
#include "reports/report_download.h"
#include "reports/text_export.h"
#include "reports/track_export.h"
#include "reports/utc_offset.h"
#include "password_source.h"
#include "session.h"
#include "status_json.h"
#include "platform/utf8_path.h"
#include "text/user_language.h"

namespace orvanta::cli {
namespace {

using orvanta::text::UserText;

// A subcommand whose action runs on an open session. Commands whose request
// may reach the controller twice without harm run it through
// Session::Repeatable; those with a physical effect send it once.
CLI::App* Online(CLI::App& app, const std::shared_ptr<LinkOptions>& link, const char* name, const std::string& help,
                 std::function<void(Session&)> action) {
  CLI::App* sub = app.add_subcommand(name, help);
  // CLI11 runs this callback after parsing, so the link options are complete even when they were
  // typed after the subcommand. The session is a local object and is destroyed whether the action
  // returns or throws.
  sub->callback([link, action] {
    Session session(*link);
    action(session);
  });
  return sub;
}

ControllerTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  orvanta::platform::LocalCalendarTime(now, &local);
  return TimeFromTm(local);
}

// Failed firmware steps in a row, without the controller holding more
// blocks, after which an update gives up (a later update resumes).
constexpr int kFirmwareFailuresWithoutProgress = 8;

// The help of a command with a physical effect that must not happen twice.
std::string OnceHelp(const std::string& what) {
  return what + " (sent once: a request or reply lost on the line is not repeated, since the action must not "
                "happen twice)";
}

MessageSink StderrMessages() {
  // The icon is dropped, as a line on stderr has no place for it.
  return [](MessageIcon, const std::string& text) { std::cerr << "orvanta-cli: " << text << "\n"; };
}

// --------------------------------------------------------- configuration

DeviceConfig ReadProfileOrFail(const std::string& path) {
  DeviceConfig config{};
  std::string reason;
  // The reader's reason becomes part of the error, and the throw keeps a partly filled record from
  // reaching a caller.
  if (!ReadProfileFile(PathFromUtf8(path), &config, &reason)) throw CommandError(path + ": " + reason);
  return config;
}

DeviceConfig ReadControllerConfig(Session& s) {
  DeviceConfig config{};
  // A lost exchange repeats the whole read into the same record. The record is returned untested,
  // so leaving on a failed read is up to Check.
  s.Check(s.Repeatable([&] { return ReadConfiguration(s.Port(), &config); }));
  return config;
}

void AddConfigCommands(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto out = std::make_shared<std::string>();
  Online(app, link, "read-config", "Read the configuration into a profile file", [out](Session& s) {
    // The read comes before the file is touched, so the output is written from a complete record
    // and not piece by piece.
    const DeviceConfig config = ReadControllerConfig(s);
    std::error_code error;
    if (WriteProfileFile(PathFromUtf8(*out), config, &error) != WriteOutcome::kWritten)
      throw CommandFailure(kExitFailed, "cannot write " + *out + ": " + DescribeFileWriteError(PathFromUtf8(*out), error));
  })->add_option("OUT", *out, "Profile file to write (164 bytes)")->required()->check(FileToWrite());

  auto in = std::make_shared<std::string>();
  auto verify = std::make_shared<bool>(false);
  CLI::App* write = Online(app, link, "write-config", "Write a profile file's configuration to the controller",
                           [in, verify](Session& s) {
    // The profile is read before the write starts, so a malformed file ends the command with the
    // controller's configuration unchanged.
    const DeviceConfig config = ReadProfileOrFail(*in);
    // Sending the same record twice leaves the same configuration, which is why a lost exchange
    // may be repeated.
    s.Check(s.Repeatable([&] { return WriteConfiguration(s.Port(), config); }));
    if (!*verify) return;
    // What the controller holds now against what it was sent, as far as the
    // wire carries it.
    const DeviceConfig held = ReadControllerConfig(s);
    // Both sides go through the same reduction. Without it, a profile with something in a byte
    // that the wire drops could be reported as different after a write that went well.
    const auto differences =
        CompareConfigs(AsCarriedByTheWire(config), AsCarriedByTheWire(held), false);
    if (differences.empty()) return;
    std::cerr << "orvanta-cli: the controller holds another configuration than was written (written -> held):\n"
              << DifferenceLines(differences);
    // The text is empty because the differences are already on stderr, and main prints no line for
    // an empty text.
    throw CommandFailure(kExitDifferent, "");
  });
  write->add_option("IN", *in, "Profile file to write")->required();
  write->add_flag("--verify", *verify,
                  "Read the configuration back and compare it field by field; differences are listed on stderr "
                  "and exit with status 4. Not compared, since the wire does not carry them: byte 159 "
                  "(unused159), the high byte of logMinPeriod and bytes after the end of a text");
}

// ------------------------------------------------------------ status

void AddStatusCommands(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  Online(app, link, "identify", "Print the controller's identity line", [](Session& s) {
    ControllerStatus status{};
    // The status record itself is not used: IdentityLine takes the port alone, so this exchange
    // has to come before it.
    s.Check(s.Repeatable([&] { return ReadStatus(s.Port(), &status, 500, true, true); }));
    std::cout << IdentityLine(s.Port()) << "\n";
  });

  auto json = std::make_shared<bool>(false);
  Online(app, link, "status", "Print the status record", [json](Session& s) {
    ControllerStatus status{};
    s.Check(s.Repeatable([&] { return ReadStatus(s.Port(), &status, 500, true, true); }));
    const auto j = StatusJson(status);
    // dump(2) ends without a line break, so one is added for JSON; PlainText is printed as it
    // comes.
    std::cout << (*json ? j.dump(2) + "\n" : PlainText(j));
  })->add_flag("--json", *json, "JSON output");

  auto statsJson = std::make_shared<bool>(false);
  Online(app, link, "stats", "Print the statistics record", [statsJson](Session& s) {
    ControllerStats stats{};
    s.Check(s.Repeatable([&] { return ReadStatistics(s.Port(), &stats); }));
    const auto j = StatsJson(stats);
    std::cout << (*statsJson ? j.dump(2) + "\n" : PlainText(j));
  })->add_flag("--json", *statsJson, "JSON output");
}

// ----------------------------------------------------------- reports

struct ReportsArgs {
  // The option group accepts exactly one of --new and --last, so `last` keeps its 0 when this is
  // set.
  bool fresh = false;
  int last = 0;
  std::string out;
  std::string format = "text";
  int offset = 0;         // the viewer's display offset (--offset)
  // When not empty, it is converted and stored in `offset` before the export.
  std::string utcOffset;  // --utc-offset
};

void ExportReports(const ReportsArgs& a, const std::vector<ReportPoint>& points, int controllerId) {
  const MessageSink messages = StderrMessages();
  ExportResult result = ExportResult::kWriteFailed;
  // The last branch takes whatever is left, which is gpx, since the --format check admits four
  // names. A new format needs both a branch here and an entry in that check, or it would be
  // written as GPX.
  if (a.format == "text")
    result = WriteTextExport(PathFromUtf8(a.out), points, controllerId, a.offset, LocalNow(), messages);
  else if (a.format == "kelmarc")
    result = WriteDispatchExport(PathFromUtf8(a.out), points, controllerId, a.offset, DispatchClockNow(), messages);
  else if (a.format == "csv")
    result = WriteCsvExport(PathFromUtf8(a.out), points, messages);
  else
    result = WriteGpxExport(PathFromUtf8(a.out), points, controllerId, messages);
  // The exporters were given the stderr sink for their messages, so the empty text keeps main from
  // printing a further line.
  if (result != ExportResult::kWritten) throw CommandFailure(kExitFailed, "");
}

void AddReportsCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto a = std::make_shared<ReportsArgs>();
  CLI::App* sub = Online(app, link, "reports", "Download stored reports and export them", [a](Session& s) {
    // The dereference relies on the check of --utc-offset, which has already refused text that
    // does not parse. The sign turns over: +03:00 corresponds to a display offset of -180 minutes,
    // since that offset is UTC minus local time.
    if (!a->utcOffset.empty()) a->offset = DisplayOffsetForUtcOffset(*ParseUtcOffset(a->utcOffset));
    std::vector<ReportPoint> points;
    ProgressBar bar(UserText(OV_TEXT("Отчеты")));
    ReportDownloadSink sink;
    // The callbacks hold references to `points` and `bar`, which are declared before `download`
    // and so outlive it.
    sink.onBlock = [&](const ReportPoint* p, size_t n) { points.insert(points.end(), p, p + n); };
    // Drops the blocks gathered so far when the download calls for it; otherwise they would stay
    // in front of those that follow.
    sink.onClear = [&] { points.clear(); };
    sink.onProgress = [&](int received, int total) { bar.Update(received, total); };
    ReportDownload download(s.Controller(), sink);
    // -1 asks for the unread reports. It cannot clash with a count, as --last accepts nothing
    // below 1.
    if (!download.DownloadReports(a->fresh ? -1 : a->last)) s.Check(kNoReply);
    // The final block may run past the reports asked for: only those are exported.
    if (points.size() > size_t(std::max(0, download.Expected()))) points.resize(size_t(std::max(0, download.Expected())));
    ExportReports(*a, points, s.Port().DeviceId());
    // Running out of reports early is not a failure: what arrived has been exported by now, and
    // the exit status stays 0.
    if (download.EndedEarly())
      std::cerr << "the controller had no more reports to give after " << download.Received() << "\n";
    std::cerr << points.size() << " reports downloaded, exported to " << a->out << "\n";
  });
  auto* group = sub->add_option_group("which", "Which reports");
  group->add_flag("--new", a->fresh, "The unread reports");
  group->add_option("--last", a->last, "The last N reports, at most 29123 (a full memory's oldest report lies in "
                                       "the slot of the write pointer, which a request cannot name without doubt)")
      ->check(CLI::Range(1, ReportDownload::kMostReportsAsked));
  // Exactly one option of the group must be given; with neither there would be no telling which
  // reports are meant.
  group->require_option(1);
  sub->add_option("--out", a->out, "Export file")->required()->check(FileToWrite());
  sub->add_option("--format", a->format, "text, kelmarc, csv or gpx")
      ->check(CLI::IsMember({"text", "kelmarc", "csv", "gpx"}));
  auto* zone = sub->add_option_group("time", "Report times");
  zone->add_option("--utc-offset", a->utcOffset,
                   "Local time minus UTC as +HH:MM or -HH:MM (+03:00 for Moscow time). The text export then lists "
                   "local time (UTC + offset); the kelmarc export holds UTC - offset, as the report viewer's "
                   "dispatch export does for that zone; csv and gpx always hold UTC")
      ->check([](const std::string& text) {
        return ParseUtcOffset(text) ? std::string() : "expected +HH:MM or -HH:MM, at most 23:59: " + text;
      });
  zone->add_option("--offset", a->offset,
                   "The report viewer's display offset in minutes (UTC minus local time, -180 for +03:00): "
                   "subtracted from the times of the text export, added to those of the kelmarc export")
      ->check(CLI::Range(-24 * 60, 24 * 60));
  // At most one of the two offsets may be given. With neither, `offset` stays 0 and the times are
  // not shifted.
  zone->require_option(0, 1);
}

// ---------------------------------------------------------- firmware

// A checked firmware image: its version text, kind and version numbers.
struct LoadedFirmware {
  char versionText[kFirmwareVersionTextSize] = {};
  int kind = 0;
  // The first number is what the suitability check compares with the controller's version.
  uint8_t version[4] = {};
};

LoadedFirmware LoadFirmware(const std::string& path, Session& s) {
  LoadedFirmware firmware;
  // The image goes into the buffer kept by the session's controller, while the caller gets the
  // description alone. FirmwareUpdate is handed a port and no image, so this has to run before it.
  s.Controller().ReplaceFirmware([&](FirmwareBuffer& buffer) {
    // Clearing the buffer and the length first keeps bytes of an earlier, longer image from
    // remaining behind a shorter one.
    buffer.bytes.assign(kFirmwareBufferSize, 0);
    buffer.loaded = 0;
    FileReadStatus why;
    if (LoadFirmwareFile(PathFromUtf8(path), buffer.bytes.data(), buffer.bytes.size(), &buffer.loaded, &why) !=
        FirmwareLoad::Ok)
      throw CommandError(path + ": " + DescribeFileReadError(why));
    // The header is read and the version decoded after this check has passed; a file that fails it
    // leaves through the exception with its path in the message.
    if (!CheckFirmware(buffer.bytes.data(), buffer.loaded, firmware.versionText, &firmware.kind))
      throw CommandError(path + ": " + UserText(kTextFileError));
    FirmwareHeader header{};
    ReadFirmwareHeader(buffer.bytes.data(), buffer.loaded, &header);
    DecodeFirmwareVersion(header.versionWord, firmware.version);
  });
  return firmware;
}

void AddFirmwareCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto file = std::make_shared<std::string>();
  auto suspendGprs = std::make_shared<bool>(false);
  CLI::App* sub = Online(app, link, "firmware-update",
         "Update the controller's firmware. Resumes an interrupted update; on a line that loses frames it "
         "reads where the controller stands after each failure and goes on from there, giving up after " +
             std::to_string(kFirmwareFailuresWithoutProgress) + " failures in a row without progress",
         [file, suspendGprs](Session& s) {
           // Loading comes first, so an unreadable or malformed file ends the command before any
           // exchange of the update.
           const LoadedFirmware firmware = LoadFirmware(*file, s);
           ControllerStatus status{};
           // The record is not used further. The exchange precedes the two uses of the link's
           // `rx.version` below, which need the version the controller reported.
           s.Check(s.Repeatable([&] { return ReadStatus(s.Port(), &status, 500, true, true); }));
           const std::string version = firmware.versionText;
           // A mismatch between the image's kind or leading version number and the controller
           // stops here, before FirmwareUpdate is created.
           if (!FirmwareSuitsController(firmware.kind, firmware.version[0], s.Port().Link()->rx.version[0]))
             throw CommandFailure(kExitFailed, version + ": " + UserText(kTextOtherDevice));
           std::cerr << UserText(OV_TEXT("Версия ПО в контроллере: ")) << FormatVersion(s.Port().Link()->rx.version)
                     << "\n"
                     << UserText(OV_TEXT("Версия ПО в файле: ")) << version << "\n";
           ProgressBar bar(UserText(OV_TEXT("Обновление ПО")));
           FirmwareUpdate update(s.Port());
           FirmwareUpdate::Options options;
           options.suspendGprs = *suspendGprs;
           // A lost frame costs a new look at what the controller holds, not the update.
           options.failuresWithoutProgress = kFirmwareFailuresWithoutProgress;
           options.progress = [&](int percent) { bar.Update(percent, 100); };
           options.restarting = [] {
             std::cerr << "\n" << UserText(OV_TEXT("Идет обновление ПО. Не выключайте питание контроллера.")) << "\n";
           };
           s.HoldMessages();
           const FirmwareUpdateOutcome outcome = update.Run(options);
           // Released before the switch, because its branches can throw and the messages would
           // then stay held. The flag is false after Done and true for the other outcomes.
           s.ReleaseMessages(outcome != FirmwareUpdateOutcome::Done);
           switch (outcome) {
             case FirmwareUpdateOutcome::Done: std::cerr << UserText(kTextUpdateDone) << "\n"; return;
             case FirmwareUpdateOutcome::Unconfirmed: throw CommandFailure(kExitFailed, UserText(kTextUpdateUnconfirmed));
             // Outcomes without a case of their own are reported in the same way as a controller
             // that does not answer.
             default: s.Check(kNoReply);
           }
         });
  sub->add_option("FILE", *file, "Firmware file (*.prg)")->required();
  sub->add_flag("--suspend-gprs", *suspendGprs, "Suspend GPRS once the restarted controller answers");
}

// The serial ports of this machine.
void AddPortsCommand(CLI::App& app) {
  // Uses a plain callback and not Online, so listing the ports opens no session and needs no
  // controller.
  app.add_subcommand("ports", "List the serial ports present")->callback([] {
    for (const SerialPortInfo& port : ListSerialPorts()) {
      std::cout << port.path;
      // Missing fields leave no empty column: for a port without a description, the stable path
      // follows the device path directly.
      if (!port.description.empty()) std::cout << "\t" << port.description;
      if (!port.stablePath.empty()) std::cout << "\t" << port.stablePath;
      std::cout << "\n";
    }
  });
}

// ------------------------------------------- identity and access password

void AddAccessCommands(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto id = std::make_shared<int>(0);
  Online(app, link, "set-id", "Give the controller a new ID", [id](Session& s) {
    // The range check on N keeps the cast to 16 bits from losing anything. Setting the same ID
    // again gives the same result, so the request may be repeated.
    s.Check(s.Repeatable([&] { return SetControllerId(s.Port(), uint16_t(*id)); }));
  })->add_option("N", *id, "New ID, 0 to 65535")->required()->check(CLI::Range(0, 65535));

  // The optional tells a missing TEXT from an empty one: an empty TEXT removes the password, a
  // missing one calls for --file.
  auto password = std::make_shared<std::optional<std::string>>();
  auto passwordFile = std::make_shared<std::string>();
  CLI::App* setPassword =
      Online(app, link, "set-password", "Set the access password; an empty text removes it",
             [password, passwordFile](Session& s) {
               // True when both sources are given or neither is. With TEXT alone it compares true
               // with false and goes on; with neither it compares false with false and throws.
               if (password->has_value() == !passwordFile->empty())
                 throw CommandError("set-password takes the new password either as TEXT or with --file");
               // Worked out once, ahead of the repeated exchange, so that each attempt sends the
               // same bytes and the file is read a single time.
               const std::string bytes =
                   PasswordBytes(password->has_value() ? **password : ReadPasswordFile(*passwordFile));
               s.Check(s.Repeatable([&] { return SetAccessPassword(s.Port(), bytes); }));
             });
  setPassword->add_option("TEXT", *password,
                          "New password (at most 16 characters); visible to every user in the process list, "
                          "prefer --file");
  setPassword->add_option("--file", *passwordFile,
                          "File whose first line is the new password; refused when other users may read it");
}

// ---------------------------------------------------- service actions

void AddServiceCommands(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto number = std::make_shared<std::string>();
  Online(app, link, "test-call", OnceHelp("Place a test voice call"), [number](Session& s) {
    const int r = TestCall(s.Port(), *number);
    // A refused number is a mistake in the argument and not a failure on the line, so it becomes a
    // CommandError naming the number instead of going to Check.
    if (r == kCallNumberRefused) throw CommandError("not a callable number: " + *number);
    s.Check(r);
  })->add_option("NUMBER", *number, "Phone number, 7 to 16 digits, \"+\" allowed in front")->required();

  auto melody = std::make_shared<int>(0);
  auto volume = std::make_shared<int>(7);
  CLI::App* melodySub = Online(app, link, "melody", OnceHelp("Play a test melody"), [melody, volume](Session& s) {
    // The range checks, 0 to 99 and 0 to 7, let both values fit in a byte.
    s.Check(PlayMelody(s.Port(), uint8_t(*melody), uint8_t(*volume)));
  });
  melodySub->add_option("N", *melody, "Melody number 0 to 99")->required()->check(CLI::Range(0, 99));
  melodySub->add_option("--volume", *volume, "Volume 0 to 7")->check(CLI::Range(0, 7));

  auto output = std::make_shared<int>(0);
  auto state = std::make_shared<std::string>();
  CLI::App* outputSub = Online(app, link, "output", OnceHelp("Switch an output"), [output, state](Session& s) {
    // The check on STATE admits "on" and "off", so whatever is not "on" here means off.
    s.Check(SetOutput(s.Port(), *output, *state == "on"));
  });
  outputSub->add_option("K", *output, "Output 1 to 5")->required()->check(CLI::Range(1, 5));
  outputSub->add_option("STATE", *state, "on or off")->required()->check(CLI::IsMember({"on", "off"}));

  Online(app, link, "reset-counter", OnceHelp("Reset the IN1 pulse counter"),
         [](Session& s) { s.Check(ResetCounter(s.Port())); });
  Online(app, link, "delete-reports", OnceHelp("Mark every stored report as read"), [](Session& s) {
    ControllerStatus status{};
    // Reading the status may be repeated, but the deletion that follows is sent once. It works
    // from this record, so the read has to come directly before it.
    s.Check(s.Repeatable([&] { return ReadStatus(s.Port(), &status, 500, true, true); }));
    s.Check(DeleteReports(s.Port(), status));
  });
  Online(app, link, "battery-off", OnceHelp("Disconnect the backup battery"),
         [](Session& s) { s.Check(BatteryOff(s.Port())); });
  Online(app, link, "suspend-gprs", "Suspend the GPRS connection for ten minutes (repeated when lost: a repeat "
                                    "only restarts the ten minutes)",
         [](Session& s) { s.Check(s.Repeatable([&] { return SuspendGprs(s.Port()); })); });

  auto mask = std::make_shared<std::string>();
  Online(app, link, "reset-stats", OnceHelp("Reset statistics counters by mask"), [mask](Session& s) {
    size_t used = 0;
    unsigned long value = 0;
    try {
      // Base 0 takes the base from the prefix: "31" and "0x1F" give the same mask, while a leading
      // zero means octal, so "010" is 8.
      value = std::stoul(*mask, &used, 0);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoul stops at the first character it cannot use: "12x" leaves `used` at 2 against a length
    // of 3 and is refused. The upper bound matters where unsigned long has 64 bits, since the cast
    // below would cut off the high part.
    if (used != mask->size() || value > 0xFFFFFFFFul) throw CommandError("MASK must be a number: " + *mask);
    s.Check(ResetStatistics(s.Port(), uint32_t(value)));
  })->add_option("MASK", *mask, "Counters to reset (decimal or 0x hexadecimal)")->required();
}

}  // namespace

std::shared_ptr<LinkOptions> AddOnlineCommands(CLI::App& app) {
  auto link = std::make_shared<LinkOptions>();
  // These options belong to the program and not to a subcommand; they may still follow one,
  // because main lets options a subcommand does not know fall through to its parent.
  app.add_option("--port", link->port, "Serial port: a device path or COMn");
  app.add_option("--password", link->password,
                 "The controller's access password. Unsafe: every user of this machine can read it in the "
                 "process list, and it stays in the shell's history; prefer --password-file or the "
                 "environment variable ORVANTA_PASSWORD, which keep it out of both");
  app.add_option("--password-file", link->passwordFile,
                 "File whose first line is the access password; refused when other users may read it "
                 "(chmod 600). Without a password the tool reads ORVANTA_PASSWORD, and when that is not set "
                 "either it asks on the terminal if the controller wants one");
  AddStatusCommands(app, link);
  AddConfigCommands(app, link);
  AddReportsCommand(app, link);
  AddFirmwareCommand(app, link);
  AddAccessCommands(app, link);
  AddServiceCommands(app, link);
  AddDiffConfigCommand(app, link);
  AddPortsCommand(app);
  // The number of attempts comes from the constant, but the command names are typed by hand:
  // moving a command into or out of Repeatable means changing this text too.
  app.footer(
      "A line that loses frames: commands whose request may safely reach the controller twice (identify, status, "
      "stats, read-config, write-config, diff-config, set-id, set-password, suspend-gprs, each step of reports) "
      "repeat a lost exchange up to " + std::to_string(Session::kAttempts) +
      " times; commands with a physical effect send once.\n"
      "Exit status: 0 success, 1 the controller did not answer or the operation failed, 2 usage error or "
      "unreadable input file, 3 authorization failed, 4 the configurations differ (diff-config --exit-code, "
      "write-config --verify).");
  // main passes this same object to further commands. A copy made now would miss the values, as
  // parsing has not yet happened.
  return link;
}

}  // namespace orvanta::cli
