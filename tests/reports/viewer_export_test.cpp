// The viewer's exports: the core's files, with each report's own display offset.
#include "reports/viewer_export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "reports/report_calendar.h"
#include "reports/report_fixtures.h"
#include "reports/text_export.h"
#include "reports/track_export.h"

namespace {
using namespace orvanta;
using testutil::MovingReport;

// The two valid times lie within half an hour of midnight on either side, so a shift of an hour in
// either direction moves one of them to another date.
std::vector<ReportPoint> Reports() {
  std::vector<ReportPoint> reports = {MovingReport({2025, 1, 15, 23, 30, 0}), MovingReport({2025, 7, 15, 0, 10, 0}),
                                        MovingReport({2025, 2, 30, 0, 0, 0})};  // no date
  reports[1].event = 7;
  return reports;
}

// The creation time and the clock are fixed, so the output can be compared byte for byte with that
// of the core functions.
ViewerExportContext Context(ReportOffset offset) {
  ViewerExportContext c;
  c.controllerId = 31;
  c.offset = std::move(offset);
  c.created = {2026, 12, 14, 9, 30, 22};
  c.clock = {46000.5, 46000.625};
  return c;
}

TEST(ViewerExport, OneOffsetForAllGivesTheCoreFilesExactly) {
  const auto reports = Reports();
  for (int offset : {0, -180, 90}) {
    SCOPED_TRACE(offset);
    const auto context = Context([offset](const ReportPoint&) { return offset; });
    EXPECT_EQ(FormatViewerExport(ViewerExportFormat::kText, reports, context),
              FormatTextExport(reports, 31, offset, context.created));
    EXPECT_EQ(FormatViewerExport(ViewerExportFormat::kDispatch, reports, context),
              FormatDispatchExport(reports, 31, offset, context.clock));
    // The core's CSV and GPX functions take no offset, so these two files must come out the same
    // on each pass of the loop.
    EXPECT_EQ(FormatViewerExport(ViewerExportFormat::kCsv, reports, context), FormatCsvExport(reports));
    EXPECT_EQ(FormatViewerExport(ViewerExportFormat::kGpx, reports, context), FormatGpxExport(reports, 31));
  }
}

// Winter and summer reports in a zone with daylight saving.
TEST(ViewerExport, EachReportKeepsItsOwnOffset) {
  const auto reports = Reports();
  // July gets -120; January and the impossible 30 February get -60.
  const auto offsetOf = [](const ReportPoint& r) { return r.time.month >= 4 ? -120 : -60; };
  const auto context = Context(offsetOf);
  const std::string text = FormatViewerExport(ViewerExportFormat::kText, reports, context);
  // An export of no reports gives just what precedes the lines; each line is then added with its
  // own report's offset.
  std::string expected = FormatTextExport({}, 31, 0, context.created);
  for (const auto& r : reports) expected += FormatTextExportLine(r, offsetOf(r));
  EXPECT_EQ(text, expected);

  const std::string dispatch = FormatViewerExport(ViewerExportFormat::kDispatch, reports, context);
  // Start of the current record. Records vary in length: a fixed part of kDispatchRecordSize
  // bytes, then a text whose size stands at byte 76 of the fixed part.
  size_t at = 0;
  for (const auto& r : reports) {
    double time = -1;
    // The time is a double at byte 8 of the record. It is copied out because a position in the
    // string need not be aligned for a double.
    std::memcpy(&time, dispatch.data() + at + 8, 8);
    const auto shifted = ShiftTime(r.time, offsetOf(r));
    // ShiftTime gives nothing for 30 February, and such a record carries the time 0.0.
    EXPECT_DOUBLE_EQ(time, shifted ? OleDate(*shifted) : 0.0);
    uint32_t textSize = 0;
    std::memcpy(&textSize, dispatch.data() + at + 76, 4);
    at += kDispatchRecordSize + textSize;
  }
  // Ending exactly at the size shows that the text sizes are right and nothing follows the last
  // record.
  EXPECT_EQ(at, dispatch.size());
}

}  // namespace
