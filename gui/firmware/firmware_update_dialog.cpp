#include "firmware/firmware_update_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/path_text.h"

namespace orvanta::gui {

FirmwareUpdateDialog::FirmwareUpdateDialog(LinkService& link, const QString& updFilePath, QWidget* parent)
    : ToolWindow(link, parent), updFilePath_(updFilePath) {
  setWindowTitle(tr("Обновление встроенного ПО"));
  BuildLayout();
  pollTimer_ = new QTimer(this);
  // Single shot, because ArmPoll starts it only after a poll has ended; a slow line therefore does
  // not pile up polls.
  pollTimer_->setSingleShot(true);
  connect(pollTimer_, &QTimer::timeout, this, &FirmwareUpdateDialog::PollNow);
  clock_.start();
}

void FirmwareUpdateDialog::SetStopGprsMode(bool on) { stopGprs_ = on; }
QString FirmwareUpdateDialog::UpdFilePath() const { return updFilePath_; }

void FirmwareUpdateDialog::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // A show event can come again after the window was hidden; only the first one loads the file and
  // starts the poll.
  if (opened_) return;
  opened_ = true;
  LoadChosenFile();
  PollNow();
}

// ------------------------------------------------------------ the file

QString FirmwareUpdateDialog::AskFirmwarePath() {
  // Starts in the folder of the current file. An empty start leaves the choice of folder to Qt.
  const QString start = updFilePath_.isEmpty() ? QString() : QFileInfo(updFilePath_).absolutePath();
  return QFileDialog::getOpenFileName(this, QString(), start, tr("Файл с ПО (*.prg);;All Files (*)"));
}

void FirmwareUpdateDialog::ChooseFile() {
  if (updating_) return;
  const QString path = AskFirmwarePath();
  // An empty path means the user cancelled, and the current file stays.
  if (!path.isEmpty()) LoadFile(path);
}

void FirmwareUpdateDialog::LoadFile(const QString& path) {
  if (updating_) return;
  updFilePath_ = path;
  if (!opened_) return;  // loaded when the window opens
  LoadChosenFile();
  PollNow();  // the controller's state against the new image
}

void FirmwareUpdateDialog::LoadChosenFile() {
  const QString shown = QDir::toNativeSeparators(updFilePath_);
  const std::string shownUtf8 = shown.toStdString();
  const std::filesystem::path path = FsPath(updFilePath_);
  ++loadsPending_;
  SetIdleButtons();
  RunOnLine(WindowJob(
      [](JobLine<FirmwareUpdateDialog>& line, const QString& fileShown, const std::string& fileShownUtf8,
         const std::filesystem::path& filePath) {
        const FirmwareFileLoadResult result = line.session.LoadFirmware(filePath);
        FirmwareFileFacts facts;
        {
          auto hold = line.session.Lock();
          const FirmwareBuffer& buffer = line.session.Firmware();
          facts = ExamineFirmwareFile(fileShownUtf8, result.outcome, buffer.bytes.data(), buffer.loaded);
        }
        line.window.Post([fileShown, result, facts](FirmwareUpdateDialog& window) {
          window.OnFileLoaded(fileShown, result, facts);
        });
        return result.outcome == FirmwareFileLoad::Loaded ? 1 : 0;
      },
      shown, shownUtf8, path));
}

void FirmwareUpdateDialog::OnFileLoaded(const QString& shownPath, const FirmwareFileLoadResult& result,
                                const FirmwareFileFacts& facts) {
  // Lowered for every outcome, since the job posts its result whether or not the file was loaded;
  // otherwise the update button would stay disabled after a failed load.
  --loadsPending_;
  facts_ = facts;
  factsPath_ = shownPath;
  if (result.outcome == FirmwareFileLoad::NotRegular) {
    ShowMessage(this, MessageIcon::kWarning,
                tr("«%1» не является обычным файлом. Файл с ПО читается только из обычного файла.")
                    .arg(shownPath));
  } else if (result.outcome == FirmwareFileLoad::TooLarge) {
    ShowMessage(this, MessageIcon::kWarning,
                tr("Файл «%1» занимает %2 байт, а файл с ПО не может быть больше %3 байт.")
                    .arg(shownPath)
                    .arg(qulonglong(result.fileSize))
                    .arg(qulonglong(kFirmwareBufferSize)));
  }
  ShowFile();
}

