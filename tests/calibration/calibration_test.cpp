/*
 * Checks how a calibration table, which maps sensor readings 0..255 to litres, is completed,
 * written as text, read back and kept in its file. Points marked as defined are the only ones
 * saved; the other values are computed again from them after reading, so the text and the table in
 * memory must agree on the points alone. The first tests work on tables and strings without a
 * file. The TraceListTest ones run a list on a temporary file, where an accepted change goes first
 * to memory and then to disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "calibration/calibrate_ini.h"
#include "calibration/calibration_tables.h"
#include "common/temp_dir.h"

using namespace orvanta;

namespace {

// Builds a table for device 31, sensor 0. Writing `values` and `defined` directly bypasses the
// checks in SetPoint, so readings must lie within 0..255. Complete() has to come last: it derives
// the other values from the entries marked here.
CalibrationTable WithPoints(std::initializer_list<std::pair<int, double>> points) {
  CalibrationTable table = CalibrationTable::Identity(31, 0);
  for (auto [reading, litres] : points) {
    table.values[reading] = litres;
    table.defined[reading] = 1;
  }
  table.Complete();
  return table;
}

TEST(TraceCompletion, InterpolatesAndExtrapolatesFromTwoPoints) {
  const CalibrationTable table = WithPoints({{10, 5.0}, {20, 15.0}});
  // Both points lie on litres = reading - 5, so the same slope of 1 serves between them and beyond
  // both ends: 15 gives 10, 0 gives -5 and 255 gives 250. Negative litres are not clamped.
  EXPECT_DOUBLE_EQ(table.values[15], 10.0);
  EXPECT_DOUBLE_EQ(table.values[0], -5.0);
  EXPECT_DOUBLE_EQ(table.values[255], 250.0);
}

TEST(TraceCompletion, UsesTheOuterPairsBeyondTheEnds) {
  const CalibrationTable table = WithPoints({{100, 0.0}, {110, 10.0}, {120, 30.0}});
  EXPECT_DOUBLE_EQ(table.values[90], -10.0);   // slope 1 of the first pair
  EXPECT_DOUBLE_EQ(table.values[115], 20.0);   // slope 2 between 110 and 120
  EXPECT_DOUBLE_EQ(table.values[130], 50.0);   // slope 2 of the last pair
}

TEST(TraceCompletion, FewerThanTwoPointsGiveTheIdentity) {
  const CalibrationTable table = WithPoints({{100, 50.0}});
  EXPECT_DOUBLE_EQ(table.values[100], 50.0);
  // One point gives no slope, so the neighbours keep litres equal to the reading while the point
  // itself stays at 50.
  EXPECT_DOUBLE_EQ(table.values[99], 99.0);
  EXPECT_DOUBLE_EQ(table.values[255], 255.0);
}

TEST(CalibrationFormat, WritesHeadersAndPoints) {
  const CalibrationTable table = WithPoints({{100, 50.0}});
  EXPECT_EQ(orvanta::FormatCalibration({table}), "[KMRobj=0031-0]\r\n0100=50.0\r\n");
  CalibrationTable second = CalibrationTable::Identity(7, 2);
  // -0.25 is exact in binary and lies halfway between two one-digit results, so it is written as
  // -0.2, the even digit. 1234.56 becomes 1234.6. This table is never completed, which does not
  // matter to the writer because it takes the defined entries alone.
  second.values[3] = -0.25;
  second.defined[3] = 1;
  second.values[255] = 1234.56;
  second.defined[255] = 1;
  EXPECT_EQ(orvanta::FormatCalibration({table, second}),
            "[KMRobj=0031-0]\r\n0100=50.0\r\n[KMRobj=0007-2]\r\n0003=-0.2\r\n0255=1234.6\r\n");
  EXPECT_EQ(orvanta::FormatCalibration({}), "");
}

TEST(CalibrationRead, ReadsWhatItWrites) {
  // The points have no more than one decimal, so the text loses nothing and exact comparison
  // holds. The second table has no points: its header alone must bring it back as the identity.
  const std::vector<CalibrationTable> tables{WithPoints({{10, 5.0}, {20, 15.0}}), CalibrationTable::Identity(12, 1)};
  orvanta::CalibrationReadStatus status;
  const auto back = orvanta::ParseCalibration(orvanta::FormatCalibration(tables), &status);
  EXPECT_TRUE(status.complete());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].values, tables[0].values);
  EXPECT_EQ(back[0].defined, tables[0].defined);
  EXPECT_EQ(back[1].deviceId, 12);
  EXPECT_EQ(back[1].sensor, 1);
  EXPECT_EQ(back[1].values, tables[1].values);
}

TEST(CalibrationRead, FollowsTheLineRules) {
  orvanta::CalibrationReadStatus status;
  // Lines before the first header are ignored; the header's prefix and
  // separator are not checked; readings outside 0..255 are ignored; LF is
  // dropped; the last line without CR is not read.
  const auto tables = orvanta::ParseCalibration(
      "junk without equals\r\n0001=9\r\n[XXXXXX#0042/1]\n\r\n-5=1\r\n0256=7\r\n0010=2.5\r\n0020=4,5\r\n0030=7", &status);
  EXPECT_TRUE(status.complete());
  ASSERT_EQ(tables.size(), 1u);
  // Id and sensor are taken by position: characters 8 to 11 hold 0042 and character 13 holds 1,
  // the same places as in [KMRobj=0031-0].
  EXPECT_EQ(tables[0].deviceId, 42);
  EXPECT_EQ(tables[0].sensor, 1);
  EXPECT_EQ(tables[0].PointCount(), 2);
  EXPECT_DOUBLE_EQ(tables[0].values[10], 2.5);
  EXPECT_DOUBLE_EQ(tables[0].values[20], 4.0) << "the decimal separator is a point";
  // The points kept are 10 = 2.5 and 20 = 4.0, a slope of 0.15, so 30 gives 4.0 + 1.5 = 5.5. Had
  // the last line been read, the value would be 7.
  EXPECT_NEAR(tables[0].values[30], 5.5, 1e-9) << "extrapolated, the unterminated line was not read";
}

TEST(CalibrationRead, LinesWithoutEqualsArePassedOver) {
  orvanta::CalibrationReadStatus status;
  const auto tables = orvanta::ParseCalibration(
      "[KMRobj=0001-0]\r\n0010=5.0\r\n\r\n0020=15.0\r\nbroken\r\n\r\n[KMRobj=0002-0]\r\n0100=50.0\r\n", &status);
  EXPECT_TRUE(status.complete());
  EXPECT_EQ(status.skippedLines, 3);
  EXPECT_EQ(status.firstSkippedLine, 3);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_DOUBLE_EQ(tables[0].values[15], 10.0) << "completed";
  EXPECT_DOUBLE_EQ(tables[0].values[20], 15.0);
  EXPECT_EQ(tables[1].deviceId, 2);
  EXPECT_DOUBLE_EQ(tables[1].values[100], 50.0);
}

TEST(CalibrationRead, ShortAndOddHeadersDoNotCrash) {
  const auto tables = orvanta::ParseCalibration("[]\r\n[KMRobj=12\r\n[KMRobj=0005-x]\r\n[KMRobj=0005-7]\r\n");
  // Four lines give three tables, so one of them opens none. Missing digits read as 0, and the
  // reader keeps sensor 7 although AddTable refuses 3.
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0].deviceId, 0);
  EXPECT_EQ(tables[1].sensor, 0);
  EXPECT_EQ(tables[2].sensor, 7);
}

TEST(CalibrationRead, JunkNumbersReadAsZero) {
  const auto tables = orvanta::ParseCalibration("[KMRobj=0001-0]\r\n0005=nan\r\n0006=inf\r\n0007=1e999\r\n");
  ASSERT_EQ(tables.size(), 1u);
  // The identity would give 5, 6 and 7 here, so zeros show that the entries were not just left at
  // their defaults.
  for (int reading : {5, 6, 7}) EXPECT_EQ(tables[0].values[reading], 0.0) << reading;
}

TEST(CalibrationRead, TooManyTablesEndTheReading) {
  std::string text;
  // `<=` writes one header more than the limit. The tables before it are kept, and repeated ids
  // are not merged.
  for (size_t i = 0; i <= orvanta::kMaxCalibrationTables; ++i) text += "[]\r\n";
  orvanta::CalibrationReadStatus status;
  EXPECT_EQ(orvanta::ParseCalibration(text, &status).size(), orvanta::kMaxCalibrationTables);
  EXPECT_TRUE(status.tooManyTables);
}

// Members are built in this order, each from the one before: the directory, the path in it, the
// list on that path. Nothing is read until LoadFile(), so a test can put any file there first.
class TraceListTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::filesystem::path file = dir / "Calibrate.ini";
  CalibrationTables list{file};
};

TEST_F(TraceListTest, MissingFileGivesAnEmptyList) {
  const CalibrationLoadResult result = list.LoadFile();
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.file.error, orvanta::FileReadError::kMissing);
  EXPECT_TRUE(list.Tables().empty());
}

// A FIFO, a device or a file larger than 10000 full tables can be is not
// read: the list stays empty and the reason is told, at once.
TEST_F(TraceListTest, OnlyABoundedRegularFileIsRead) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(list.LoadFile().file.error, orvanta::FileReadError::kNotRegular);
  CalibrationTables device("/dev/zero");
  EXPECT_EQ(device.LoadFile().file.error, orvanta::FileReadError::kNotRegular);
  // The FIFO must go before WriteAll, since opening it for writing would wait for a reader. The
  // file is then stretched to one byte over the limit, so its valid header must not be loaded
  // either.
  std::filesystem::remove(file);
  testutil::WriteAll(file, "[KMRobj=0031-0]\r\n");
  std::filesystem::resize_file(file, orvanta::kMaxCalibrationFileSize + 1);
  const CalibrationLoadResult tooLarge = list.LoadFile();
  EXPECT_FALSE(tooLarge.opened);
  EXPECT_EQ(tooLarge.file.error, orvanta::FileReadError::kTooLarge);
  EXPECT_TRUE(list.Tables().empty());
}

TEST_F(TraceListTest, EveryChangeRewritesTheFile) {
  EXPECT_EQ(list.AddTable(31, 0), 0);
  EXPECT_EQ(testutil::ReadAll(file), "[KMRobj=0031-0]\r\n");
  EXPECT_TRUE(list.SetPoint(0, 10, 5.0));
  EXPECT_TRUE(list.SetPoint(0, 20, 15.0));
  EXPECT_EQ(testutil::ReadAll(file), "[KMRobj=0031-0]\r\n0010=5.0\r\n0020=15.0\r\n");
  // The value at 255 is completed in memory but absent from the file text above. The second list
  // has to compute it again from the two points.
  EXPECT_DOUBLE_EQ(list.Tables()[0].values[255], 250.0);

  CalibrationTables reread(file);
  EXPECT_TRUE(reread.LoadFile().status.complete());
  EXPECT_EQ(reread.Tables()[0].values, list.Tables()[0].values);
}

TEST_F(TraceListTest, BlankLineBetweenTablesLosesNoTableOnTheNextSave) {
  testutil::WriteAll(file, "[KMRobj=0001-0]\r\n0010=5.0\r\n\r\n[KMRobj=0002-1]\r\n0020=7.5\r\n");
  const CalibrationLoadResult result = list.LoadFile();
  EXPECT_TRUE(result.status.complete());
  EXPECT_EQ(result.status.firstSkippedLine, 3);
  ASSERT_EQ(list.Tables().size(), 2u);
  EXPECT_TRUE(list.SetPoint(0, 30, 9.0));
  // The blank line is gone after the save because the file is written anew from the tables, not
  // edited in place.
  EXPECT_EQ(testutil::ReadAll(file), "[KMRobj=0001-0]\r\n0010=5.0\r\n0030=9.0\r\n[KMRobj=0002-1]\r\n0020=7.5\r\n");
}

TEST_F(TraceListTest, ExistingTableIsRefusedAndTheFileUnchanged) {
  ASSERT_EQ(list.AddTable(31, 0), 0);
  // The marker replaces the saved text behind the list's back, so any save would show. AddTable
  // returns 1 for an existing pair, 0 for a new table and -1 for ids it refuses.
  testutil::WriteAll(file, "marker");
  EXPECT_EQ(list.AddTable(31, 0), 1);
  EXPECT_EQ(testutil::ReadAll(file), "marker");
  EXPECT_EQ(list.Tables().size(), 1u);
}

TEST_F(TraceListTest, IdsTheFileCannotHoldAreRefused) {
  // The header has four digits for the id, so 12345 does not fit. A refusal comes before any save,
  // hence no file at all.
  EXPECT_EQ(list.AddTable(12345, 0), -1);
  EXPECT_EQ(list.AddTable(1, 3), -1);
  EXPECT_EQ(list.AddTable(-1, 0), -1);
  EXPECT_TRUE(list.Tables().empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TraceListTest, SetPointRefusesReadingsOutsideTheTable) {
  ASSERT_EQ(list.AddTable(1, 0), 0);
  EXPECT_FALSE(list.SetPoint(0, 256, 1.0));
  EXPECT_FALSE(list.SetPoint(0, -1, 1.0));
  // The first argument is the table's index, not its device id: with one table, index 1 is out of
  // range.
  EXPECT_FALSE(list.SetPoint(1, 5, 1.0));
  EXPECT_FALSE(list.SetPoint(0, 5, std::nan("")));
  EXPECT_EQ(list.Tables()[0].PointCount(), 0);
}

TEST_F(TraceListTest, DeletingThePointOfATwoPointTableRestoresTheIdentity) {
  ASSERT_EQ(list.AddTable(1, 0), 0);
  list.SetPoint(0, 10, 5.0);
  list.SetPoint(0, 20, 15.0);
  std::string asked;
  // The second argument counts the defined points, so 0 means reading 10, the first of them. A
  // false answer to the question leaves both points in place.
  EXPECT_FALSE(list.DeletePoint(0, 0, [&](const std::string& q) { asked = q; return false; }));
  EXPECT_EQ(asked, "Вы уверены, что хотите удалить выбранное значение?");
  EXPECT_EQ(list.Tables()[0].PointCount(), 2);
  EXPECT_TRUE(list.DeletePoint(0, 0, [](const std::string&) { return true; }));
  const CalibrationTable& table = list.Tables()[0];
  EXPECT_DOUBLE_EQ(table.values[20], 15.0);
  // With one point left the slope is gone: 10 returns from 5.0 to 10.0, while 20 keeps its own
  // 15.0.
  EXPECT_DOUBLE_EQ(table.values[10], 10.0);
  EXPECT_DOUBLE_EQ(table.values[200], 200.0);
  EXPECT_FALSE(list.DeletePoint(0, 1)) << "no second point any more";
  EXPECT_EQ(testutil::ReadAll(file), "[KMRobj=0001-0]\r\n0020=15.0\r\n");
}

TEST_F(TraceListTest, DeleteTableAsksFirst) {
  list.AddTable(1, 0);
  list.AddTable(2, 1);
  EXPECT_EQ(list.DeleteTable(0, [](const std::string&) { return false; }), 0);
  // The answer is true only for the exact question, so a changed text would show up as 0 tables
  // deleted.
  EXPECT_EQ(list.DeleteTable(0, [](const std::string& q) {
    return q == "Вы уверены, что хотите удалить выбранную таблицу?";
  }), 1);
  EXPECT_EQ(list.DeleteTable(5), 0);
  ASSERT_EQ(list.Tables().size(), 1u);
  EXPECT_EQ(testutil::ReadAll(file), "[KMRobj=0002-1]\r\n");
}

TEST_F(TraceListTest, FailedSaveKeepsTheOldFile) {
  list.AddTable(1, 0);
  const std::string before = testutil::ReadAll(file);
  {
    // The header takes 17 bytes and fits, but the first point adds 10, and 27 is over the limit of
    // 20. Each save in the loop therefore fails, and the old file must survive all ten.
    testutil::FileSizeLimit limit(20);
    for (int reading = 0; reading < 10; ++reading) list.SetPoint(0, reading, reading * 1.5);
  }
  EXPECT_EQ(testutil::ReadAll(file), before);
  EXPECT_EQ(list.LastSaveError(), std::errc::file_too_large);
  EXPECT_EQ(list.Tables()[0].PointCount(), 10) << "the list in memory keeps the change";
}
}  // namespace
