// The CSV and GPX exports read back by a real consumer of those formats.
#include "reports/track_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "common/temp_dir.h"
#include "reports/report_fixtures.h"
#include "reports/report_text.h"

namespace {
using namespace orvanta;
using testutil::MovingReport;

// Runs the command through the shell and returns what it prints. If the pipe cannot be opened the
// result is empty, and the callers then fail on the number of points.
std::string RunCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A nonzero exit status fails the test but still returns the output read so far.
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  return output;
}

// gpsbabel's unicsv output as one map (column title -> value) per point.
std::vector<std::map<std::string, std::string>> ReadBack(const std::string& format, const std::filesystem::path& file) {
  // TZ=UTC makes the tool print times unshifted, so they can be compared with the stored ones. The
  // -t option selects tracks and "-F -" writes to standard output.
  const std::string output =
      RunCommand("TZ=UTC gpsbabel -t -i " + format + " -f '" + file.string() + "' -o unicsv -F - 2>&1");
  std::istringstream lines(output);
  std::vector<std::string> titles;
  std::vector<std::map<std::string, std::string>> points;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // Splits at each comma with no regard to quotes, which is enough for the numeric, date and
    // time columns compared here.
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // The first line gives the titles, and the lines after it become points.
    if (titles.empty()) {
      titles = fields;
      continue;
    }
    std::map<std::string, std::string> point;
    // A row shorter than the title line simply lacks the remaining titles, which the lookup in
    // ExpectSamePoints allows for.
    for (size_t i = 0; i < fields.size() && i < titles.size(); ++i) point[titles[i]] = fields[i];
    points.push_back(point);
  }
  return points;
}

// Four reports, of which three are exported. They cover both signs of latitude and longitude, a
// negative altitude, and values close to the limits, such as a latitude of 0.000001, the smallest
// step that six decimals can show.
std::vector<ReportPoint> Track() {
  std::vector<ReportPoint> reports;
  ReportPoint r = MovingReport({2025, 12, 31, 23, 59, 30});
  reports.push_back(r);
  r.time = {2026, 1, 1, 0, 0, 15};
  r.latitude = -33.865143;
  r.longitude = -151.2099;
  r.altitude = -12;
  r.course = 358;
  r.speed = 200;
  reports.push_back(r);
  r.event = kDroppedEvent;  // never exported
  reports.push_back(r);
  r.event = 10;
  r.time = {2026, 2, 28, 12, 0, 0};
  r.latitude = 0.000001;
  r.longitude = 179.999999;
  r.altitude = 8191;
  r.course = 0;
  r.speed = 0;
  reports.push_back(r);
  return reports;
}

// Uses the year/month/day form in which the tool prints dates, so the two can be compared as text.
std::string DateOf(const ControllerTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.year, t.month, t.day);
  return text;
}
std::string TimeOf(const ControllerTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

void ExpectSamePoints(const std::vector<std::map<std::string, std::string>>& read,
                      const std::vector<ReportPoint>& written) {
  std::vector<ReportPoint> expected;
  for (const auto& r : written)
    if (r.event != kDroppedEvent) expected.push_back(r);
  // This ends the helper alone and not the calling test, so a caller that goes on to index the
  // points must check their number itself.
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < read.size(); ++i) {
    // A missing column yields "?", which std::stod rejects with an exception, so the test fails
    // instead of comparing a made-up number.
    auto value = [&](const char* title) { return read[i].count(title) ? read[i].at(title) : std::string("?"); };
    // The tolerance matches the six decimals of the exported coordinates.
    EXPECT_NEAR(std::stod(value("Latitude")), expected[i].latitude, 1e-6) << i;
    EXPECT_NEAR(std::stod(value("Longitude")), expected[i].longitude, 1e-6) << i;
    EXPECT_DOUBLE_EQ(std::stod(value("Altitude")), expected[i].altitude) << i;
    EXPECT_EQ(value("Date"), DateOf(expected[i].time)) << i;
    EXPECT_EQ(value("Time"), TimeOf(expected[i].time)) << i;
  }
}

class TrackExportTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::vector<ReportPoint> reports = Track();
};

TEST_F(TrackExportTest, GpxReadsBackWithTimesElevationsCourseAndSpeed) {
  const auto path = dir / "track.gpx";
  ASSERT_EQ(WriteGpxExport(path, reports, 31), ExportResult::kWritten);
  ExpectSamePoints(ReadBack("gpx", path), reports);

  // Course and speed live in extensions, which the consumer carries through.
  const std::string again = RunCommand("TZ=UTC gpsbabel -t -i gpx -f '" + path.string() + "' -o gpx,gpxver=1.1 -F -");
  // Each search resumes one character after the last match so that the same tag is not found
  // twice. The added 10 and 11 are the lengths of the opening tags, and std::stod stops by itself
  // at the closing tag.
  std::vector<double> speeds, courses;
  for (size_t at = 0; (at = again.find("<ov:speed>", at)) != std::string::npos; ++at)
    speeds.push_back(std::stod(again.substr(at + 10)));
  for (size_t at = 0; (at = again.find("<ov:course>", at)) != std::string::npos; ++at)
    courses.push_back(std::stod(again.substr(at + 11)));
  ASSERT_EQ(speeds.size(), 3u);
  ASSERT_EQ(courses.size(), 3u);
  // Speeds are stored in km/h and written in metres per second: 54 / 3.6 is 15.
  EXPECT_NEAR(speeds[0], 54 / 3.6, 1e-3);
  EXPECT_NEAR(speeds[1], 200 / 3.6, 1e-3);
  EXPECT_EQ(courses[1], 358.0);
}

TEST_F(TrackExportTest, CsvReadsBackWithEveryPoint) {
  const auto path = dir / "track.csv";
  ASSERT_EQ(WriteCsvExport(path, reports), ExportResult::kWritten);
  const auto read = ReadBack("unicsv", path);
  ExpectSamePoints(read, reports);
  // Needed before read[1] is used, since a failed size check inside ExpectSamePoints does not stop
  // this test.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(std::stod(read[1].at("Course")), 358.0);
}

TEST(TrackExport, CsvRowHoldsEveryField) {
  ReportPoint r = MovingReport({2025, 12, 31, 23, 59, 30});
  // Sets the first input and, with bit 9, the fifth output, so the ones stand at both ends of the
  // ten input and output columns. The 5 comes back near the end of the row, after battery level 3.
  r.status |= kStatusIn1 | (1u << 9) | (5u << kStatusAuxShift);
  const std::string csv = FormatCsvExport(std::vector<ReportPoint>{r});
  // Skips the title line by starting after its line end, so the rest must be exactly one row.
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "2025-12-31T23:59:30Z,1,19,TIME,55.750000,37.610000,1,1,270,150,54,1,0,0,0,0,0,0,0,0,1,1234,10,20,30,"
            "0,0,0,1,1,1,0,3,5,1\r\n");
}

TEST(TrackExport, PointsOffTheEarthAreLeftOutOfTheTrack) {
  ReportPoint r = MovingReport({2025, 1, 1, 0, 0, 0});
  // Latitude ends at 90 degrees, so 91 is not a place. The point is left out, but the document
  // must still be closed properly.
  r.latitude = 91;
  const std::string gpx = FormatGpxExport(std::vector<ReportPoint>{r}, 1);
  EXPECT_EQ(gpx.find("<trkpt"), std::string::npos);
  EXPECT_NE(gpx.find("</gpx>"), std::string::npos);
}
}  // namespace
