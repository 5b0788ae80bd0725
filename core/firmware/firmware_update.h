#pragma once
// The firmware update as the program runs it: read the controller's transfer
// state, send the image seven blocks a frame from where the controller
// stands, then wait for the restarted controller's challenge as the
// confirmation.
#include <atomic>
#include <functional>

#include "link/serial/serial_port.h"

enum class FirmwareUpdateOutcome {
  Done,         // "Обновление ПО выполнено успешно."
  Failed,       // a block exchange failed; a later update resumes
  Unconfirmed,  // "Подтверждение обновления ПО не получено, дождитесь перезагрузки контроллера."
  Aborted,      // stopped between two frames
};

inline constexpr const char* OVDRV_TEXT_UPDATE_DONE = "Обновление ПО выполнено успешно.";
inline constexpr const char* OVDRV_TEXT_UPDATE_UNCONFIRMED =
    "Подтверждение обновления ПО не получено, дождитесь перезагрузки контроллера.";

class CFirmwareUpdate {
 public:
  // Milliseconds the restarted controller has to send its challenge.
  static constexpr int kConfirmTimeout = 15000;

  explicit CFirmwareUpdate(CSerialPort& port) : port_(port) {}

  // Request code 10; 1 or more on success.
  int ReadTransferState();
  // The next request code 9; the percentage sent so far, or -1 on failure.
  int SendNextBlocks();

  struct Options {
    bool suspendGprs = false;  // suspend GPRS once the controller is back
    std::function<void(int percent)> progress;
    std::function<void()> restarting;  // the last blocks are in; the controller restarts
    const std::atomic<bool>* abort = nullptr;
  };
  FirmwareUpdateOutcome Run(const Options& options);

 private:
  // Packs `code`, writes it and waits for its acknowledgement: 300 ms, and
  // after a re-authorization once more with 500 ms.
  int Exchange(int code);

  CSerialPort& port_;
};
