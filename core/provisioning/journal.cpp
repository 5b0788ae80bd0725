/*
 * Keeps the production journal in three SQLite tables, where a row in steps points at one row in
 * units and one in runs. The constructor sets how writes reach the disk and brings the schema up
 * to date, so the statements further down can count on every column they name. BeginRun leaves its
 * row number in run_ and AddStep stamps it on each step, so a run has to begin before its steps
 * are added. A unit goes through ClaimUnit, which returns its row, then AddStep and FinishUnit
 * with that row.
 */
#include "provisioning/journal.h"

#include <cstdio>
#include <ctime>

#include "paths/data_directory.h"
#include "platform/calendar.h"

namespace orvanta::provisioning {
namespace {

// The schema this program writes; a journal from a newer program is refused
// rather than half understood.
constexpr int64_t kSchemaVersion = 1;

// IF NOT EXISTS lets this run on every open. UNIQUE on imei still allows many rows without one,
// because SQLite treats each NULL as different from the others. The INTEGER PRIMARY KEY columns
// are SQLite's own row IDs, which is why LastInsertRowId gives the key of a new run or unit.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS runs (
  run              INTEGER PRIMARY KEY,
  started          TEXT NOT NULL,
  profile          TEXT NOT NULL,
  profile_checksum TEXT NOT NULL,
  id_range         TEXT NOT NULL,
  firmware_file    TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS units (
  unit          INTEGER PRIMARY KEY,
  imei          TEXT UNIQUE,
  controller_id INTEGER,
  first_seen    TEXT NOT NULL,
  last_seen     TEXT NOT NULL,
  result        TEXT NOT NULL,
  port          TEXT,
  reported_id   INTEGER
);
CREATE TABLE IF NOT EXISTS steps (
  step_row    INTEGER PRIMARY KEY,
  unit        INTEGER NOT NULL REFERENCES units(unit),
  run         INTEGER NOT NULL REFERENCES runs(run),
  step        TEXT NOT NULL,
  result      TEXT NOT NULL,
  detail      TEXT NOT NULL,
  started     TEXT NOT NULL,
  duration_ms INTEGER NOT NULL,
  firmware    TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS steps_by_unit ON steps(unit);
)sql";

// Columns added to `units` after the first journals were written.
constexpr const char* kLaterUnitColumns[][2] = {{"port", "TEXT"}, {"reported_id", "INTEGER"}};

// UnitFrom reads these by position, and Lines spells out the same list with a table prefix. A new
// column has to go into all three places, and the count below must follow.
constexpr const char* kUnitColumns = "unit, imei, controller_id, first_seen, last_seen, result, port, reported_id";
constexpr int kUnitColumnCount = 8;

UnitRecord UnitFrom(const SqliteStatement& row) {
  UnitRecord unit;
  unit.row = row.Integer(0);
  unit.imei = row.OptionalText(1);
  if (const auto id = row.OptionalInteger(2)) unit.controllerId = int(*id);
  unit.firstSeen = row.Text(3);
  unit.lastSeen = row.Text(4);
  unit.result = row.Text(5);
  unit.last.port = row.Text(6);
  if (const auto id = row.OptionalInteger(7)) unit.last.reportedId = int(*id);
  return unit;
}

// Widens an optional ID for binding; none stays none, so a reported ID of 0 remains different from
// no reported ID.
std::optional<int64_t> Optional(const std::optional<int>& value) {
  return value ? std::optional<int64_t>(*value) : std::nullopt;
}

}  // namespace

std::string FailedUnitResult(Step step) { return "failed:" + std::string(StepKey(step)); }

std::string JournalNow() {
  std::tm utc{};
  platform::UtcCalendarTime(std::time(nullptr), &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 come out as 2024-01. Fixed widths
  // with leading zeros make these texts sort in time order.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::filesystem::path Journal::DefaultPath() { return DataDirectory() / "production.sqlite"; }

Journal::Journal(const std::filesystem::path& path) : db_(path) {
  // Write-ahead logging: a step's row is safe once its statement returns,
  // whatever happens to the program afterwards, without waiting for the disk
  // each time (see ClaimUnit for the one write that does wait).
  SqliteStatement mode(db_, "PRAGMA journal_mode = WAL");
  mode.Run();
  db_.Execute("PRAGMA synchronous = NORMAL");
  CreateSchema();
}

void Journal::CreateSchema() {
  SqliteStatement version(db_, "PRAGMA user_version");
  // SQLite reports 0 for a file that never had a version set, so a new journal passes the check
  // below and gets its tables.
  const int64_t found = version.Step() ? version.Integer(0) : 0;
  version.Run();
  if (found > kSchemaVersion) throw JournalError("the journal was written by a newer version of the program");
  // Tables, added columns and the version number take effect together at Commit, so no other
  // connection sees a half-upgraded journal.
  SqliteTransaction transaction(db_);
  db_.Execute(kSchema);
  // Needs the units table, so it follows the schema. In a new file both later columns are already
  // there and nothing is added.
  AddMissingColumns();
  db_.Execute("PRAGMA user_version = 1");
  transaction.Commit();
}

void Journal::AddMissingColumns() {
  std::set<std::string> present;
  SqliteStatement columns(db_, "SELECT name FROM pragma_table_info('units')");
  while (columns.Step()) present.insert(columns.Text(0));
  // Fixed names from the table above: nothing from outside reaches the SQL.
  for (const auto& [name, type] : kLaterUnitColumns) {
    // SQLite fails on adding a column that exists, and its ADD COLUMN has no IF NOT EXISTS. Rows
    // already in the table read NULL in an added column.
    if (present.contains(name)) continue;
    db_.Execute((std::string("ALTER TABLE units ADD COLUMN ") + name + " " + type).c_str());
  }
}

void Journal::BeginRun(const RunRecord& run, const std::string& now) {
  SqliteStatement insert(db_,
                         "INSERT INTO runs (started, profile, profile_checksum, id_range, firmware_file) "
                         "VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, now).Bind(2, run.profileName).Bind(3, run.profileChecksum).Bind(4, run.idRange);
  insert.Bind(5, run.firmwareFile).Run();
  // Read right after the insert: a later insert on this connection would replace the value.
  run_ = db_.LastInsertRowId();
}

std::optional<UnitRecord> Journal::FindUnit(std::string_view imei) const {
  SqliteStatement find(db_, std::string("SELECT ") + kUnitColumns + " FROM units WHERE imei = ?1");
  find.Bind(1, imei);
  if (!find.Step()) return std::nullopt;
  UnitRecord unit = UnitFrom(find);
  find.Run();
  return unit;
}

UnitRecord Journal::Unit(int64_t row) const {
  SqliteStatement find(db_, std::string("SELECT ") + kUnitColumns + " FROM units WHERE unit = ?1");
  find.Bind(1, row);
  // The row number comes from ClaimUnit, which has just committed that row, so finding none is an
  // error here and not an ordinary answer as in FindUnit.
  if (!find.Step()) throw JournalError("a unit vanished from the journal");
  UnitRecord unit = UnitFrom(find);
  find.Run();
  return unit;
}

UnitRecord Journal::ClaimUnit(const std::optional<std::string>& imei, const IdChooser& choose,
                              const std::string& now, const Sighting& seen) {
  // An ID given out is on the disk before it is written to a controller: a
  // power cut must not hand it to a second unit.
  db_.Execute("PRAGMA synchronous = FULL");
  // Declared before the transaction so that it is destroyed after it: SQLite does not change the
  // synchronous setting inside a transaction. The destructor catches the error because an
  // exception leaving it would end the program.
  struct Relax {
    SqliteDatabase& db;
    ~Relax() {
      try {
        db.Execute("PRAGMA synchronous = NORMAL");
      } catch (const JournalError&) {
        // Left at FULL: slower, never less safe.
      }
    }
  } relax{db_};
  // The lookup, the choice of an ID and the write share this transaction. Reading TakenIds ahead
  // of it would let another station take the same ID in between.
  SqliteTransaction transaction(db_);
  std::optional<UnitRecord> known = imei ? FindUnit(*imei) : std::nullopt;
  std::optional<int64_t> id;
  // An ID already in the journal wins and `choose` is not called: a unit stored with 12 keeps 12
  // even when this run gives out 100-199. When `choose` finds none, the unit is still stored,
  // without an ID, and the caller sees that in the returned record.
  if (known && known->controllerId) id = *known->controllerId;
  else if (const auto chosen = choose(TakenIds())) id = *chosen;
  int64_t row = 0;
  if (known) {
    // first_seen stays as it was. Port and reported ID are replaced even by an empty sighting, so
    // a call that leaves out `seen` clears the earlier ones.
    SqliteStatement update(db_,
                           "UPDATE units SET last_seen = ?1, result = ?2, controller_id = ?3, port = ?4, "
                           "reported_id = ?5 WHERE unit = ?6");
    update.Bind(1, now).Bind(2, kUnitUnfinished).Bind(3, id).Bind(4, seen.port).Bind(5, Optional(seen.reportedId));
    update.Bind(6, known->row).Run();
    row = known->row;
  } else {
    // ?3 is used twice, giving a new unit the same first and last time; the bind numbers after it
    // are therefore one lower than the column positions.
    SqliteStatement insert(db_,
                           "INSERT INTO units (imei, controller_id, first_seen, last_seen, result, port, reported_id) "
                           "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6)");
    insert.Bind(1, imei).Bind(2, id).Bind(3, now).Bind(4, kUnitUnfinished).Bind(5, seen.port);
    insert.Bind(6, Optional(seen.reportedId)).Run();
    row = db_.LastInsertRowId();
  }
  transaction.Commit();
  return Unit(row);
}

// run_ is 0 until BeginRun has been called, and Lines joins on the run, so a step added before
// that would not show up there.
void Journal::AddStep(const StepRecord& step) {
  SqliteStatement insert(db_,
                         "INSERT INTO steps (unit, run, step, result, detail, started, duration_ms, firmware) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  insert.Bind(1, step.unit).Bind(2, run_).Bind(3, StepKey(step.step)).Bind(4, ResultKey(step.result));
  insert.Bind(5, step.detail).Bind(6, step.started).Bind(7, step.durationMs).Bind(8, step.firmware).Run();
}

// `unit` is the row number from ClaimUnit, not the controller's ID.
void Journal::FinishUnit(int64_t unit, std::string_view result, const std::string& now) {
  SqliteStatement update(db_, "UPDATE units SET result = ?1, last_seen = ?2 WHERE unit = ?3");
  update.Bind(1, result).Bind(2, now).Bind(3, unit).Run();
}

// Counts units of any result, so an ID given to a unit that failed or never finished is not handed
// out again.
std::set<int> Journal::TakenIds() const {
  std::set<int> taken;
  SqliteStatement select(db_, "SELECT DISTINCT controller_id FROM units WHERE controller_id IS NOT NULL");
  while (select.Step()) taken.insert(int(select.Integer(0)));
  return taken;
}

std::vector<UnitRecord> Journal::Units() const {
  std::vector<UnitRecord> units;
  SqliteStatement select(db_, std::string("SELECT ") + kUnitColumns + " FROM units ORDER BY unit");
  while (select.Step()) units.push_back(UnitFrom(select));
  return units;
}

std::vector<JournalLine> Journal::Lines() const {
  std::vector<JournalLine> lines;
  // Inner joins: a unit without steps gives no line. The unit's columns hold its present state, so
  // older steps also show the latest result and port.
  SqliteStatement select(db_,
                         "SELECT u.unit, u.imei, u.controller_id, u.first_seen, u.last_seen, u.result, u.port, "
                         "u.reported_id, r.run, r.profile, r.profile_checksum, r.id_range, r.firmware_file, "
                         "s.step, s.result, s.detail, s.started, s.duration_ms, s.firmware "
                         "FROM steps s JOIN units u ON u.unit = s.unit JOIN runs r ON r.run = s.run "
                         "ORDER BY s.step_row");
  while (select.Step()) {
    // With c = 8 the run's columns are 8 to 12 and the step's 13 to 18.
    constexpr int c = kUnitColumnCount;  // the run's and the step's columns follow the unit's
    JournalLine line;
    line.unit = UnitFrom(select);
    line.runNumber = select.Integer(c);
    // Filled in the order RunRecord declares its members; reordering them there would mix up the
    // texts without a compile error.
    line.run = {select.Text(c + 1), select.Text(c + 2), select.Text(c + 3), select.Text(c + 4)};
    line.step = select.Text(c + 5);
    line.result = select.Text(c + 6);
    line.detail = select.Text(c + 7);
    line.started = select.Text(c + 8);
    line.durationMs = select.Integer(c + 9);
    line.firmware = select.Text(c + 10);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace orvanta::provisioning
