// What the calibration editor is built on besides the tables: the live
// reading of the chosen sensor and when its silence is told, the "КОН:"
// conversion, and one table as CSV out and in (text and file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "calibration/sensor_watch.h"
#include "calibration/calibration_csv.h"
#include "calibration/calibration_entry.h"
#include "calibration/calibration_tables.h"
#include "common/temp_dir.h"

using namespace orvanta;

namespace {

// The third sensor answers with 33 in each status, while the first two take their reading and
// validity from the arguments.
ControllerStatus Status(uint8_t an1, bool ok1, uint8_t an2 = 0, bool ok2 = true) {
  ControllerStatus status{};
  status.an1 = an1;
  status.an1Ok = ok1;
  status.an2 = an2;
  status.an2Ok = ok2;
  status.an3 = 33;
  status.an3Ok = true;
  return status;
}

TEST(SensorWatch, ReadingsOfTheChosenSensor) {
  SensorWatch watch;
  EXPECT_EQ(watch.Take(Status(120, true)).n, 0) << "no sensor chosen";
  watch.Select(0);
  EXPECT_EQ(watch.Take(Status(120, true)).n, 120);
  watch.Select(2);
  EXPECT_EQ(watch.Take(Status(120, true)).n, 33);
  // RawReading() passes the byte on even when the sensor is flagged as not answering, whereas
  // Take() gives 0 then.
  EXPECT_EQ(SensorWatch::RawReading(Status(7, false), 0), 7);
  EXPECT_EQ(SensorWatch::RawReading(Status(7, false), -1), -1);
}

// The message comes once when the sensor stops answering after giving
// readings, once when a silent sensor has just been chosen, and not again
// while it stays silent.
TEST(SensorWatch, SilenceIsToldOncePerCause) {
  SensorWatch watch;
  watch.Select(0);
  // The message is expected at the two turns where silence follows an answer. The answer 151
  // between them arms it again.
  const struct {
    bool answers;
    int n;
    bool told;
  } turns[] = {{true, 150, false}, {false, 0, true}, {false, 0, false}, {false, 0, false},
               {true, 151, false}, {false, 0, true}, {false, 0, false}};
  for (size_t i = 0; i < std::size(turns); ++i) {
    // A silent turn still carries 99 in the status, so the expected 0 shows that the byte of a
    // silent sensor is ignored.
    const SensorWatch::Reading reading = watch.Take(Status(uint8_t(turns[i].answers ? turns[i].n : 99), turns[i].answers));
    EXPECT_EQ(reading.n, turns[i].n) << i;
    EXPECT_EQ(reading.tellSilent, turns[i].told) << i;
  }
  // The first sensor keeps answering here, so the message can come only from the second.
  watch.Select(1);
  EXPECT_TRUE(watch.Take(Status(150, true, 50, false)).tellSilent) << "a silent sensor just chosen";
  EXPECT_FALSE(watch.Take(Status(150, true, 50, false)).tellSilent);
  // Selecting the sensor that is already chosen counts as a new choice and arms the message again.
  watch.Select(1);
  EXPECT_TRUE(watch.Take(Status(150, true, 50, false)).tellSilent) << "chosen again";
}

TEST(TraceEntry, KonGivesTheReading) {
  // The values fit a division by four rounded down: 1023 / 4 is 255.75 and gives 255, and 3 gives
  // 0. For 9999 the quotient would be 2499, which is held at 255.
  EXPECT_EQ(KonToReading(1023), 255);
  EXPECT_EQ(KonToReading(400), 100);
  EXPECT_EQ(KonToReading(3), 0);
  EXPECT_EQ(KonToReading(9999), 255);
}

TEST(TraceCsv, WritesThePointsAndReadsThemBack) {
  CalibrationTable table = CalibrationTable::Identity(31, 0);
  // A point needs its value and its defined flag. The identity values at the other readings stay
  // out of the CSV.
  table.values[10] = 5.0;
  table.defined[10] = 1;
  table.values[200] = 123.45;
  table.defined[200] = 1;
  const std::string csv = orvanta::FormatTraceCsv(table);
  EXPECT_EQ(csv, "reading;litres\r\n10;5\r\n200;123.45\r\n");
  const orvanta::TraceCsvResult back = orvanta::ParseTraceCsv(csv);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.points, (orvanta::TracePoints{{10, 5.0}, {200, 123.45}}));
}

TEST(TraceCsv, TakesWhatSpreadsheetsWrite) {
  // One text covers a Cyrillic header, a decimal comma, an empty line, spaces around fields, mixed
  // line ends and a plus sign. The points come back in file order, 255 before 17, not sorted.
  const orvanta::TraceCsvResult result = orvanta::ParseTraceCsv("Показание;Литры\n0;0,5\n\n 255 ; -1.25 \r\n17;+3\n");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.points, (orvanta::TracePoints{{0, 0.5}, {255, -1.25}, {17, 3.0}}));
}

