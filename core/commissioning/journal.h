#pragma once
// Commissioning runs in the journal database beside the production journal
// (production.sqlite, tables of their own): one row per run, keyed by its
// identifier and listed by IMEI and time, one row per step, written as the
// step ends in a statement of its own, so a crash loses nothing that had
// ended. A repeated step replaces its row. Throws provisioning::JournalError
// when the file cannot be used.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commissioning/record.h"
#include "provisioning/sqlite_database.h"

namespace orvanta::commissioning {

// One run as a history lists it.
struct RunSummary {
  std::string runId;
  std::string started;
  std::string finished;
  std::string result;  // RunResultKey, as stored
  std::string imei;
  int controllerId = 0;
  std::string plate;
  std::string vin;
  std::string customer;
};

class CommissioningJournal {
 public:
  explicit CommissioningJournal(const std::filesystem::path& path);

  // "production.sqlite" in the program's data directory.
  static std::filesystem::path DefaultPath();

  // The run's row (its controller, vehicle, times and result), new or
  // replacing the one with the same identifier; its steps are left alone.
  void SaveRun(const RunRecord& run);
  // One step of a run whose row exists, at its place in the run.
  void SaveStep(const std::string& runId, int position, const StepOutcome& step);

  // Runs of one controller (by IMEI) or one vehicle (by plate or VIN, as
  // typed, case ignored), newest first.
  std::vector<RunSummary> RunsOfController(const std::string& imei) const;
  std::vector<RunSummary> RunsOfVehicle(const std::string& plateOrVin) const;
  // A whole run with its steps in their order; none when unknown.
  std::optional<RunRecord> Load(const std::string& runId) const;

 private:
  std::vector<RunSummary> Summaries(const char* where, const std::string& value) const;

  mutable provisioning::SqliteDatabase db_;
};

}  // namespace orvanta::commissioning