void FirmwareUpdateDialog::ShowFile() {
  // Only the first element of the controller's version enters this comparison. Before the first
  // state arrives it has no final meaning, which is why SetIdleButtons also asks for
  // controllerKnown_.
  view_ = ViewFirmwareFile(facts_, controllerVersion_[0]);
  filePathText_->setText(CoreText(view_.fileText));
  filePathText_->setToolTip(factsPath_);
  fileVersionText_->setText(CoreText(view_.versionText));
  matchText_->setText(CoreText(view_.matchText));
  SetIdleButtons();
}

void FirmwareUpdateDialog::SetIdleButtons() {
  // A file still being loaded is not the one the texts show.
  const bool ready = !updating_ && loadsPending_ == 0 && controllerKnown_ && view_.updatable;
  updateButton_->setEnabled(ready);
  readInfoButton_->setEnabled(ready);
  // Another file may be chosen while one is still loading; only an update blocks the choice.
  chooseButton_->setEnabled(!updating_);
}

// ------------------------------------------------------------ the idle poll

void FirmwareUpdateDialog::PollNow() {
  pollTimer_->stop();
  RunOnLine(WindowJob([](JobLine<FirmwareUpdateDialog>& line) {
              FirmwareUpdate(line.session.Engine()).ReadTransferState();
              const FirmwareTransferSnapshot state = TakeTransferSnapshot(line.session.Engine());
              line.window.Post([state](FirmwareUpdateDialog& window) { window.OnState(state); });
              return 1;
            }),
            [this](int) { ArmPoll(); });
}

void FirmwareUpdateDialog::ArmPoll() {
  // Starting a running timer restarts it, so two polls ending close together leave one next poll.
  // During an update the chain breaks here, and FinishUpdate picks it up again with PollNow.
  if (!updating_) pollTimer_->start(kIdlePollMs);
}

void FirmwareUpdateDialog::RunServiceStep(bool sendBlocks) {
  if (updating_) return;
  RunOnLine(WindowJob(
      [](JobLine<FirmwareUpdateDialog>& line, bool blocks) {
        FirmwareUpdate update(line.session.Engine());
        if (blocks)
          update.SendNextBlocks();
        else
          update.ReadTransferState();
        const FirmwareTransferSnapshot state = TakeTransferSnapshot(line.session.Engine());
        line.window.Post([state, blocks](FirmwareUpdateDialog& window) {
          blocks ? window.OnBlocksSent(state) : window.OnState(state);
        });
        return 1;
      },
      sendBlocks));
  PollNow();  // the idle poll starts over after the step
}

void FirmwareUpdateDialog::OnState(const FirmwareTransferSnapshot& state) {
  // Copies the whole version array, so the window's array must be at least as long as the
  // snapshot's.
  std::copy(std::begin(state.controllerVersion), std::end(state.controllerVersion), controllerVersion_);
  controllerKnown_ = true;
  controllerVersionText_->setText(CoreText(ControllerVersionText(controllerVersion_)));
  ShowFile();
  ShowServiceState(state);
}

void FirmwareUpdateDialog::ShowServiceState(const FirmwareTransferSnapshot& state) {
  integrityText_->setText(state.flags & kFwImageBad ? tr("ошибка") : tr("ОК"));
  // 1 stands for a mismatch, 0 for none.
  conformityText_->setText(QString::number((state.flags & kFwMismatch) ? 1 : 0));
  percentText_->setText(QString::number(state.percent));
  blocksText_->setText(QString::number(state.nextBlock));
}

// ------------------------------------------------------------ the update

void FirmwareUpdateDialog::RequestUpdate() {
  // Repeats the conditions of SetIdleButtons, so a request that does not come through an enabled
  // button is refused as well.
  if (updating_ || loadsPending_ > 0 || !controllerKnown_ || !view_.updatable) return;
  StartUpdate();
}

