/*
 * Turns the gathered data into named texts held in memory, then writes them out as one archive.
 * The constructor pairs each file with a description, adds the controller's files when there are
 * any, and builds the README from that same list, so the README cannot name a file that is absent.
 * After that only the names and contents are kept in files_, and Write can be called repeatedly
 * because it changes nothing. Secrets are taken out while the files are laid out, so files_ must
 * not be given raw configuration bytes.
 */
#include "support/support_bundle.h"

#include <cstring>
#include <span>

#include "config/config_json.h"
#include "config/text_fields.h"
#include "diagnostics/identity.h"
#include "diagnostics/status_json.h"
#include "doctor/findings_report.h"
#include "exchange_log/exchange_text.h"
#include "reports/track_export.h"

namespace orvanta {
namespace {

// The description is for the README alone; the archive receives only the file part.
struct DescribedFile {
  ArchiveFile file;
  std::string description;
};

std::string ProgramText(const SupportData& data) {
  return data.program + "\nsystem: " + data.system + "\ncreated: " + diagnostics::IsoLocalTime(data.createdAt) + "\n";
}

std::string ControllerText(const ControllerFacts& controller) {
  return "identity: " + controller.identityLine + "\nid: " + std::to_string(controller.controllerId) +
         "\nfirmware: " + FormatVersion(controller.version) + "\nport: " + controller.port + "\n";
}

// The record is copied byte for byte as it lies in memory, so the layout of DeviceConfig is the
// file format: a changed or reordered field changes the profile. The copy without secrets is made
// first because raw bytes would carry them along.
std::string ProfileBytes(const DeviceConfig& config) {
  const DeviceConfig kept = WithoutSecrets(config);
  return std::string(reinterpret_cast<const char*>(&kept), sizeof kept);
}

// The files of what the controller told, each only when it was read.
void AddControllerFiles(const SupportData& data, const ControllerFacts& controller, std::vector<DescribedFile>& out) {
  out.push_back({{SupportBundle::kController, ControllerText(controller)},
                 "the controller's identity: its ID, firmware version and receiver, and the port it was reached on"});
  // One record is enough for this file; the other is passed on as an empty optional and appears as
  // null. With neither, the file is left out.
  if (controller.status || controller.stats)
    out.push_back({{SupportBundle::kDiagnostics,
                    diagnostics::DiagnosticsSnapshotJson(diagnostics::IsoLocalTime(data.createdAt),
                                                         controller.controllerId, controller.status, controller.stats)
                            .dump(2) +
                        "\n"},
                   "the status and statistics records as the diagnostics window saves them (the fields of "
                   "\"orvanta-cli status --json\" and \"stats --json\"; null for a record that could not be read)"});
  if (controller.config) {
    out.push_back({{SupportBundle::kProfile, ProfileBytes(*controller.config)},
                   "the controller's configuration as a profile (164 bytes) for the program, with the SIM PIN and "
                   "the internet password removed"});
    // This takes the full configuration, not the copy without secrets: there the PIN and the
    // password would read as not set even when the controller has them. The false argument must
    // stay, as this text may show only whether they are set.
    out.push_back({{SupportBundle::kConfiguration, config::JsonToLines(config::ConfigToJson(*controller.config, false))},
                   "every field of the configuration as \"orvanta-cli show-config\" shows it; the SIM PIN and the "
                   "internet password only as set or not set"});
  }
  // A download that succeeded with no reports still gives both files, with a count of 0 in the
  // description; only a failed download leaves them out.
  if (controller.reports) {
    const std::vector<ReportPoint>& reports = *controller.reports;
    out.push_back({{SupportBundle::kReportsCsv, FormatCsvExport(reports)},
                   "the controller's last " + std::to_string(reports.size()) +
                       " reports as \"orvanta-cli reports --format csv\" writes them (times in UTC)"});
    out.push_back({{SupportBundle::kReportsGpx, FormatGpxExport(reports, controller.controllerId)},
                   "the same reports as a GPX track, as \"orvanta-cli reports --format gpx\" writes it"});
  }
}

std::string Readme(const SupportData& data, const std::vector<DescribedFile>& files) {
  // Only the first line of the version text goes into the heading: "A 1\nB 2" gives "A 1". Without
  // a line break find returns npos, and substr then takes the whole text.
  std::string text = "Orvanta-Setup support bundle\n\nMade " + diagnostics::IsoLocalTime(data.createdAt) + " by " +
                     data.program.substr(0, data.program.find('\n')) + ".\n";
  if (!data.controller)
    text += "\nNo controller data: this bundle holds only what the program knows - its version and system, the "
            "port check and the exchange log (why, see below).\n";
  text += "\nFiles:\n";
  for (const DescribedFile& described : files)
    text += "  " + described.file.name + "\n      " + described.description + "\n";
  if (!data.notes.empty()) {
    text += "\nMissing, and why:\n";
    for (const std::string& note : data.notes) text += "  - " + note + "\n";
  }
  text +=
      "\nNothing in this bundle is secret: the exchange log keeps no password, key or payload, and the SIM PIN "
      "and the internet password of the configuration are left out. Texts the program showed (the port check, "
      "the identity line, the reasons above) are in the language the program ran in.\n";
  return text;
}

}  // namespace

// Works on a copy, so the caller's configuration keeps its secrets.
DeviceConfig WithoutSecrets(const DeviceConfig& config) {
  DeviceConfig kept = config;
  // The whole array is cleared, not just its first character: ProfileBytes writes every byte of
  // it, and the rest of the password would otherwise remain in the file.
  std::memset(kept.password, 0, sizeof kept.password);
  kept.simPin = kEmptyPin;
  return kept;
}

SupportBundle::SupportBundle(const SupportData& data) : createdAt_(data.createdAt) {
  std::vector<DescribedFile> described = {
      {{kProgram, ProgramText(data)}, "the program's version, its core library's, the system it runs on and when "
                                      "the bundle was made"},
      {{kPortCheck, doctor::FindingsText(data.portCheck)},
       "the port check of this machine as \"orvanta-cli doctor\" prints it: [OK] fine, [!!] a problem with what "
       "to do about it on the next line"},
      {{kExchangeLog, FormatExchangeLines(data.exchanges)},
       "the session's last exchanges with the controller (up to 10000), one line each: start (UTC), number, "
       "result (answered, timeout, corrupt, auth-failed, refused, sent), request codes and names, attempt (2 "
       "and 3 are repeats of a lost exchange), characters sent and received, milliseconds, port"},
  };
  // Appended after the program's own files, and before the README is built so that it lists them
  // too.
  if (data.controller) AddControllerFiles(data, *data.controller, described);
  // The README has to be built before the loop below moves the names and contents out of the list.
  // It does not list itself.
  files_.push_back({kReadme, Readme(data, described)});
  for (DescribedFile& file : described) files_.push_back(std::move(file.file));
}

WriteOutcome SupportBundle::Write(const std::filesystem::path& path, std::error_code* error,
                                  std::string* detail) const {
  // The archive is completed in memory before the path is touched, so a failure here leaves an
  // existing file at that path as it was.
  const std::optional<std::string> archive = MakeZipArchive(files_, createdAt_, detail);
  if (!archive) {
    // libzip's own reason goes to `detail`; `error` gets only a general I/O error, so that a
    // caller looking at `error` alone still sees the failure.
    if (error) *error = std::make_error_code(std::errc::io_error);
    return WriteOutcome::kWriteFailed;
  }
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(archive->data()), archive->size()),
                             error, platform::FileAccess::kOwnerOnly);
}

}  // namespace orvanta
