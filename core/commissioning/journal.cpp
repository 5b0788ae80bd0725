/*
 * Stores commissioning runs and their steps in SQLite and reads them back. A run is one row
 * written by SaveRun and each step another written by SaveStep; both can be called again for the
 * same key and then overwrite, so a run can be saved as it progresses. Load rebuilds a whole
 * record from both tables, while the searches return short summaries through one shared query.
 * Lists inside a row, such as measured values, are kept as JSON text.
 */
#include "commissioning/journal.h"

#include <nlohmann/json.hpp>

#include "provisioning/journal.h"

namespace orvanta::commissioning {
namespace {

using provisioning::JournalError;
using provisioning::SqliteStatement;
using provisioning::SqliteTransaction;

// These tables keep a version of their own: the production journal's
// user_version belongs to it. A file written by a newer program is refused
// rather than half understood.
constexpr int64_t kSchemaVersion = 1;

// IF NOT EXISTS lets this run at every opening, but it also means that changing a column here does
// not alter tables that already exist. The key (run_id, step) allows one row per step of a run.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS commissioning_schema (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS commissioning_runs (
  run_id           TEXT PRIMARY KEY,
  imei             TEXT NOT NULL,
  started          TEXT NOT NULL,
  finished         TEXT NOT NULL,
  result           TEXT NOT NULL,
  controller_id    INTEGER NOT NULL,
  firmware         TEXT NOT NULL,
  receiver         TEXT NOT NULL,
  config_checksum  TEXT NOT NULL,
  profile          TEXT NOT NULL,
  profile_checksum TEXT NOT NULL,
  plate            TEXT NOT NULL,
  vin              TEXT NOT NULL,
  make_model       TEXT NOT NULL,
  odometer_km      TEXT NOT NULL,
  customer         TEXT NOT NULL,
  technician       TEXT NOT NULL,
  notes            TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS commissioning_runs_by_imei ON commissioning_runs(imei, started);
CREATE TABLE IF NOT EXISTS commissioning_steps (
  run_id         TEXT NOT NULL REFERENCES commissioning_runs(run_id),
  position       INTEGER NOT NULL,
  step           TEXT NOT NULL,
  state          TEXT NOT NULL,
  detail_pattern TEXT NOT NULL,
  detail_values  TEXT NOT NULL,
  skip_reason    TEXT NOT NULL,
  measured       TEXT NOT NULL,
  started        TEXT NOT NULL,
  ended          TEXT NOT NULL,
  attempts       INTEGER NOT NULL,
  PRIMARY KEY (run_id, step)
);
)sql";

// SummaryFrom reads these by position, so the two must change together.
constexpr const char* kSummaryColumns =
    "run_id, started, finished, result, imei, controller_id, plate, vin, customer";

RunSummary SummaryFrom(const SqliteStatement& row) {
  return {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), int(row.Integer(5)),
          row.Text(6), row.Text(7), row.Text(8)};
}

// Keys and values must be valid UTF-8, as dump throws on anything else.
std::string MeasuredJson(const MeasuredValues& values) {
  nlohmann::json list = nlohmann::json::array();
  for (const Measured& v : values) list.push_back({{"key", v.key}, {"value", v.value}, {"word", v.word}});
  return list.dump();
}

// Text a newer or damaged row holds where a list is expected reads as none:
// the rest of the run is still shown.
MeasuredValues MeasuredFrom(const std::string& text) {
  MeasuredValues values;
  // The last argument turns off exceptions: broken text gives a discarded value, which is not an
  // array, so the result is empty.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return values;
  for (const auto& item : list) {
    // The types are checked before get is called, which would throw on a mismatch; an incomplete
    // item is skipped and the others are kept.
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
        !item["value"].is_string())
      continue;
    values.push_back({item["key"].get<std::string>(), item["value"].get<std::string>(),
                      item.value("word", false)});
  }
  return values;
}

// Broken text gives an empty list, so a damaged row still yields its detail pattern, only without
// values.
std::vector<std::string> StringsFrom(const std::string& text) {
  std::vector<std::string> strings;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return strings;
  for (const auto& item : list)
    if (item.is_string()) strings.push_back(item.get<std::string>());
  return strings;
}

}  // namespace

