#include "reports/report_download.h"

#include "controller/operations.h"
#include "link/commands.h"

namespace {
constexpr int kTimeout = 500;
}  // namespace

int CReportDownload::FetchOnce(uint16_t start) {
  auto hold = port_.Lock();
  OVDRV_Link_t* link = port_.Link();
  link->request.reportLast = OVDRV_NO_REPORT_LIMIT;
  link->request.reportFirst = start;
  link->request.reportMode = 0;
  if (port_.Transact(kTimeout, OVDRV_Mask(OVDRV_CODE_REPORT_BLOCK), false, false) <= 0) return -1;
  const OVDRV_ReportStore_t& store = link->rx.reports;
  if (sink_.onBlock) sink_.onBlock(store.points, store.pointCount);
  return store.pointCount;
}

int CReportDownload::FetchBlock(uint16_t start) {
  for (int attempt = 0; attempt < attempts_; ++attempt) {
    const int count = FetchOnce(OVDRV_WrapReportIndex(start));
    if (count >= 0) return count;
  }
  if (sink_.onClear) sink_.onClear();
  return -1;
}

bool CReportDownload::FetchAll(int start, int total, bool showProgress) {
  received_ = 0;
  expected_ = total;
  endedEarly_ = false;
  // Every index sent lies within the ring: a controller need not know what
  // an index beyond it, or a negative one, would mean.
  int last = FetchBlock(OVDRV_WrapReportIndex(start));
  if (last < 0) return false;
  received_ = last;
  for (;;) {
    if (received_ >= total) return true;
    // A controller with nothing more to give would otherwise be asked forever.
    if (last == 0) {
      endedEarly_ = true;
      return true;
    }
    if (showProgress && sink_.onProgress) sink_.onProgress(received_, total);
    if (Aborted()) return true;
    last = FetchBlock(OVDRV_WrapReportIndex(start + received_));
    if (last < 0) return false;
    received_ += last;
  }
}

bool CReportDownload::Status(OVDRV_Status_t* status) {
  for (int attempt = 0; attempt < attempts_; ++attempt)
    if (ReadStatus(port_, status, kTimeout, false, false) > 0) return true;
  return false;
}

bool CReportDownload::DownloadReports(int n) {
  if (n == 0 || n < -1) return true;
  // A start index equal to the write pointer could mean no report or the
  // whole ring; the most a start index names for certain is one fewer.
  if (n > kMostReportsAsked) n = kMostReportsAsked;
  OVDRV_Status_t status{};
  if (!Status(&status)) return false;
  // The last n start n places before the write pointer, around the ring.
  const int start = n == -1 ? status.readPointer : int(status.writePointer) - n;
  const int total = n == -1 ? status.unreadCount : n;
  if (startsFollowing_) unreadBaseline_ = status.unreadCount;
  if (sink_.onClear) sink_.onClear();
  if (!FetchAll(start, total, true)) return false;
  if (sink_.onProgress && received_ >= total) sink_.onProgress(received_, total);
  return true;
}

bool CReportDownload::PollRealTime() {
  OVDRV_Status_t status{};
  if (!Status(&status)) return false;
  if (status.unreadCount == unreadBaseline_) return true;
  const int fresh = int(status.unreadCount) - unreadBaseline_;
  const int start = int(status.writePointer) - fresh;
  unreadBaseline_ = status.unreadCount;
  return FetchAll(start, fresh, false);
}
