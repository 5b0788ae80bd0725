#include "reports/viewer_export.h"

#include <vector>

#include "reports/report_calendar.h"
#include "reports/text_export.h"
#include "reports/track_export.h"

namespace orvanta {
namespace {

// The reports with their times moved by each one's offset (the shown time
// subtracts it: `sign` -1), so the writers can format them with offset 0. A
// time the shift cannot move becomes what the writers make of it with an
// offset: the text shows it as stored (`keepUnmoved`), the dispatch file
// writes the OLE date 0 (the empty time).
std::vector<ReportPoint> Shifted(std::span<const ReportPoint> reports, const ReportOffset& offset, int sign,
                                   bool keepUnmoved) {
  std::vector<ReportPoint> shifted(reports.begin(), reports.end());
  if (!offset) return shifted;
  for (ReportPoint& r : shifted) {
    const int minutes = offset(r);
    if (minutes == 0) continue;
    const auto moved = ShiftTime(r.time, int64_t(sign) * minutes);
    if (moved)
      r.time = *moved;
    else if (!keepUnmoved)
      r.time = ControllerTime{};
  }
  return shifted;
}

}  // namespace

std::string FormatViewerExport(ViewerExportFormat format, std::span<const ReportPoint> reports,
                               const ViewerExportContext& context) {
  switch (format) {
    case ViewerExportFormat::kText:
      return FormatTextExport(Shifted(reports, context.offset, -1, true), context.controllerId, 0, context.created);
    case ViewerExportFormat::kDispatch:
      // The dispatch file adds the offset to the stored time.
      return FormatDispatchExport(Shifted(reports, context.offset, +1, false), context.controllerId, 0,
                                  context.clock);
    case ViewerExportFormat::kCsv:
      return FormatCsvExport(reports);
    case ViewerExportFormat::kGpx:
      return FormatGpxExport(reports, context.controllerId);
  }
  return {};
}

}  // namespace orvanta
