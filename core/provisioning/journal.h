#pragma once
// The production journal: an SQLite file that says which controller got
// what. One row per unit (known by its IMEI), one per step of every run that
// touched it. Each step is written as it ends, in a statement of its own, so
// a crash or a pulled cable loses nothing that happened before. Several
// runs, profiles and ID ranges share one journal; IDs are handed out inside
// a write transaction, so two stations on one journal never give the same
// ID twice. Throws JournalError when the file cannot be used.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "provisioning/sqlite_database.h"
#include "provisioning/step.h"

namespace orvanta::provisioning {

// What a run was asked to do, stored with each of its steps.
struct RunRecord {
  std::string profileName;
  std::string profileChecksum;  // MD5 of the profile file, hexadecimal
  std::string idRange;          // "FIRST-LAST", empty when the units keep their IDs
  std::string firmwareFile;     // the file's version, empty without a firmware file
};

// Unit results: "unfinished" while its steps run (and after a crash),
// "done", or "failed:" and the key of the step that failed.
inline constexpr std::string_view kUnitUnfinished = "unfinished";
inline constexpr std::string_view kUnitDone = "done";
std::string FailedUnitResult(Step step);

// Where a unit was last seen: what tells a technician which unit a row is
// when its IMEI could not be read (a unit that refused the password).
struct Sighting {
  std::string port;
  std::optional<int> reportedId;  // the ID the controller's frames carried
};

struct UnitRecord {
  int64_t row = 0;
  std::optional<std::string> imei;  // none: the controller reported none, or was never identified
  std::optional<int> controllerId;  // the ID the journal gave it
  std::string firstSeen;            // UTC, "YYYY-MM-DDTHH:MM:SSZ"
  std::string lastSeen;
  std::string result;
  Sighting last;                    // empty port in rows of a journal from before ports were kept
};

struct StepRecord {
  int64_t unit = 0;
  Step step = Step::kIdentify;
  StepResult result = StepResult::kDone;
  std::string detail;
  std::string started;  // UTC, as above
  int64_t durationMs = 0;
  std::string firmware;  // the controller's firmware version after the step, when known
};

// A step with its unit and run, as stored (step and result as their keys).
struct JournalLine {
  UnitRecord unit;
  int64_t runNumber = 0;
  RunRecord run;
  std::string step;
  std::string result;
  std::string detail;
  std::string started;
  int64_t durationMs = 0;
  std::string firmware;
};

// The ID a unit that has none in the journal gets, chosen from the IDs the
// journal has given out; none when there is no free one.
using IdChooser = std::function<std::optional<int>(const std::set<int>& taken)>;

class Journal {
 public:
  explicit Journal(const std::filesystem::path& path);

  // "production.sqlite" in the program's data directory.
  static std::filesystem::path DefaultPath();

  // Starts a run: the steps recorded after this belong to it.
  void BeginRun(const RunRecord& run, const std::string& now);

  // The unit with this IMEI, if the journal knows it.
  std::optional<UnitRecord> FindUnit(std::string_view imei) const;
  // The unit with this IMEI, seen again now (its result back to
  // "unfinished"), or a new one (always for no IMEI). A unit without an ID
  // gets the one `choose` picks, in the same transaction.
  UnitRecord ClaimUnit(const std::optional<std::string>& imei, const IdChooser& choose, const std::string& now,
                       const Sighting& seen = {});
  void AddStep(const StepRecord& step);
  void FinishUnit(int64_t unit, std::string_view result, const std::string& now);

  // Every ID the journal has given out.
  std::set<int> TakenIds() const;
  // Units in the order they were first seen.
  std::vector<UnitRecord> Units() const;
  // Every step with its unit and run, in the order they were recorded.
  std::vector<JournalLine> Lines() const;

 private:
  void CreateSchema();
  // Adds the columns a journal of an earlier program lacks; such a journal
  // stays readable by that program, which names the columns it uses.
  void AddMissingColumns();
  UnitRecord Unit(int64_t row) const;

  mutable SqliteDatabase db_;
  int64_t run_ = 0;
};

// The current time as the journal writes it.
std::string JournalNow();

}  // namespace orvanta::provisioning
