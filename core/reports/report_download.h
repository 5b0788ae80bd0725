#pragma once
// Downloading the controller's stored reports block by block: the unread
// reports, the last N reports, and one turn of real-time following. The
// records go to a sink in the order the controller sends them (storage
// order); the viewer sorts them, the command line exports them as they come.
//
// Every exchange (the status request and each block) goes through the
// session's retry rule. A download whose exchange still fails keeps what it
// received and can be resumed from the exchange that failed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "diagnostics/status.h"
#include "link/codec/report_point.h"
#include "session/controller_session.h"

namespace orvanta {

struct ReportDownloadSink {
  // The records of one block, as received.
  std::function<void(const ReportPoint* points, size_t count)> onBlock;
  // Everything received before is void: a new download begins (once its
  // status has come). A failed block voids nothing.
  std::function<void()> onClear;
  // Reports received so far and the total expected.
  std::function<void(int received, int total)> onProgress;
};

class ReportDownload {
 public:
  ReportDownload(orvanta::ControllerSession& session, ReportDownloadSink sink)
      : session_(session), sink_(std::move(sink)) {}

  // Asked between two blocks of a download: true stops it there; the
  // reports already received stay and the download counts as done.
  void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
  // Whether the download takes the unread count as the baseline of
  // real-time following (the viewer's "start following").
  void SetStartsFollowing(bool starts) { startsFollowing_ = starts; }

  // Sends one report-block request from `start` (taken around the ring of
  // 29124 places) under the retry rule; -1 on failure, else the number of
  // records in the reply.
  int FetchBlock(uint16_t start);
  // The most reports "the last n" asks for: 29123, the most a start index
  // within the ring names without doubt (as many as can be unread).
  static constexpr int kMostReportsAsked = kReportRingSize - 1;

  // n = -1: the unread reports; n > 0: the last n (at most
  // kMostReportsAsked). True when done; false when an exchange failed: the
  // download then waits for Resume().
  bool DownloadReports(int n);
  // Goes on with a download that failed, from the exchange that failed (the
  // status request or the block); nothing received is asked for again.
  // True when done (also when no download waits).
  bool Resume();
  // A download failed and waits for Resume().
  bool Unfinished() const { return phase_ != Phase::kIdle; }
  // One turn of real-time following: fetches the reports stored since the
  // last turn. True on success; after a failed block the next turn fetches
  // them again. A download waiting for Resume() is given up.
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
  // new reports of a real-time turn); -1 while the unread count is not known
  // yet. The final block may run past them.
  int Expected() const { return expected_; }
  bool EndedEarly() const { return endedEarly_; }
  // The last download was stopped between two blocks before it was complete.
  bool Stopped() const { return stopped_; }

 private:
  enum class Phase { kIdle, kStatus, kBlocks };

  bool StopRequested() const { return stop_ && stop_(); }
  // One attempt at a block: the engine's result (positive: success).
  int FetchOnce(uint16_t start, int* count);
  bool Status(ControllerStatus* status);
  // Carries the download on from its phase; false when an exchange failed.
  bool Continue();
  // Fetches from start_ + received_ until expected_ reports came; false
  // when a block failed (the next call asks for that block again).
  bool FetchRest(bool showProgress);

  orvanta::ControllerSession& session_;
  ReportDownloadSink sink_;
  std::function<bool()> stop_;
  bool startsFollowing_ = false;
  int unreadBaseline_ = 0;
  // The read pointer at the last turn of real-time following.
  std::optional<uint16_t> followReadPointer_;

  // The download under way.
  Phase phase_ = Phase::kIdle;
  int asked_ = 0;  // -1: the unread reports, else the last n
  int start_ = 0;
  int received_ = 0;
  int expected_ = 0;
  bool endedEarly_ = false;
  bool stopped_ = false;
};

}  // namespace orvanta
