#pragma once
// The tool tip of a report row: the time since the report received before it.
#include <string>

#include "reports/report_table.h"

namespace orvanta {

// "Время от предыдущего отчета: HH:MM:SS", or "... >N час." from a whole day
// on; the empty text for a negative interval (the controller's clock went
// back) and for an interval without a calendar time. UTF-8.
std::string IntervalTipText(const ReportInterval& interval);

}  // namespace orvanta
