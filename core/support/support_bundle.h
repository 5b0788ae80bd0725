#pragma once
// The support bundle: one ZIP file with everything support first asks for
// when a controller misbehaves - the program's version and system, the port
// check, the exchange log and, when the controller answered, its identity,
// status and statistics, configuration and last reports - and a README.txt
// that says what each file is and what is missing and why.
//
// Nothing in it is secret: the exchange log holds no payload, the
// configuration's SIM PIN and internet password appear only as "set" or
// "not set", and the profile inside has them removed. The file itself is
// written for its owner alone.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fileio/atomic_file.h"
#include "support/support_data.h"
#include "support/zip_archive.h"

namespace orvanta {

class SupportBundle {
 public:
  // File names inside the bundle.
  static constexpr const char* kReadme = "README.txt";
  static constexpr const char* kProgram = "program.txt";
  static constexpr const char* kPortCheck = "port-check.txt";
  static constexpr const char* kExchangeLog = "exchange-log.txt";
  static constexpr const char* kController = "controller.txt";
  static constexpr const char* kDiagnostics = "diagnostics.json";
  static constexpr const char* kProfile = "configuration.ovp";
  static constexpr const char* kConfiguration = "configuration.txt";
  static constexpr const char* kReportsCsv = "reports.csv";
  static constexpr const char* kReportsGpx = "reports.gpx";

  // Lays out the files of `data`.
  explicit SupportBundle(const SupportData& data);

  // README.txt first, then the files in the order the README lists them.
  const std::vector<ArchiveFile>& Files() const { return files_; }

  // Writes the ZIP file (replacing `path` as a whole, mode 0600). kNotCreated
  // or kWriteFailed with `error` otherwise; `detail` gets libzip's message
  // when the archive itself could not be made.
  WriteOutcome Write(const std::filesystem::path& path, std::error_code* error = nullptr,
                     std::string* detail = nullptr) const;

 private:
  std::time_t createdAt_;
  std::vector<ArchiveFile> files_;
};

// The configuration record as the bundle keeps it: the SIM PIN and the
// internet password removed ("not set"), everything else as it was.
DeviceConfig WithoutSecrets(const DeviceConfig& config);

}  // namespace orvanta