void FirmwareUpdateDialog::StartUpdate() {
  updating_ = true;
  pollTimer_->stop();
  SetIdleButtons();
  resumeText_.clear();
  transferInfo_->clear();
  const bool suspendGprs = stopGprs_;
  RunOnLine(WindowJob(
      [](JobLine<FirmwareUpdateDialog>& line, bool gprsOff) {
        const WindowPost<FirmwareUpdateDialog>& window = line.window;
        FirmwareUpdate::Options options;
        options.suspendGprs = gprsOff;
        options.failuresWithoutProgress = 1;  // the first failure ends it: a later update resumes
        // Closing stops the transfer between two frames; the check costs the
        // line no time.
        options.abort = [&line] { return line.control.StopRequested(); };
        options.started = [window](const FirmwareTransferSnapshot& state) {
          window.Post([state](FirmwareUpdateDialog& dialog) { dialog.OnTransferStarted(state); });
        };
        options.blocksSent = [window](const FirmwareTransferSnapshot& state) {
          window.Post([state](FirmwareUpdateDialog& dialog) { dialog.OnBlocksSent(state); });
        };
        options.restarting = [window] { window.Post([](FirmwareUpdateDialog& dialog) { dialog.OnRestarting(); }); };
        const FirmwareUpdateOutcome outcome = FirmwareUpdate(line.session.Engine()).Run(options);
        window.Post([outcome](FirmwareUpdateDialog& dialog) { dialog.FinishUpdate(outcome); });
        return outcome == FirmwareUpdateOutcome::Done ? 1 : 0;
      },
      suspendGprs));
}

void FirmwareUpdateDialog::OnTransferStarted(const FirmwareTransferSnapshot& state) {
  // The rate starts from the block where this transfer begins, which need not be 0 when it
  // resumes. Milliseconds become seconds: 2500 gives 2.5.
  rate_.Start(state.nextBlock, state.totalBlocks, double(clock_.elapsed()) / 1000.0);
  const std::optional<std::string> resume = ResumeText(state);
  resumeText_ = resume ? CoreText(*resume) : QString();
  transferInfo_->setText(resumeText_);
  ShowServiceState(state);
}

void FirmwareUpdateDialog::OnBlocksSent(const FirmwareTransferSnapshot& state) {
  progress_->setValue(state.percent);
  rate_.Update(state.nextBlock, double(clock_.elapsed()) / 1000.0);
  QStringList info;
  // Empty parts are left out before joining, so the separator appears only when both the resume
  // text and the rate are there.
  if (!resumeText_.isEmpty()) info << resumeText_;
  const std::string rate = TransferRateText(rate_);
  if (!rate.empty()) info << CoreText(rate);
  transferInfo_->setText(info.join(QStringLiteral("; ")));
  ShowServiceState(state);
}

// The restart text takes the place of the progress bar until FinishUpdate calls ShowProgressBar.
void FirmwareUpdateDialog::OnRestarting() { progressStack_->setCurrentWidget(restartText_); }

void FirmwareUpdateDialog::FinishUpdate(FirmwareUpdateOutcome outcome) {
  // Cleared first, so that Closing, reached through EndWindow, finds no update under way and does
  // not emit updateFinished a second time.
  updating_ = false;
  switch (outcome) {
    case FirmwareUpdateOutcome::Done:
      ShowMessage(this, MessageIcon::kNone, CoreText(kTextUpdateDone));
      break;
    case FirmwareUpdateOutcome::Unconfirmed:
      ShowMessage(this, MessageIcon::kError, CoreText(kTextUpdateUnconfirmed));
      emit updateFinished();
      EndWindow();
      return;
    case FirmwareUpdateOutcome::Aborted:
      emit updateFinished();
      EndWindow();
      return;
    case FirmwareUpdateOutcome::Failed:
      break;  // idle again: a later update resumes
  }
  ShowProgressBar();
  progress_->setValue(0);
  resumeText_.clear();
  transferInfo_->clear();
  SetIdleButtons();
  emit updateFinished();
  // Restarts the idle poll, which also reads the controller's version anew for comparison with the
  // file.
  PollNow();
}

// ------------------------------------------------------------ closing

void FirmwareUpdateDialog::reject() { EndWindow(); }

// The result is Accepted on every route, reject() included, so it does not tell how the update
// went.
void FirmwareUpdateDialog::EndWindow() { done(QDialog::Accepted); }

void FirmwareUpdateDialog::Closing() {
  pollTimer_->stop();
  // The update's job stops between two frames; for the window it has ended.
  if (updating_) {
    // FinishUpdate's post may no longer reach a closed window, so the end of the update is
    // announced here.
    updating_ = false;
    emit updateFinished();
  }
}

}  // namespace orvanta::gui
