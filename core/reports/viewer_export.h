#pragma once
// The report viewer's exports: the text table, the dispatch file, CSV and
// GPX of the reports in list order. Each report's time is shown with its own
// display offset (in the system zone's mode the offset can differ between a
// summer and a winter report); with one offset for all the files are exactly
// those of the text and dispatch writers.
#include <functional>
#include <span>
#include <string>

#include "link/codec/report_point.h"
#include "reports/dispatch_export.h"

namespace orvanta {

enum class ViewerExportFormat { kText, kDispatch, kCsv, kGpx };

// The display offset of a report (minutes subtracted from its stored time).
using ReportOffset = std::function<int(const ReportPoint& report)>;

struct ViewerExportContext {
  int controllerId = 0;
  ReportOffset offset;          // none: 0 for every report
  ControllerTime created{};       // local time of the export (text table)
  DispatchClock clock;          // current times (dispatch file)
};

// The file's whole content.
std::string FormatViewerExport(ViewerExportFormat format, std::span<const ReportPoint> reports,
                               const ViewerExportContext& context);

}  // namespace orvanta
