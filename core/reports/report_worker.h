#pragma once
// The report viewer's worker: what its jobs do on the exchange thread. The
// viewer runs a download ("new reports", "the last N", the first download of
// real-time following) as one call, and real-time following as one call per
// turn; the worker hands it what came: blocks of reports, the emptying of the
// list, the progress of a download, the state of the link and the window
// title. Nothing here touches a window: the owner passes the events on to
// its window thread.
//
// A download whose exchange fails keeps every report received and goes on
// from that exchange after a pause, until it is complete or stopped; stopped
// while the controller does not answer, it is cut short with the reason.
// Real-time following survives a lost link: a failed turn keeps the rows and
// the next one fetches what the controller stored meanwhile (after the rest
// of its first download, when that was cut short).
#include <functional>
#include <string>
#include <vector>

#include "link/codec/report_point.h"
#include "reports/report_download.h"
#include "session/controller_session.h"

namespace orvanta {

// The viewer's requests.
enum ReportRequest : int {
  kRequestNone = -1,
  kRequestNew = 0,          // "Отобразить новые отчеты"
  kRequestLast = 1,         // "Отобразить последние"
  kRequestStartFollow = 2,  // "Отображать отчеты в реальном времени" checked: its first download
  kRequestFollow = 3,       // real-time following under way
};

// The count a last-N request takes from the count field: its leading digits
// as a decimal number, at most the memory's 29124 reports (more would list
// reports twice); 0 when there are none.
int LastReportCount(const std::string& text);

// How a download ended (positive: it counts as done).
enum class ReportDownloadEnd : int {
  kCut = 0,       // stopped while the controller did not answer
  kComplete = 1,  // every report asked for came (or the controller had no more)
  kAborted = 2,   // stopped between two blocks that came
};

// "Загружено 551 из 3000: нет связи с контроллером" in the user's language
// (UTF-8); `total` < 0: not known yet.
std::string DownloadCutText(int received, int total);

struct ReportWorkerEvents {
  // The reports of one block, as received (event 30 included).
  std::function<void(std::vector<ReportPoint> block)> onBlock;
  // The list and its records are void (a new download begins).
  std::function<void()> onClear;
  // A download's progress.
  std::function<void(int received, int total)> onProgress;
  // A download's exchange failed (the reason, for its progress window), or
  // succeeded again after that (empty).
  std::function<void(const std::string& problem)> onProblem;
  // The window title (UTF-8).
  std::function<void(const std::string& title)> onTitle;
};

class ReportWorker {
 public:
  // Wait between a failed exchange of a download and the next attempt, and
  // between two turns of real-time following.
  static constexpr int kRetryPauseMs = 500;

  // How a call sees its job's stop, and waits between two steps.
  struct Control {
    std::function<bool()> stopRequested;
    // Waits up to `ms`; true when a stop came meanwhile.
    std::function<bool(int ms)> pause;
  };

  ReportWorker(ControllerSession& session, ReportWorkerEvents events);

  // --- The exchange thread, one call at a time ---
  // A download for kRequestNew, kRequestLast (with the count field's text)
  // or kRequestStartFollow, until it is complete or stopped.
  ReportDownloadEnd Download(int request, const std::string& countText, const Control& control);
  // One turn of real-time following; false when the controller did not answer.
  bool FollowTurn(const Control& control);

  // Real-time following's unread baseline (for tests).
  int UnreadBaseline() const { return download_.UnreadBaseline(); }

 private:
  ReportDownloadSink Sink();
  void Title(const std::string& title);
  void Problem(const std::string& problem);

  ReportWorkerEvents events_;
  ReportDownload download_;
  std::string title_;
  std::string problem_;
};

}  // namespace orvanta