TEST(TraceCsv, RefusesTheWholeFileAtTheFirstBadLine) {
  const struct {
    const char* text;
    int line;
    const char* error;
  } cases[] = {
      {"10;5\n256;1\n", 2, "строка 2: показание должно быть целым числом от 0 до 255"},
      {"10;5\n-1;1\n", 2, "строка 2: показание должно быть целым числом от 0 до 255"},
      {"10.5;5\n", 1, "строка 1: показание должно быть целым числом от 0 до 255"},
      {"reading;litres\n10;abc\n", 2, "строка 2: литры должны быть числом"},
      {"10;nan\n", 1, "строка 1: литры должны быть числом"},
      {"10;1e999\n", 1, "строка 1: литры должны быть числом"},
      {"10;\n", 1, "строка 1: литры должны быть числом"},
      {"10;+-5\n", 1, "строка 1: литры должны быть числом"},
      {"10;5\n10;6\n", 2, "строка 2: это показание уже встречалось"},
      {"10,5\n", 1, "строка 1: ожидается «показание;литры»"},
      {"10;5;7\n", 1, "строка 1: ожидается «показание;литры»"},
      {"reading;litres\nx;1\n", 2, "строка 2: показание должно быть целым числом от 0 до 255"},
      {"reading;litres\n", 0, "в файле нет ни одной точки"},
      {"", 0, "в файле нет ни одной точки"},
  };
  for (const auto& c : cases) {
    const orvanta::TraceCsvResult result = orvanta::ParseTraceCsv(c.text);
    EXPECT_FALSE(result.ok()) << c.text;
    // In the first case the line "10;5" is good, yet its point isn't returned, so a caller can't
    // import half a table.
    EXPECT_TRUE(result.points.empty()) << c.text;
    EXPECT_EQ(result.errorLine, c.line) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

// A CSV file is read only when it is a regular file of a table's size, so a
// FIFO cannot hold the window up and a huge file is not read into memory;
// what is refused says why and parses nothing.
TEST(TraceCsvFile, ReadsOnlyABoundedRegularFile) {
  testutil::TempDir dir;
  const std::filesystem::path good = dir / "good.csv";
  testutil::WriteAll(good, "reading;litres\r\n10;5,5\r\n20;15.25\r\n");
  const orvanta::TraceCsvFileResult read = orvanta::ReadTraceCsvFile(good);
  ASSERT_TRUE(read.ok()) << read.table.error;
  EXPECT_EQ(read.table.points, (orvanta::TracePoints{{10, 5.5}, {20, 15.25}}));

  const std::filesystem::path fifo = dir / "fifo.csv";
  // Nothing opens the FIFO for writing, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path huge = dir / "huge.csv";
  std::string text = "reading;litres\r\n10;5\r\n";
  text.resize(orvanta::kMaxTraceCsvBytes + 1, '\n');  // blank lines: a table but for its size
  testutil::WriteAll(huge, text);
  const std::filesystem::path justFits = dir / "just-fits.csv";
  // Cut to exactly the limit, the same text must be read: the limit itself is allowed and one byte
  // more isn't.
  text.resize(orvanta::kMaxTraceCsvBytes);
  testutil::WriteAll(justFits, text);
  EXPECT_TRUE(orvanta::ReadTraceCsvFile(justFits).ok());

  // /dev/zero yields endless data though it has no file size to speak of, so a size check alone
  // wouldn't stop it; the file type has to be tested.
  const struct {
    std::filesystem::path path;
    orvanta::FileReadError error;
  } refused[] = {
      {fifo, orvanta::FileReadError::kNotRegular},
      {dir.path(), orvanta::FileReadError::kNotRegular},
      {"/dev/zero", orvanta::FileReadError::kNotRegular},
      {huge, orvanta::FileReadError::kTooLarge},
      {dir / "missing.csv", orvanta::FileReadError::kMissing},
  };
  for (const auto& c : refused) {
    const orvanta::TraceCsvFileResult result = orvanta::ReadTraceCsvFile(c.path);
    EXPECT_FALSE(result.ok()) << c.path;
    EXPECT_EQ(result.file.error, c.error) << c.path;
    // The limit is filled in for each of these refusals, not just for the file that is too large.
    EXPECT_EQ(result.file.limit, orvanta::kMaxTraceCsvBytes) << c.path;
    EXPECT_TRUE(result.table.points.empty()) << c.path;
  }
}

TEST(TraceListReplace, ReplacesAllPointsAndSavesOnce) {
  testutil::TempDir dir;
  CalibrationTables list(dir / "Calibrate.ini");
  ASSERT_EQ(list.AddTable(31, 0), 0);
  // This point has to disappear: the count of 2 below shows that the new list replaces the old one
  // instead of being merged into it.
  ASSERT_TRUE(list.SetPoint(0, 100, 50.0));
  EXPECT_TRUE(list.ReplacePoints(0, {{10, 5.0}, {20, 15.0}}));
  EXPECT_EQ(list.Tables()[0].PointCount(), 2);
  // Past the last point the table continues with the slope of the last two: (15 - 5) / (20 - 10)
  // is 1, so reading 255 gives 15 + 235 = 250.
  EXPECT_DOUBLE_EQ(list.Tables()[0].values[255], 250.0);
  EXPECT_EQ(testutil::ReadAll(dir / "Calibrate.ini"), "[KMRobj=0031-0]\r\n0010=5.0\r\n0020=15.0\r\n");

  // The point at 10 is valid, but 256 is out of range and that refuses the whole list. The next
  // two calls try a value that isn't a number and a table index that doesn't exist.
  EXPECT_FALSE(list.ReplacePoints(0, {{10, 1.0}, {256, 1.0}}));
  EXPECT_FALSE(list.ReplacePoints(0, {{10, std::nan("")}}));
  EXPECT_FALSE(list.ReplacePoints(1, {{10, 1.0}}));
  EXPECT_DOUBLE_EQ(list.Tables()[0].values[10], 5.0) << "a refused import changes nothing";
}

}  // namespace
