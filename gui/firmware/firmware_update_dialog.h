#pragma once
// The firmware update window: loads a firmware file into the session's
// firmware buffer, shows its version beside the controller's, reads the
// controller's transfer state every 5 s while idle, and sends the image with
// resume, then waits for the restarted controller's confirmation.
//
// Every exchange runs as a job of the link service: the file's loading, each
// read of the transfer state, the update (the core's FirmwareUpdate::Run)
// and each step of the service display. What they find comes back through
// the window's handoff. Closing waits for nothing: the update stops between
// two frames and a later update resumes from the controller's count.
#include <QElapsedTimer>
#include <QString>

#include "firmware/firmware_load.h"
#include "firmware/firmware_update.h"
#include "firmware/firmware_view.h"
#include "firmware/transfer_progress.h"
#include "link/tool_window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace orvanta::gui {

class FirmwareUpdateDialog : public ToolWindow {
  Q_OBJECT
 public:
  FirmwareUpdateDialog(LinkService& link, const QString& updFilePath, QWidget* parent = nullptr);

  // Before running: StopGPRSmode (GPRS is suspended once the updated
  // controller is back).
  void SetStopGprsMode(bool on);
  // After running: the firmware file path as the user left it.
  QString UpdFilePath() const;

  // Takes `path` as the firmware file, as "Выбрать" does once the user has
  // picked it: a job loads it into the session's buffer (ignored while an
  // update runs; before the window opens, only the path is taken).
  void LoadFile(const QString& path);

  // Milliseconds between two transfer-state requests while idle.
  static constexpr int kIdlePollMs = 5000;

 public slots:
  // Escape and the window's close end the window as "Закрыть" does.
  void reject() override;

 signals:
  // The update has ended and the window is idle again, or it is closing.
  void updateFinished();

 protected:
  // The file to take after "Выбрать"; empty when the user cancelled.
  virtual QString AskFirmwarePath();

  void showEvent(QShowEvent* event) override;
  void Closing() override;

 private:
  void BuildLayout();
  void ChooseFile();
  void RequestUpdate();

  // Jobs.
  void LoadChosenFile();
  void PollNow();
  void StartUpdate();
  void RunServiceStep(bool sendBlocks);
  // The next idle poll in kIdlePollMs.
  void ArmPoll();

  // On the GUI thread, from the jobs.
  void OnFileLoaded(const QString& shownPath, const FirmwareFileLoadResult& result, const FirmwareFileFacts& facts);
  void OnState(const FirmwareTransferSnapshot& state);
  void OnTransferStarted(const FirmwareTransferSnapshot& state);
  void OnBlocksSent(const FirmwareTransferSnapshot& state);
  void OnRestarting();
  void FinishUpdate(FirmwareUpdateOutcome outcome);

  void ShowFile();
  void ShowServiceState(const FirmwareTransferSnapshot& state);
  void ShowProgressBar();
  void SetIdleButtons();
  void EndWindow();

  QString updFilePath_;
  bool stopGprs_ = false;

  FirmwareFileFacts facts_;
  QString factsPath_;     // the path the facts are of, as shown
  int loadsPending_ = 0;  // file loads submitted and not yet shown
  FirmwareFileView view_;
  uint8_t controllerVersion_[4] = {};
  bool controllerKnown_ = false;
  bool opened_ = false;
  bool updating_ = false;

  QTimer* pollTimer_ = nullptr;
  TransferRate rate_;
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

}  // namespace orvanta::gui
