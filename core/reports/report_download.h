#pragma once
// Downloading the controller's stored reports block by block: the unread
// reports, the last N reports, and one turn of real-time following. The
// records go to a sink in the order the controller sends them (storage
// order); the viewer sorts them, the command line exports them as they come.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "diagnostics/status.h"
#include "link/codec/report_point.h"
#include "link/serial/serial_port.h"

struct ReportDownloadSink {
  // The records of one block, as received.
  std::function<void(const OVDRV_Point_t* points, size_t count)> onBlock;
  // Everything received so far is void: at the start of a download and when
  // a block fails (the list and the stored records must always match).
  std::function<void()> onClear;
  // Reports received so far and the total expected.
  std::function<void(int received, int total)> onProgress;
};

class CReportDownload {
 public:
  CReportDownload(CSerialPort& port, ReportDownloadSink sink) : port_(port), sink_(std::move(sink)) {}

  // Asked between two blocks: true stops the download there; the reports
  // already received stay and the download counts as done.
  void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
  // Attempts per exchange (status request or block) before the download
  // fails (1: fail at once, as the viewer does - it retries the whole request
  // after a pause).
  void SetBlockAttempts(int attempts) { attempts_ = attempts < 1 ? 1 : attempts; }
  // Whether the download takes the unread count as the baseline of
  // real-time following (the viewer's "start following").
  void SetStartsFollowing(bool starts) { startsFollowing_ = starts; }

  // Sends one report-block request from `start` (taken around the ring of
  // 29124 places); -1 on failure (after the attempts), else the number of
  // records in the reply.
  int FetchBlock(uint16_t start);
  // The most reports "the last n" asks for: 29123, the most a start index
  // within the ring names without doubt (as many as can be unread).
  static constexpr int kMostReportsAsked = OVDRV_REPORT_RING_SIZE - 1;

  // n = -1: the unread reports; n > 0: the last n (at most
  // kMostReportsAsked). True on success.
  bool DownloadReports(int n);
  // One turn of real-time following: fetches the reports stored since the
  // last turn. True on success; after a failed block the next turn fetches
  // them again.
  bool PollRealTime();

  int UnreadBaseline() const { return unreadBaseline_; }
  void SetUnreadBaseline(int baseline) {
    unreadBaseline_ = baseline;
    followReadPointer_.reset();
  }
  // Reports the last download delivered, and whether it ended early because
  // the controller had no more reports to give.
  int Received() const { return received_; }
  // Reports the last download asked for (the last n, the unread count or the
  // new reports of a real-time turn). The final block may run past them.
  int Expected() const { return expected_; }
  bool EndedEarly() const { return endedEarly_; }

 private:
  bool Aborted() const { return stop_ && stop_(); }
  int FetchOnce(uint16_t start);
  bool Status(OVDRV_Status_t* status);
  // Fetches from `start` until `total` reports came; false when a block failed.
  bool FetchAll(int start, int total, bool showProgress);

  CSerialPort& port_;
  ReportDownloadSink sink_;
  std::function<bool()> stop_;
  int attempts_ = 1;
  bool startsFollowing_ = false;
  int unreadBaseline_ = 0;
  // The read pointer at the last turn of real-time following.
  std::optional<uint16_t> followReadPointer_;
  int received_ = 0;
  int expected_ = 0;
  bool endedEarly_ = false;
};
