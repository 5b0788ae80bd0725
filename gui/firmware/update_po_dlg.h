#pragma once
// The firmware update dialog: loads a firmware file into the program's
// firmware buffer, shows its version beside the controller's, polls the
// controller's transfer state while idle, and sends the image with resume,
// then waits for the restarted controller's confirmation.
//
// One worker at a time runs the dialog's exchanges: the idle state poller
// (every 5 s) or the update. Each hands the other over once it has left its
// loop; the request value (close or update) says what comes next. Closing
// waits for the current step; the dialog ends only after its worker has.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <memory>

#include "firmware/firmware_buffer.h"
#include "firmware/firmware_load.h"
#include "firmware/firmware_view.h"
#include "firmware/transfer_progress.h"
#include "link/serial/serial_port.h"
#include "widgets/worker_thread.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace orvanta::gui {
class LinkService;
}

class CUpdatePODlg : public QDialog {
  Q_OBJECT
 public:
  CUpdatePODlg(CSerialPort& port, const QString& updFilePath, QWidget* parent = nullptr);
  CUpdatePODlg(orvanta::gui::LinkService& link, const QString& updFilePath, QWidget* parent = nullptr);
  ~CUpdatePODlg() override;

  // Before running: the program's firmware buffer (the dialog loads the
  // chosen file into it) and StopGPRSmode.
  void SetFirmwareBuffer(OVDRV_FirmwareBuffer_t* buffer);
  void SetStopGprsMode(bool on);
  // After running: the firmware file path as the user left it.
  QString UpdFilePath() const;

  // Takes `path` as the firmware file, as "Выбрать" does once the user has
  // picked it: the state poll stops while the file is loaded.
  void LoadFile(const QString& path);

  // Milliseconds between two transfer-state requests while idle.
  static constexpr int kIdlePollMs = 5000;

 public slots:
  // Escape and the window's close: closing waits for the worker's current step.
  void reject() override;

 signals:
  // The update worker has ended and the dialog is idle again (or closing).
  void updateFinished();

 protected:
  // The file to take after "Выбрать"; empty when the user cancelled.
  virtual QString AskFirmwarePath();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Request { None, Close, Update };
  enum class Phase { Stopped, Polling, Updating, ServiceStep };
  enum class Outcome { Done, Failed, Unconfirmed, Aborted };

  void BuildLayout();
  void Open();
  void LoadIntoBuffer();
  void ShowFile();
  void RequestClose();
  void RequestUpdate();
  void ChooseFile();

  void StartPoller();
  void StartUpdate();
  void RunServiceStep(bool sendBlocks);
  void OnWorkerFinished();
  void FinishUpdate();
  void EndDialog();

  // On the GUI thread, from the workers.
  void OnState(const FirmwareTransferSnapshot& state);
  void OnTransferStarted(const FirmwareTransferSnapshot& state);
  void OnBlocksSent(const FirmwareTransferSnapshot& state);
  void OnRestarting();
  void ShowServiceState(const FirmwareTransferSnapshot& state);
  void SetIdleButtons();

  // Worker side: hands a copy of the transfer state to the GUI thread.
  void Publish(void (CUpdatePODlg::*slot)(const FirmwareTransferSnapshot&));

  CSerialPort& port_;
  QString updFilePath_;
  OVDRV_FirmwareBuffer_t* buffer_ = nullptr;
  std::unique_ptr<OVDRV_FirmwareBuffer_t> ownBuffer_;  // when the caller gives none
  std::atomic<bool> stopGprs_{false};

  FirmwareFileLoad load_ = FirmwareFileLoad::Missing;
  FirmwareFileView view_;
  uint8_t controllerVersion_[4] = {};
  bool controllerKnown_ = false;
  bool opened_ = false;
  bool closing_ = false;
  bool destroying_ = false;

  orvanta::gui::CWorkerThread worker_;
  Phase phase_ = Phase::Stopped;
  Request request_ = Request::None;
  std::atomic<Outcome> outcome_{Outcome::Failed};
  CTransferRate rate_;
  QElapsedTimer clock_;
  QString resumeText_;  // "Передача продолжается с блока k из T" while a resumed transfer runs

  QLabel* controllerVersionText_ = nullptr;
  QLabel* filePathText_ = nullptr;
  QLabel* fileVersionText_ = nullptr;
  QLabel* matchText_ = nullptr;
  QPushButton* chooseButton_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QStackedWidget* progressStack_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* restartText_ = nullptr;
  QLabel* transferInfo_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  // The hidden service display of the transfer state.
  QWidget* serviceBox_ = nullptr;
  QLabel* integrityText_ = nullptr;
  QLabel* conformityText_ = nullptr;
  QLabel* percentText_ = nullptr;
  QLabel* blocksText_ = nullptr;
  QPushButton* readInfoButton_ = nullptr;
  QPushButton* sendBlockButton_ = nullptr;
};