// The same file as the production journal, hence the commissioning_ prefix on the tables.
std::filesystem::path CommissioningJournal::DefaultPath() { return provisioning::Journal::DefaultPath(); }

CommissioningJournal::CommissioningJournal(const std::filesystem::path& path) : db_(path) {
  // Write-ahead logging, as the production journal: a step's row is safe
  // once its statement returns.
  SqliteStatement mode(db_, "PRAGMA journal_mode = WAL");
  mode.Run();
  db_.Execute("PRAGMA synchronous = NORMAL");
  // The tables and their version row are committed together, so a file never holds the tables of a
  // first opening without a version. The refusal below leaves before Commit.
  SqliteTransaction transaction(db_);
  db_.Execute(kSchema);
  SqliteStatement version(db_, "SELECT MAX(version) FROM commissioning_schema");
  // MAX over an empty table still returns one row, holding NULL, so no value here means the tables
  // are new.
  const std::optional<int64_t> found = version.Step() ? version.OptionalInteger(0) : std::nullopt;
  version.Run();
  if (found && *found > kSchemaVersion)
    throw JournalError("the commissioning journal was written by a newer version of the program");
  if (!found) {
    SqliteStatement insert(db_, "INSERT INTO commissioning_schema (version) VALUES (?1)");
    insert.Bind(1, kSchemaVersion).Run();
  }
  transaction.Commit();
}

// Writes only the run's own row; its steps go through SaveStep. On a known run_id the row is
// updated in place and keeps its rowid, which Summaries uses to order runs with the same start.
// The numbered parameters serve both the insert and the update, so a new column needs a change in
// the column list, the VALUES, the update and the bindings.
void CommissioningJournal::SaveRun(const RunRecord& run) {
  SqliteStatement save(db_,
                       "INSERT INTO commissioning_runs (run_id, imei, started, finished, result, controller_id, "
                       "firmware, receiver, config_checksum, profile, profile_checksum, plate, vin, make_model, "
                       "odometer_km, customer, technician, notes) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18) "
                       "ON CONFLICT(run_id) DO UPDATE SET imei = ?2, started = ?3, finished = ?4, result = ?5, "
                       "controller_id = ?6, firmware = ?7, receiver = ?8, config_checksum = ?9, profile = ?10, "
                       "profile_checksum = ?11, plate = ?12, vin = ?13, make_model = ?14, odometer_km = ?15, "
                       "customer = ?16, technician = ?17, notes = ?18");
  const ControllerIdentity& c = run.controller;
  const VehicleForm& v = run.vehicle;
  // The result is derived from the record at each save. It serves the summaries; Load does not
  // read it back.
  save.Bind(1, run.runId).Bind(2, c.imei).Bind(3, run.started).Bind(4, run.finished).Bind(5, RunResultKey(run));
  save.Bind(6, int64_t(c.controllerId)).Bind(7, c.firmware).Bind(8, c.receiver).Bind(9, c.configChecksum);
  save.Bind(10, c.profileName).Bind(11, c.profileChecksum).Bind(12, v.plate).Bind(13, v.vin);
  save.Bind(14, v.makeModel).Bind(15, v.odometerKm).Bind(16, v.customer).Bind(17, v.technician);
  save.Bind(18, v.notes).Run();
}

