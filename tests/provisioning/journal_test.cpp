// The production journal on its own: IDs handed out and kept, the file's
// permissions, bad files, the CSV export and the ID range.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/temp_dir.h"
#include "provisioning/id_range.h"
#include "provisioning/journal.h"
#include "provisioning/journal_csv.h"

using namespace orvanta;

namespace {

using namespace orvanta::provisioning;

// Gives each test its own temporary directory and a journal path inside it. Nothing is opened
// here: a test constructs the Journal itself, so it can put another file at the path first or
// close the journal and open it again.
class JournalFile : public testing::Test {
 protected:
  testutil::TempDir dir;
  // Built from dir, so dir must stay declared above it: members are initialised in declaration
  // order.
  std::filesystem::path path = dir / "production.sqlite";

  // Wraps a range as the chooser ClaimUnit takes. The range is captured by value, so the chooser
  // outlives the argument; the journal supplies the taken IDs and NextFreeId picks the lowest free
  // one.
  static IdChooser From(IdRange range) {
    return [range](const std::set<int>& taken) { return NextFreeId(range, taken); };
  }
};

// The inner braces close the journal before its permissions are read.
TEST_F(JournalFile, IsCreatedForItsOwnerAlone) {
  { Journal journal(path); }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving only the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The first journal is closed by its block, so the second one can know the earlier units only from
// the file. IDs 10, 11 and 12 are taken by then; the range 11-30 therefore starts giving at 13.
TEST_F(JournalFile, AnImeiKeepsItsIdAcrossRunsAndAUnitWithoutOneAlwaysGetsANewId) {
  {
    Journal journal(path);
    journal.BeginRun({"fleet", "00", "10-20", ""}, "2026-01-01T00:00:00Z");
    EXPECT_EQ(journal.ClaimUnit("111", From({10, 20}), "t1").controllerId, 10);
    // Without an IMEI there is nothing to recognise the unit by, so two identical calls make two
    // rows with the IDs 11 and 12.
    EXPECT_EQ(journal.ClaimUnit(std::nullopt, From({10, 20}), "t1").controllerId, 11);
    EXPECT_EQ(journal.ClaimUnit(std::nullopt, From({10, 20}), "t1").controllerId, 12);
  }
  // Another run, another range: the known IMEI keeps 10; a new one skips the taken IDs.
  Journal journal(path);
  journal.BeginRun({"other", "01", "11-30", ""}, "2026-01-02T00:00:00Z");
  const UnitRecord again = journal.ClaimUnit("111", From({11, 30}), "t2");
  EXPECT_EQ(again.controllerId, 10);
  // Claiming a known unit again moves lastSeen only; firstSeen stays at the first claim.
  EXPECT_EQ(again.firstSeen, "t1");
  EXPECT_EQ(again.lastSeen, "t2");
  EXPECT_EQ(journal.ClaimUnit("222", From({11, 30}), "t2").controllerId, 13);
  EXPECT_EQ(journal.TakenIds(), (std::set<int>{10, 11, 12, 13}));
  EXPECT_EQ(journal.Units().size(), 4u);
}

// With 1-1 the first unit uses up the range, and the second is still recorded, only without an ID.
// When it comes back under 1-2, the chooser is asked again: 1 is taken, so it gets 2.
TEST_F(JournalFile, AFullRangeLeavesTheUnitWithoutAnIdAndAKnownUnitGetsOneLater) {
  Journal journal(path);
  journal.BeginRun({"fleet", "00", "1-1", ""}, "t");
  EXPECT_EQ(journal.ClaimUnit("111", From({1, 1}), "t").controllerId, 1);
  EXPECT_EQ(journal.ClaimUnit("222", From({1, 1}), "t").controllerId, std::nullopt);
  EXPECT_EQ(journal.ClaimUnit("222", From({1, 2}), "t").controllerId, 2);
}

// Lines joins each step with its unit and its run, so the one step added here yields one line
// holding all three. The unit's part shows the state after FinishUnit, not the state when the step
// was added.
TEST_F(JournalFile, StepsAreStoredWithTheirRunAndTheUnitsResult) {
  Journal journal(path);
  journal.BeginRun({"fleet", "abc", "1-9", "m07.12 p03.05"}, "t");
  const UnitRecord unit = journal.ClaimUnit("356789012345678", From({1, 9}), "t");
  journal.AddStep({unit.row, Step::kConfiguration, StepResult::kFailed, "нет ответа", "t", 120, "m07.12 p03.05"});
  journal.FinishUnit(unit.row, FailedUnitResult(Step::kConfiguration), "t3");
  const std::vector<JournalLine> lines = journal.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The result text is built from the step that failed, with the same step name the line itself
  // carries.
  EXPECT_EQ(lines[0].unit.result, "failed:configuration");
  EXPECT_EQ(lines[0].unit.lastSeen, "t3");
  EXPECT_EQ(lines[0].run.profileChecksum, "abc");
  EXPECT_EQ(lines[0].run.firmwareFile, "m07.12 p03.05");
  EXPECT_EQ(lines[0].step, "configuration");
  EXPECT_EQ(lines[0].result, "failed");
  EXPECT_EQ(lines[0].detail, "нет ответа");
  EXPECT_EQ(lines[0].durationMs, 120);
}

TEST_F(JournalFile, AUnitWithoutImeiIsKnownByItsPortAndTheIdItsFramesCarried) {
  Journal journal(path);
  journal.BeginRun({"fleet", "00", "1-9", ""}, "t");
  // A chooser that never offers an ID leaves the unit without one, whatever IDs are free.
  const IdChooser none = [](const std::set<int>&) { return std::nullopt; };
  const UnitRecord unit = journal.ClaimUnit(std::nullopt, none, "t1", {"/dev/ttyUSB3", 1042});
  EXPECT_EQ(unit.last.port, "/dev/ttyUSB3");
  EXPECT_EQ(unit.last.reportedId, 1042);
  EXPECT_EQ(unit.controllerId, std::nullopt);
  // The ID its frames carried is no ID the journal gave: it takes none from a range.
  EXPECT_TRUE(journal.TakenIds().empty());
  EXPECT_EQ(journal.Units().at(0).last.port, "/dev/ttyUSB3");
}

// Opening the journal has to upgrade the older table in place. The block closes the raw database
// first, so the upgrade starts from a finished file.
TEST_F(JournalFile, AJournalOfAnEarlierProgramKeepsItsRowsAndGainsThePortColumns) {
  {
    // The first program's units table, without the port and reported ID.
    SqliteDatabase old(path);
    old.Execute(
        "CREATE TABLE units (unit INTEGER PRIMARY KEY, imei TEXT UNIQUE, controller_id INTEGER, "
        "first_seen TEXT NOT NULL, last_seen TEXT NOT NULL, result TEXT NOT NULL);"
        "INSERT INTO units (imei, controller_id, first_seen, last_seen, result) VALUES ('111', 10, 't0', 't0', 'done');"
        "PRAGMA user_version = 1;");
  }
  Journal journal(path);
  const std::vector<UnitRecord> units = journal.Units();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].controllerId, 10);
  // Rows from before the upgrade have no port to tell, which reads as an empty string.
  EXPECT_EQ(units[0].last.port, "");
  journal.BeginRun({"fleet", "00", "", ""}, "t");
  // Claiming the old unit shows that the added columns can be written as well as read.
  EXPECT_EQ(journal.ClaimUnit("111", From({1, 9}), "t1", {"COM3", 10}).last.port, "COM3");
  // Opened again, nothing is added twice.
  EXPECT_NO_THROW(Journal{path});
}

