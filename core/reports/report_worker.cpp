#include "reports/report_worker.h"

#include <algorithm>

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
    : events_(std::move(events)), download_(port, Sink()) {}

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

void CReportWorker::Title(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (events_.onTitle) events_.onTitle(title);
}

ReportDownloadEnd CReportWorker::Download(int request, const std::string& countText, const Control& control) {
  // Stopped before it began (the window closed, "Прервать" came first):
  // nothing is sent.
  if (control.stopRequested()) return ReportDownloadEnd::kAborted;
  const bool startsFollowing = request == kRequestStartFollow;
  const int n = request == kRequestLast ? LastReportCount(countText) : -1;
  download_.SetStartsFollowing(startsFollowing);
  download_.SetStopCheck(control.stopRequested);
  if (startsFollowing) download_.SetUnreadBaseline(0);
  bool done = download_.DownloadReports(n);
  // A failed download is tried again from the start after a pause.
  while (!done) {
    if (control.stopRequested() || control.pause(kRetryPauseMs)) {
      download_.SetStopCheck({});
      return ReportDownloadEnd::kCut;
    }
    if (startsFollowing) download_.SetUnreadBaseline(0);
    done = download_.DownloadReports(n);
  }
  const bool stopped = control.stopRequested();
  download_.SetStopCheck({});
  if (request == kRequestNew) Title(text::UserText(OV_TEXT("Просмотр новых отчетов")));
  if (request == kRequestLast) Title(text::UserFormat(OV_TEXT("Просмотр последних %s отчетов"), countText.c_str()));
  return stopped ? ReportDownloadEnd::kAborted : ReportDownloadEnd::kComplete;
}

bool CReportWorker::FollowTurn(const Control& control) {
  Title(text::UserText(OV_TEXT("Просмотр отчетов в режиме реального времени")));
  following_ = true;
  download_.SetStopCheck(control.stopRequested);
  const bool done = download_.PollRealTime();
  download_.SetStopCheck({});
  following_ = false;
  return done;
}

}  // namespace orvanta