// A repeated step replaces its earlier row, so only the latest outcome remains, with the number of
// attempts beside it. The run_id refers to the row that SaveRun writes, so the run is saved first.
void CommissioningJournal::SaveStep(const std::string& runId, int position, const StepOutcome& step) {
  SqliteStatement save(db_,
                       "INSERT OR REPLACE INTO commissioning_steps (run_id, position, step, state, detail_pattern, "
                       "detail_values, skip_reason, measured, started, ended, attempts) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  save.Bind(1, runId).Bind(2, int64_t(position)).Bind(3, StepKey(step.step)).Bind(4, StateKey(step.state));
  // Pattern and values go into separate columns, which lets the sentence be put together in either
  // language after loading.
  save.Bind(5, step.detail.pattern).Bind(6, nlohmann::json(step.detail.values).dump());
  save.Bind(7, step.skipReason).Bind(8, MeasuredJson(step.values)).Bind(9, step.started).Bind(10, step.ended);
  save.Bind(11, int64_t(step.attempts)).Run();
}

// `where` becomes part of the SQL as it stands, so callers pass fixed text and hand over the
// searched value through ?1 alone. Start times are compared as text, so newest first relies on a
// format whose text order is its time order; for equal starts, the row inserted later comes first.
std::vector<RunSummary> CommissioningJournal::Summaries(const char* where, const std::string& value) const {
  std::vector<RunSummary> runs;
  SqliteStatement select(db_, std::string("SELECT ") + kSummaryColumns + " FROM commissioning_runs WHERE " + where +
                                  " ORDER BY started DESC, rowid DESC");
  select.Bind(1, value);
  while (select.Step()) runs.push_back(SummaryFrom(select));
  return runs;
}

std::vector<RunSummary> CommissioningJournal::RunsOfController(const std::string& imei) const {
  return Summaries("imei = ?1", imei);
}

std::vector<RunSummary> CommissioningJournal::RunsOfVehicle(const std::string& plateOrVin) const {
  // Without the last condition an empty search would match every run whose plate or VIN was left
  // blank. NOCASE folds only the letters A to Z, so Cyrillic letters in a plate must match in
  // case.
  return Summaries("(plate = ?1 COLLATE NOCASE OR vin = ?1 COLLATE NOCASE) AND ?1 <> ''", plateOrVin);
}

std::optional<RunRecord> CommissioningJournal::Load(const std::string& runId) const {
  // The columns are read by position below; the list leaves out the result, so its numbering
  // differs from the one in SaveRun.
  SqliteStatement run(db_,
                      "SELECT run_id, imei, started, finished, controller_id, firmware, receiver, config_checksum, "
                      "profile, profile_checksum, plate, vin, make_model, odometer_km, customer, technician, notes "
                      "FROM commissioning_runs WHERE run_id = ?1");
  run.Bind(1, runId);
  if (!run.Step()) return std::nullopt;
  RunRecord record;
  record.runId = run.Text(0);
  record.controller.imei = run.Text(1);
  record.started = run.Text(2);
  record.finished = run.Text(3);
  record.controller.controllerId = int(run.Integer(4));
  record.controller.firmware = run.Text(5);
  record.controller.receiver = run.Text(6);
  record.controller.configChecksum = run.Text(7);
  record.controller.profileName = run.Text(8);
  record.controller.profileChecksum = run.Text(9);
  // Filled by position, so the order must follow the fields of VehicleForm: plate, VIN, model,
  // odometer, customer, technician, notes.
  record.vehicle = {run.Text(10), run.Text(11), run.Text(12), run.Text(13), run.Text(14), run.Text(15), run.Text(16)};
  run.Run();

  // Ordered by the position given to SaveStep, not by the time of writing, so a repeated step
  // keeps its place.
  SqliteStatement steps(db_,
                        "SELECT step, state, detail_pattern, detail_values, skip_reason, measured, started, ended, "
                        "attempts FROM commissioning_steps WHERE run_id = ?1 ORDER BY position");
  steps.Bind(1, runId);
  while (steps.Step()) {
    const std::optional<StepId> id = StepFromKey(steps.Text(0));
    const std::optional<StepState> state = StateFromKey(steps.Text(1));
    if (!id || !state) continue;  // a step this program does not know
    StepOutcome outcome;
    outcome.step = *id;
    outcome.state = *state;
    outcome.detail = {steps.Text(2), StringsFrom(steps.Text(3))};
    outcome.skipReason = steps.Text(4);
    outcome.values = MeasuredFrom(steps.Text(5));
    outcome.started = steps.Text(6);
    outcome.ended = steps.Text(7);
    outcome.attempts = int(steps.Integer(8));
    record.steps.push_back(std::move(outcome));
  }
  return record;
}

}  // namespace orvanta::commissioning