TEST_F(JournalFile, HostileTextIsStoredAsIs) {
  // Quotes and SQL in a value stay a value: statements are prepared.
  const std::string imei = "1'); DROP TABLE units; --";
  Journal journal(path);
  journal.BeginRun({"x'\"; DELETE FROM runs", "0", "", ""}, "t");
  journal.ClaimUnit(imei, From({1, 2}), "t");
  // Looking the unit up by the very same text proves the value came through unaltered, and the
  // count below proves the table is still there.
  ASSERT_TRUE(journal.FindUnit(imei).has_value());
  EXPECT_EQ(journal.Units().size(), 1u);
}

// The content is compared byte for byte after the refusal, because a wrong path may point at
// somebody's other file, which must not be overwritten.
TEST_F(JournalFile, AFileThatIsNoDatabaseIsRefusedAndLeftAsItIs) {
  testutil::WriteAll(path, std::string(4096, 'x'));
  EXPECT_THROW(Journal{path}, JournalError);
  EXPECT_EQ(testutil::ReadAll(path), std::string(4096, 'x'));
}

// SQLite creates a missing file but not the folders above it, so this path cannot be opened.
TEST_F(JournalFile, AMissingDirectoryIsAnError) { EXPECT_THROW(Journal{dir / "no" / "such.sqlite"}, JournalError); }

