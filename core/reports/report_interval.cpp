/*
 * Formats the time between two reports as tool-tip text, switching from a clock form to whole
 * hours at one day.
 */
#include "reports/report_interval.h"

#include <string>
#include "text/user_language.h"

namespace orvanta {

std::string IntervalTipText(const ReportInterval& interval) {
  // The empty case must be tested first, since the value is read right after.
  if (!interval || *interval < 0) return {};
  const int64_t seconds = *interval;
  // Leftover minutes are dropped: 90000 seconds show as >25.
  if (seconds >= 86400)
    return text::UserFormat(OV_TEXT("Время от предыдущего отчета: >%s час."), std::to_string(seconds / 3600).c_str());
  // 3725 seconds give 01:02:05.
  return text::UserFormat(OV_TEXT("Время от предыдущего отчета: %02d:%02d:%02d"), int(seconds / 3600),
                          int(seconds / 60 % 60), int(seconds % 60));
}

}  // namespace orvanta
