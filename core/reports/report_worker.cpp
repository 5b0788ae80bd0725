#include "reports/report_worker.h"

#include <algorithm>

#include "diagnostics/status.h"
#include "text/user_language.h"

namespace orvanta {

int LastReportCount(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = std::min<int64_t>(n * 10 + (c - '0'), OVDRV_REPORT_RING_SIZE);
  }
  return int(n);
}

CReportWorker::CReportWorker(CSerialPort& port, ReportWorkerEvents events)
    : events_(std::move(events)), download_(port, Sink()) {
  download_.SetAbortFlag(&abort_);
}

ReportDownloadSink CReportWorker::Sink() {
  ReportDownloadSink sink;
  sink.onBlock = [this](const OVDRV_Point_t* points, size_t count) {
    if (events_.onBlock) events_.onBlock(std::vector<OVDRV_Point_t>(points, points + count));
  };
  // Real-time following keeps its rows when a block fails: it resumes after
  // the last report received on its next turn.
  sink.onClear = [this] {
    if (!following_ && events_.onClear) events_.onClear();
  };
  sink.onProgress = [this](int received, int total) {
    if (events_.onProgress) events_.onProgress(received, total);
  };
  return sink;
}

void CReportWorker::Request(int request, const std::string& countText) {
  std::lock_guard<std::mutex> hold(mutex_);
  pending_ = request;
  ++serial_;
  if (request == kRequestLast) countText_ = countText;
}

void CReportWorker::Abort() {
  std::lock_guard<std::mutex> hold(mutex_);
  pending_ = kRequestNone;
  abort_.store(true);
}

int CReportWorker::Pending() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return pending_;
}

CReportWorker::Taken CReportWorker::Take() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return Taken{pending_, serial_, countText_};
}

void CReportWorker::Finish(const Taken& taken, int next) {
  std::lock_guard<std::mutex> hold(mutex_);
  // An abort leaves the serial: aborting the first download of real-time
  // following still starts the following.
  if (serial_ == taken.serial) pending_ = next;
}

void CReportWorker::Title(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (events_.onTitle) events_.onTitle(title);
}

bool CReportWorker::Download(int n) {
  if (n == 0 || n < -1) return true;
  if (events_.onProgressOpen) events_.onProgressOpen();
  const bool done = download_.DownloadReports(n);
  // A failed attempt leaves its progress window to the next attempt (or to
  // the window's watchdog); a finished or aborted download closes it.
  if (done && events_.onProgressClose) events_.onProgressClose();
  return done;
}

void CReportWorker::Turn(const std::function<bool()>& closing) {
  const Taken taken = Take();
  following_ = false;
  if (taken.request != kRequestNone) {
    abort_.store(false);
    // Closing set the abort flag after the stop: seen here, nothing is sent.
    if (closing()) return;
  }
  switch (taken.request) {
    case kRequestNew:
      download_.SetStartsFollowing(false);
      if (Download(-1)) {
        Title(orvanta::text::UserText(OV_TEXT("Просмотр новых отчетов")));
        Finish(taken, kRequestNone);
      }
      break;
    case kRequestLast:
      download_.SetStartsFollowing(false);
      if (Download(LastReportCount(taken.countText))) {
        Title(orvanta::text::UserFormat(OV_TEXT("Просмотр последних %s отчетов"), taken.countText.c_str()));
        Finish(taken, kRequestNone);
      }
      break;
    case kRequestStartFollow:
      download_.SetUnreadBaseline(0);
      download_.SetStartsFollowing(true);
      if (Download(-1)) Finish(taken, kRequestFollow);
      break;
    case kRequestFollow:
      Title(orvanta::text::UserText(OV_TEXT("Просмотр отчетов в режиме реального времени")));
      Follow();
      break;
    default:
      break;
  }
}

void CReportWorker::Follow() {
  following_ = true;
  download_.PollRealTime();
  following_ = false;
}

}  // namespace orvanta