// A data folder that cannot be written (a file in its place: the tests run
// as root) is told with the journal's path and the cause.
TEST_F(JournalFile, AFolderThatIsAFileIsToldWithThePath) {
  testutil::WriteAll(dir / "data", "x");
  // Hides the fixture's path on purpose of this test: here the parent folder is a plain file.
  const std::filesystem::path path = dir / "data" / "production.sqlite";
  // The exact message matters here, so the exception is caught by hand; ADD_FAILURE covers the
  // case where nothing is thrown.
  try {
    Journal journal(path);
    ADD_FAILURE() << "opened a journal under a file";
  } catch (const JournalError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": на месте папки в пути стоит файл");
  }
  EXPECT_EQ(testutil::ReadAll(dir / "data"), "x");
}

// Two rules act together. A leading =, + or @ gets an apostrophe, so a spreadsheet shows text and
// does not calculate; a field with a comma, quote or line break is quoted, its quotes doubled. The
// HYPERLINK case needs both, @SUM(A1) only the first.
TEST(JournalCsv, QuotesSeparatorsAndDefusesFormulas) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// The unit's ID and the ID its frames reported are separate columns: 1042 comes third and 4 comes
// last.
TEST(JournalCsv, OneLinePerStepUnderAHeader) {
  JournalLine line;
  line.unit = {1, "356789012345678", 1042, "t0", "t1", "done", {"/dev/ttyUSB0", 4}};
  line.runNumber = 3;
  line.run = {"fleet", "abc", "1040-1049", ""};
  line.step = "id";
  line.result = "done";
  line.detail = "ID 4 -> 1042";
  line.started = "t0";
  line.durationMs = 7;
  line.firmware = "m07.12 p03.05";
  const std::string csv = JournalCsv({line});
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "unit,imei,controller_id,unit_result,first_seen,last_seen,run,profile,profile_checksum,id_range,"
            "firmware_file,step,result,detail,started,duration_ms,firmware,port,reported_id");
  // The search text starts and ends with CRLF, so it matches a whole row and its terminator. The
  // empty firmware file keeps its place as two commas in a row; otherwise the later columns would
  // shift.
  EXPECT_NE(csv.find("\r\n1,356789012345678,1042,done,t0,t1,3,fleet,abc,1040-1049,,id,done,ID 4 -> 1042,t0,7,"
                     "m07.12 p03.05,/dev/ttyUSB0,4\r\n"),
            std::string::npos);
}

// Both ends must be present, in order and at most 65535. Only plain digits pass, so a sign or a
// space is refused, and 000001 is refused although its value would fit.
TEST(IdRange, ParsesFirstDashLastWithinSixteenBits) {
  const struct {
    const char* text;
    std::optional<std::pair<int, int>> range;
  } cases[] = {
      {"1040-1049", std::pair{1040, 1049}}, {"0-65535", std::pair{0, 65535}}, {"7-7", std::pair{7, 7}},
      {"9-1", std::nullopt},                {"1-65536", std::nullopt},        {"-5", std::nullopt},
      {"5-", std::nullopt},                 {"1040", std::nullopt},           {" 1-2", std::nullopt},
      {"1-2-3", std::nullopt},              {"+1-2", std::nullopt},           {"000001-2", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseIdRange(c.text);
    // Asserting here stops the test on a mismatch, so the optional c.range is dereferenced below
    // only when it holds a pair.
    ASSERT_EQ(parsed.has_value(), c.range.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(std::pair(parsed->first, parsed->last), *c.range) << c.text;
    }
  }
}

// Both ends belong to the range: 10 is given first and 12 last. The taken 99 lies outside and
// changes nothing.
TEST(IdRange, NextFreeIdSkipsTakenOnesAndSaysWhenFull) {
  EXPECT_EQ(NextFreeId({10, 12}, {}), 10);
  EXPECT_EQ(NextFreeId({10, 12}, {10, 11, 99}), 12);
  EXPECT_EQ(NextFreeId({10, 12}, {10, 11, 12}), std::nullopt);
}

}  // namespace
