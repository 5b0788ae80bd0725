#include "reports/report_interval.h"

#include <cstdio>

namespace orvanta {

std::string IntervalTipText(const ReportInterval& interval) {
  if (!interval || *interval < 0) return {};
  const int64_t seconds = *interval;
  char text[96];
  if (seconds >= 86400)
    std::snprintf(text, sizeof text, "Время от предыдущего отчета: >%lld час.", static_cast<long long>(seconds / 3600));
  else
    std::snprintf(text, sizeof text, "Время от предыдущего отчета: %02d:%02d:%02d", int(seconds / 3600),
                  int(seconds / 60 % 60), int(seconds % 60));
  return text;
}

}  // namespace orvanta
