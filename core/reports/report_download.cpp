#include "reports/report_download.h"

#include <algorithm>

#include "controller/operations.h"
#include "link/commands.h"

namespace {
constexpr int kTimeout = 500;

// Places from one ring index forward to another.
int RingDistance(uint16_t from, uint16_t to) {
  return (int(to) - int(from) + OVDRV_REPORT_RING_SIZE) % OVDRV_REPORT_RING_SIZE;
}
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
  if (startsFollowing_) {
    unreadBaseline_ = status.unreadCount;
    followReadPointer_ = status.readPointer;
  }
  if (sink_.onClear) sink_.onClear();
  if (!FetchAll(start, total, true)) return false;
  // Reports stored between the status and the blocks came too: the
  // following goes on after them.
  if (startsFollowing_ && !Aborted()) unreadBaseline_ = std::max(unreadBaseline_, received_);
  if (sink_.onProgress && received_ >= total) sink_.onProgress(received_, total);
  return true;
}

bool CReportDownload::PollRealTime() {
  OVDRV_Status_t status{};
  if (!Status(&status)) return false;
  // The baseline counts the listed reports after the read pointer. Reports
  // the controller sent away since the last turn moved the read pointer on:
  // they leave the count, listed or not (the baseline goes below 0 when new
  // reports went out before they were listed). A read pointer that moved
  // past the write pointer went back instead (a reset): the count stands.
  if (followReadPointer_) {
    const int sentAway = RingDistance(*followReadPointer_, status.readPointer);
    if (sentAway <= RingDistance(*followReadPointer_, status.writePointer))
      unreadBaseline_ -= sentAway;
    else
      unreadBaseline_ = status.unreadCount;
  }
  followReadPointer_ = status.readPointer;
  if (status.unreadCount == unreadBaseline_) return true;
  // Fewer unread reports than listed, or more new ones than a turn can bring
  // (the controller's memory was reset): nothing new can be told from it,
  // and fetching would list old reports again; follow on from the new count.
  if (int(status.unreadCount) < unreadBaseline_ ||
      int(status.unreadCount) - unreadBaseline_ > OVDRV_REPORT_RING_SIZE / 2) {
    unreadBaseline_ = status.unreadCount;
    return true;
  }
  const int fresh = int(status.unreadCount) - unreadBaseline_;
  const int start = int(status.writePointer) - fresh;
  const int listed = unreadBaseline_;
  const bool done = FetchAll(start, fresh, false);
  // The baseline goes on after what really came: the reports of a failed
  // block are fetched again on the next turn, and those stored while this
  // turn ran are not fetched twice. A controller that had fewer to give than
  // it counted is not asked again for the rest.
  unreadBaseline_ = endedEarly_ ? int(status.unreadCount) : listed + received_;
  return done;
}
