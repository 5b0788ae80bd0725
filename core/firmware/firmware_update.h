#pragma once
// The firmware update as the program runs it: read the controller's transfer
// state, send the image seven blocks a frame from where the controller
// stands, then wait for the restarted controller's challenge as the
// confirmation. The command line and the update window both run it.
#include <cstdint>
#include <functional>

#include "firmware/transfer_progress.h"
#include "link/serial/link_engine.h"
#include "text/user_language.h"

namespace orvanta {

enum class FirmwareUpdateOutcome {
  Done,         // "Обновление ПО выполнено успешно."
  Failed,       // a block exchange failed; a later update resumes
  Unconfirmed,  // "Подтверждение обновления ПО не получено, дождитесь перезагрузки контроллера."
  Aborted,      // stopped between two frames
};

inline constexpr const char* kTextUpdateDone = OV_TEXT("Обновление ПО выполнено успешно.");
inline constexpr const char* kTextUpdateUnconfirmed =
    OV_TEXT("Подтверждение обновления ПО не получено, дождитесь перезагрузки контроллера.");

class FirmwareUpdate {
 public:
  // Milliseconds the restarted controller has to send its challenge.
  static constexpr int kConfirmTimeout = 15000;

  explicit FirmwareUpdate(LinkEngine& port) : port_(port) {}

  // Request code 10; 1 or more on success.
  int ReadTransferState();
  // The next request code 9; the percentage sent so far, or -1 on failure.
  int SendNextBlocks();

  struct Options {
    bool suspendGprs = false;  // suspend GPRS once the controller is back
    std::function<void(int percent)> progress;
    // The transfer state once the controller's has been read (where the
    // transfer starts or resumes), then after each frame it acknowledged.
    std::function<void(const FirmwareTransferSnapshot&)> started;
    std::function<void(const FirmwareTransferSnapshot&)> blocksSent;
    std::function<void()> restarting;  // the last blocks are in; the controller restarts
    // True when the update is to stop; asked between two frames.
    std::function<bool()> abort;
    // Failed steps in a row, with the controller holding no more blocks than
    // before them, that end the update. 1: the first failed step ends it
    // (the dialog's way: a later update resumes). More: after each failure
    // the transfer state is read again and the update goes on from the
    // blocks the controller holds, for a line that loses frames.
    int failuresWithoutProgress = 1;
  };
  FirmwareUpdateOutcome Run(const Options& options);

 private:
  // Packs `code`, writes it and waits for its acknowledgement: 300 ms, and
  // after a re-authorization once more with 500 ms.
  int Exchange(int code);
  // The last blocks are in: progress 100 and the restart notice, once.
  void AnnounceRestart(const Options& options);
  // The restarted controller's challenge was answered: GPRS is suspended
  // when asked for.
  FirmwareUpdateOutcome Confirmed(const Options& options);
  // Whether the controller announces the version of the image being sent.
  bool ControllerRunsTheImage();

  LinkEngine& port_;
  bool restartAnnounced_ = false;
};

}  // namespace orvanta
