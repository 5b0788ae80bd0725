#include "reports/report_worker.h"

#include <algorithm>

#include "text/user_language.h"

namespace orvanta {
namespace {
// Why a download was cut short, or a turn of following failed.
constexpr const char* kNoLinkReason = OV_TEXT("нет связи с контроллером");
}  // namespace

int LastReportCount(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = std::min<int64_t>(n * 10 + (c - '0'), kReportRingSize);
  }
  return int(n);
}

std::string DownloadCutText(int received, int total) {
  const char* reason = text::UserText(kNoLinkReason);
  if (total < 0) return text::UserFormat(OV_TEXT("Загружено %d: %s"), received, reason);
  return text::UserFormat(OV_TEXT("Загружено %d из %d: %s"), received, total, reason);
}

ReportWorker::ReportWorker(ControllerSession& session, ReportWorkerEvents events)
    : events_(std::move(events)), download_(session, Sink()) {}

ReportDownloadSink ReportWorker::Sink() {
  ReportDownloadSink sink;
  sink.onBlock = [this](const ReportPoint* points, size_t count) {
    if (events_.onBlock) events_.onBlock(std::vector<ReportPoint>(points, points + count));
  };
  sink.onClear = [this] {
    if (events_.onClear) events_.onClear();
  };
  sink.onProgress = [this](int received, int total) {
    if (events_.onProgress) events_.onProgress(received, total);
  };
  return sink;
}

void ReportWorker::Title(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (events_.onTitle) events_.onTitle(title);
}

void ReportWorker::Problem(const std::string& problem) {
  if (problem == problem_) return;
  problem_ = problem;
  if (events_.onProblem) events_.onProblem(problem);
}

ReportDownloadEnd ReportWorker::Download(int request, const std::string& countText, const Control& control) {
  std::string doneTitle;
  if (request == kRequestNew) doneTitle = text::UserText(OV_TEXT("Просмотр новых отчетов"));
  if (request == kRequestLast)
    doneTitle = text::UserFormat(OV_TEXT("Просмотр последних %s отчетов"), countText.c_str());
  const bool startsFollowing = request == kRequestStartFollow;
  // Stopped before it began (the window closed, "Прервать" came first):
  // nothing is sent.
  if (control.stopRequested()) return ReportDownloadEnd::kAborted;

  download_.SetStartsFollowing(startsFollowing);
  if (startsFollowing) download_.SetUnreadBaseline(0);
  download_.SetStopCheck(control.stopRequested);
  problem_.clear();
  bool done = download_.DownloadReports(request == kRequestLast ? LastReportCount(countText) : -1);
  while (!done) {
    // Every attempt of the retry rule failed: the reports received stay,
    // and the download goes on from the exchange that failed.
    const std::string cut = DownloadCutText(download_.Received(), download_.Expected());
    Problem(cut);
    if (control.stopRequested() || control.pause(kRetryPauseMs)) {
      download_.SetStopCheck({});
      // Following goes on after its first download all the same.
      if (!startsFollowing) Title(cut);
      return ReportDownloadEnd::kCut;
    }
    done = download_.Resume();
  }
  download_.SetStopCheck({});
  Problem({});
  if (!doneTitle.empty()) Title(doneTitle);
  return download_.Stopped() ? ReportDownloadEnd::kAborted : ReportDownloadEnd::kComplete;
}

bool ReportWorker::FollowTurn(const Control& control) {
  download_.SetStopCheck(control.stopRequested);
  // A first download cut short while the controller did not answer goes on
  // from where it stopped before anything new is asked for.
  const bool answered = download_.Unfinished() ? download_.Resume() : download_.PollRealTime();
  download_.SetStopCheck({});
  Title(text::UserText(answered ? OV_TEXT("Просмотр отчетов в режиме реального времени")
                                : OV_TEXT("Просмотр отчетов в режиме реального времени: нет связи с контроллером")));
  return answered;
}

}  // namespace orvanta
