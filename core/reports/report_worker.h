#pragma once
// The report viewer's worker: what it does on each of its turns. The viewer
// sets a request (new reports, the last N, real-time following); the worker
// carries it out on its own thread through the engine, and hands the viewer
// what came: blocks of reports, the emptying of the list, the progress of a
// download and the window title. A request that fails stays and is tried
// again on the next turn; one that succeeds ends (real-time following goes
// on turn after turn). Nothing here touches a window: the owner passes the
// events on to its window thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "link/codec/report_point.h"
#include "link/serial/serial_port.h"
#include "reports/report_download.h"

namespace orvanta {

// The requests (the viewer's pendingRequest values).
enum ReportRequest : int {
  kRequestNone = -1,
  kRequestNew = 0,          // "Отобразить новые отчеты"
  kRequestLast = 1,         // "Отобразить последние"
  kRequestStartFollow = 2,  // "Отображать отчеты в реальном времени" checked
  kRequestFollow = 3,       // real-time following under way
};

// The count a last-N request takes from the count field: its leading digits
// as a decimal number, at most the memory's 29124 reports (more would list
// reports twice); 0 when there are none.
int LastReportCount(const std::string& text);

struct ReportWorkerEvents {
  // The reports of one block, as received (event 30 included).
  std::function<void(std::vector<OVDRV_Point_t> block)> onBlock;
  // The list and its records are void (a new download, a failed block).
  std::function<void()> onClear;
  // A download with a progress window begins, steps, and ends.
  std::function<void()> onProgressOpen;
  std::function<void(int received, int total)> onProgress;
  std::function<void()> onProgressClose;
  // The window title (UTF-8).
  std::function<void(const std::string& title)> onTitle;
};

class CReportWorker {
 public:
  CReportWorker(CSerialPort& port, ReportWorkerEvents events);

  // --- The viewer's side (any thread) ---
  // A request of the user; a last-N request takes the count field's text.
  void Request(int request, const std::string& countText = {});
  // The progress window's abort (its button or its watchdog): the request
  // ends and a download under way stops between two blocks.
  void Abort();
  // The viewer closes: a download under way stops after its current block.
  void Close() { abort_.store(true); }
  int Pending() const;

  // --- The worker's side ---
  // One turn: carries out the pending request. `closing` tells whether the
  // viewer is closing; nothing is sent once it is.
  void Turn(const std::function<bool()>& closing);

  // Real-time following's unread baseline (for tests).
  int UnreadBaseline() const { return download_.UnreadBaseline(); }

 private:
  struct Taken {
    int request;
    uint64_t serial;
    std::string countText;
  };
  ReportDownloadSink Sink();
  Taken Take() const;
  // Ends the request taken when the user has not asked for another meanwhile.
  void Finish(const Taken& taken, int next);
  // A download with its progress window; true when done or aborted.
  bool Download(int n);
  void Follow();
  void Title(const std::string& title);

  ReportWorkerEvents events_;
  CReportDownload download_;
  std::atomic<bool> abort_{false};
  bool following_ = false;   // the current turn is real-time following
  std::string title_;

  mutable std::mutex mutex_;
  int pending_ = kRequestNone;
  uint64_t serial_ = 0;  // counts the user's requests
  std::string countText_;
};

}  // namespace orvanta
