/*
 * Registers the `calibration` subcommand, which reads one calibration file and prints its tables
 * as text or JSON. The callback settles the path, loads the file, throws on a load error or too
 * many tables, and only then hands the tables to one of the two printers. The note about skipped
 * lines goes to stderr, so stdout holds nothing but the listing and stays parseable with --json.
 */
#include <cstdio>
#include <iostream>

#include "calibration/calibration_tables.h"
#include "command_error.h"
#include "offline_commands.h"
#include "paths/data_directory.h"
#include "platform/utf8_path.h"
#include <nlohmann/json.hpp>
#include "text/user_language.h"

namespace orvanta::cli {
namespace {

using orvanta::text::UserText;

// Sensors are stored from zero and shown from one, so sensor 0 prints as "sensor 1". Without
// `all`, readings that have no point of their own are passed over; with it each reading gets a
// line, and the star tells entered points from the other values.
void PrintText(const std::vector<CalibrationTable>& tables, bool all) {
  for (const CalibrationTable& table : tables) {
    char sensorName[64];
    // The user text serves as the format string, so a translation must keep exactly one int
    // conversion. A longer text is cut to the buffer.
    std::snprintf(sensorName, sizeof sensorName, UserText(OV_TEXT("ДУЖ №%i")), table.sensor + 1);
    std::cout << "Table " << table.deviceId << " sensor " << table.sensor + 1 << " (" << sensorName << "): "
              << table.PointCount() << " points\n";
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      if (!all && !table.defined[size_t(reading)]) continue;
      std::cout << "  " << reading << " = " << FormatLitres(table.values[size_t(reading)]) << " l"
                << (all && table.defined[size_t(reading)] ? " *" : "") << "\n";
    }
  }
}

// Unlike the text listing, the sensor number stays zero-based here. "points" holds the defined
// readings only; `all` adds the whole value array beside them, and a position in that array is the
// reading.
void PrintJson(const std::vector<CalibrationTable>& tables, bool all) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const CalibrationTable& table : tables) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (int reading = 0; reading < kTraceReadings; ++reading)
      if (table.defined[size_t(reading)]) points.push_back({{"reading", reading}, {"litres", table.values[size_t(reading)]}});
    nlohmann::ordered_json entry = {{"deviceId", table.deviceId}, {"sensor", table.sensor}, {"points", points}};
    if (all) entry["values"] = table.values;
    json.push_back(entry);
  }
  std::cout << json.dump(2) << "\n";
}

}  // namespace

void AddCalibrationCommand(CLI::App& app) {
  struct Options {
    std::string file;
    bool json = false;
    bool all = false;
  };
  // CLI11 writes the parsed values into these fields and runs the callback after this function has
  // returned, so the callback's shared copy keeps them alive.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("calibration", "Show the fuel-tank calibration tables and their points.");
  command->add_option("--file", options->file,
                      "Calibration file (default: Calibrate.ini in the data directory, where a missing file "
                      "means no tables yet)");
  command->add_flag("--json", options->json, "Print JSON");
  command->add_flag("--all", options->all, "Show all 256 values of each table, points marked with *");
  command->callback([options] {
    const bool named = !options->file.empty();
    const std::filesystem::path file = named ? PathFromUtf8(options->file) : DataDirectory() / kCalibrationFileName;
    CalibrationTables list(file);
    const CalibrationLoadResult result = list.LoadFile();
    // Without a calibration file in the data directory there are no tables
    // yet; a file the user names must be there.
    const bool none = !named && result.file.error == FileReadError::kMissing;
    // Only a missing file at the default path is forgiven. Another read error there, or any error
    // on a named file, ends the command with status 2.
    if (!result.file.ok() && !none) throw CommandError(PathToUtf8(file) + ": " + DescribeFileReadError(result.file));
    // Lines that are neither a header nor a point are passed over (every
    // table is still read); say where the first one is.
    if (result.status.skippedLines)
      std::cerr << PathToUtf8(file) << ": " << result.status.skippedLines << " line(s) skipped, the first at line "
                << result.status.firstSkippedLine << ": neither a table header nor a \"reading=litres\" line\n";
    if (result.status.tooManyTables)
      throw CommandError(PathToUtf8(file) + ": more than " + std::to_string(kMaxCalibrationTables) + " tables");
    // JSON is tested first, so an empty list prints as an empty array and not as the sentence.
    if (options->json) PrintJson(list.Tables(), options->all);
    else if (list.Tables().empty()) std::cout << "No calibration tables" << (none ? " (no " + PathToUtf8(file) + ")" : "") << ".\n";
    else PrintText(list.Tables(), options->all);
  });
}

}  // namespace orvanta::cli
