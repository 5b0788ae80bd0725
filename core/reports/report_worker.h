#pragma once
// The report viewer's worker: what its jobs do on the exchange thread. The
// viewer runs a download ("new reports", "the last N", the first download of
// real-time following) as one call, and real-time following as one call per
// turn; the worker hands it what came: blocks of reports, the emptying of the
// list, the progress of a download and the window title. Nothing here
// touches a window: the owner passes the events on to its window thread.
//
// A download that fails is tried again after a pause until it is done or
// stopped; stopped between two blocks that came, it counts as done.
#include <functional>
#include <string>
#include <vector>

#include "link/codec/report_point.h"
#include "link/serial/serial_port.h"
#include "reports/report_download.h"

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
  kCut = 0,       // stopped while its exchanges failed
  kComplete = 1,  // every report asked for came (or the controller had no more)
  kAborted = 2,   // stopped between two blocks that came
};

struct ReportWorkerEvents {
  // The reports of one block, as received (event 30 included).
  std::function<void(std::vector<OVDRV_Point_t> block)> onBlock;
  // The list and its records are void (a new download, a failed block).
  std::function<void()> onClear;
  // A download's progress.
  std::function<void(int received, int total)> onProgress;
  // The window title (UTF-8).
  std::function<void(const std::string& title)> onTitle;
};

class CReportWorker {
 public:
  // Wait between a failed download and the next attempt.
  static constexpr int kRetryPauseMs = 500;

  // How a call sees its job's stop, and waits between two steps.
  struct Control {
    std::function<bool()> stopRequested;
    // Waits up to `ms`; true when a stop came meanwhile.
    std::function<bool(int ms)> pause;
  };

  CReportWorker(CSerialPort& port, ReportWorkerEvents events);

  // --- The exchange thread, one call at a time ---
  // A download for kRequestNew, kRequestLast (with the count field's text)
  // or kRequestStartFollow, until it is done or stopped.
  ReportDownloadEnd Download(int request, const std::string& countText, const Control& control);
  // One turn of real-time following; false when a step failed.
  bool FollowTurn(const Control& control);

  // Real-time following's unread baseline (for tests).
  int UnreadBaseline() const { return download_.UnreadBaseline(); }

 private:
  ReportDownloadSink Sink();
  void Title(const std::string& title);

  ReportWorkerEvents events_;
  CReportDownload download_;
  bool following_ = false;  // a turn of real-time following runs
  std::string title_;
};

}  // namespace orvanta
