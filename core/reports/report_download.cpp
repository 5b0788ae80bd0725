#include "reports/report_download.h"

#include <algorithm>

#include "controller/operations.h"
#include "link/commands.h"

namespace orvanta {

namespace {
constexpr int kTimeout = 500;

// Places from one ring index forward to another.
int RingDistance(uint16_t from, uint16_t to) {
  return (int(to) - int(from) + kReportRingSize) % kReportRingSize;
}
}  // namespace

int ReportDownload::FetchOnce(uint16_t start, int* count) {
  LinkEngine& port = session_.Engine();
  auto hold = port.Lock();
  LinkContext* link = port.Link();
  link->request.reportLast = kNoReportLimit;
  link->request.reportFirst = start;
  link->request.reportMode = 0;
  const int result = port.Transact(kTimeout, CodeMask(kCodeReportBlock), false, false);
  if (result <= 0) return result;
  const ReportStore& store = link->rx.reports;
  if (sink_.onBlock) sink_.onBlock(store.points, store.pointCount);
  *count = store.pointCount;
  return result;
}

int ReportDownload::FetchBlock(uint16_t start) {
  int count = -1;
  const uint16_t index = WrapReportIndex(start);
  if (session_.Repeatable([&] { return FetchOnce(index, &count); }) <= 0) return -1;
  return count;
}

bool ReportDownload::FetchRest(bool showProgress) {
  // Every index sent lies within the ring: a controller need not know what
  // an index beyond it, or a negative one, would mean.
  for (;;) {
    const int last = FetchBlock(WrapReportIndex(start_ + received_));
    if (last < 0) return false;
    received_ += last;
    if (received_ >= expected_) return true;
    // A controller with nothing more to give would otherwise be asked forever.
    if (last == 0) {
      endedEarly_ = true;
      return true;
    }
    if (showProgress && sink_.onProgress) sink_.onProgress(received_, expected_);
    if (StopRequested()) {
      stopped_ = true;
      return true;
    }
  }
}

bool ReportDownload::Status(ControllerStatus* status) {
  LinkEngine& port = session_.Engine();
  return session_.Repeatable([&] { return ReadStatus(port, status, kTimeout, false, false); }) > 0;
}

bool ReportDownload::DownloadReports(int n) {
  phase_ = Phase::kIdle;
  if (n == 0 || n < -1) return true;
  // A start index equal to the write pointer could mean no report or the
  // whole ring; the most a start index names for certain is one fewer.
  asked_ = std::min(n, kMostReportsAsked);
  received_ = 0;
  expected_ = asked_;
  endedEarly_ = false;
  stopped_ = false;
  phase_ = Phase::kStatus;
  return Continue();
}

bool ReportDownload::Resume() { return phase_ == Phase::kIdle || Continue(); }

bool ReportDownload::Continue() {
  if (phase_ == Phase::kStatus) {
    ControllerStatus status{};
    if (!Status(&status)) return false;
    // The last n start n places before the write pointer, around the ring.
    start_ = asked_ == -1 ? status.readPointer : int(status.writePointer) - asked_;
    expected_ = asked_ == -1 ? status.unreadCount : asked_;
    if (startsFollowing_) {
      unreadBaseline_ = status.unreadCount;
      followReadPointer_ = status.readPointer;
    }
    if (sink_.onClear) sink_.onClear();
    phase_ = Phase::kBlocks;
  }
  if (!FetchRest(true)) return false;
  phase_ = Phase::kIdle;
  // Reports stored between the status and the blocks came too: the
  // following goes on after them.
  if (startsFollowing_ && !stopped_) unreadBaseline_ = std::max(unreadBaseline_, received_);
  if (sink_.onProgress && received_ >= expected_) sink_.onProgress(received_, expected_);
  return true;
}

bool ReportDownload::PollRealTime() {
  phase_ = Phase::kIdle;
  ControllerStatus status{};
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
      int(status.unreadCount) - unreadBaseline_ > kReportRingSize / 2) {
    unreadBaseline_ = status.unreadCount;
    return true;
  }
  const int fresh = int(status.unreadCount) - unreadBaseline_;
  const int listed = unreadBaseline_;
  start_ = int(status.writePointer) - fresh;
  received_ = 0;
  expected_ = fresh;
  endedEarly_ = false;
  stopped_ = false;
  const bool done = FetchRest(false);
  // The baseline goes on after what really came: the reports of a failed
  // block are fetched again on the next turn, and those stored while this
  // turn ran are not fetched twice. A controller that had fewer to give than
  // it counted is not asked again for the rest.
  unreadBaseline_ = endedEarly_ ? int(status.unreadCount) : listed + received_;
  return done;
}

}  // namespace orvanta
