/*
 * Drives the firmware update dialog as a small state machine around one worker thread. phase_
 * tells what the worker is doing and request_ what the user wants next; both are touched on the
 * GUI thread only. RequestUpdate and RequestClose record the wish and ask the worker to stop, and
 * OnWorkerFinished then picks the next step. Transfer snapshots come back as queued calls through
 * Publish, while the update leaves its result in the atomic outcome_. A file must be in the
 * buffer, and StartPoller must have handed it to port_, before StartUpdate can send it.
 */
#include "firmware/update_po_dlg.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "link/link_service.h"
#include "controller/operations.h"
#include "firmware/firmware_update.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

using orvanta::MessageIcon;
using orvanta::gui::CoreText;
using orvanta::gui::CWorkerThread;
using orvanta::gui::ShowMessage;

namespace {

// The texts that carry the file, the versions and the restart notice.
QFont ProminentFont(QFont font) {
  font.setBold(true);
  font.setPixelSize(14);
  return font;
}

QLabel* ProminentLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ProminentFont(label->font()));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// Goes through UTF-16 so that Cyrillic names survive; a narrow string would be read in the ANSI
// code page on Windows.
std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

// The session's engine is kept as a reference, so the session has to outlive the dialog.
CUpdatePODlg::CUpdatePODlg(orvanta::gui::LinkService& link, const QString& updFilePath, QWidget* parent)
    : CUpdatePODlg(link.Session().Engine(), updFilePath, parent) {}

CUpdatePODlg::CUpdatePODlg(CSerialPort& port, const QString& updFilePath, QWidget* parent)
    : QDialog(parent), port_(port), updFilePath_(updFilePath) {
  setWindowTitle(tr("Обновление встроенного ПО"));
  BuildLayout();
  connect(&worker_, &CWorkerThread::finished, this, &CUpdatePODlg::OnWorkerFinished);
  // Runs for the dialog's whole life; rate_ is given its readings in seconds, e.g. 2500 ms as 2.5.
  clock_.start();
}

CUpdatePODlg::~CUpdatePODlg() {
  // Set before the wait, so that a finished signal handled from here on starts no new worker. The
  // wait itself is needed because the worker's code uses `this` and port_.
  destroying_ = true;
  if (worker_.IsRunning()) worker_.StopAndWait();
}

void CUpdatePODlg::BuildLayout() {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Версия ПО в контроллере:"), this), 0, 0);
  controllerVersionText_ = ProminentLabel(this, "controllerVersion");
  grid->addWidget(controllerVersionText_, 0, 1, 1, 2);

  grid->addWidget(new QLabel(tr("Файл с ПО:"), this), 1, 0);
  filePathText_ = ProminentLabel(this, "filePath");
  grid->addWidget(filePathText_, 1, 1);
  chooseButton_ = Button(tr("Выбрать"), "chooseButton", this);
  grid->addWidget(chooseButton_, 1, 2);

  grid->addWidget(new QLabel(tr("Версия ПО в файле:"), this), 2, 0);
  fileVersionText_ = ProminentLabel(this, "fileVersion");
  grid->addWidget(fileVersionText_, 2, 1, 1, 2);

  matchText_ = ProminentLabel(this, "matchText");
  grid->addWidget(matchText_, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);

  updateButton_ = Button(tr("Обновить ПО"), "updateButton", this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  restartText_ = ProminentLabel(this, "restartText");
  restartText_->setText(tr("Идет обновление ПО. Не выключайте питание контроллера."));
  restartText_->setWordWrap(true);
  progressStack_ = new QStackedWidget(this);
  progressStack_->addWidget(progress_);
  progressStack_->addWidget(restartText_);
  progressStack_->setCurrentWidget(progress_);
  progressStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Room for the restart notice on two lines.
  progressStack_->setFixedHeight(
      std::max(progress_->sizeHint().height(), 2 * restartText_->fontMetrics().lineSpacing() + 4));
  auto* updateRow = new QHBoxLayout;
  updateRow->addWidget(updateButton_);
  updateRow->addWidget(progressStack_, 1);

  transferInfo_ = new QLabel(this);
  transferInfo_->setObjectName(QStringLiteral("transferInfo"));

  // The service display of the transfer state; kept hidden as the
  // controller's service staff use it only.
  serviceBox_ = new QGroupBox(this);
  auto* service = new QGridLayout(serviceBox_);
  const QString captions[] = {tr("Целостность ПО:"), tr("Соответствие ПО:"), tr("Прогресс:"),
                             tr("Число загруженных блоков:")};
  // Addresses of the members, in the order of `captions`, let the loop both create each label and
  // store it; the buttons follow in row 4.
  QLabel** values[] = {&integrityText_, &conformityText_, &percentText_, &blocksText_};
  for (int i = 0; i < 4; ++i) {
    service->addWidget(new QLabel(captions[i], serviceBox_), i, 0);
    *values[i] = new QLabel(serviceBox_);
    service->addWidget(*values[i], i, 1);
  }
  readInfoButton_ = Button(tr("Считать инфо"), "readInfoButton", serviceBox_);
  sendBlockButton_ = Button(tr("Передать блок"), "sendBlockButton", serviceBox_);
  service->addWidget(readInfoButton_, 4, 0);
  service->addWidget(sendBlockButton_, 4, 1);
  serviceBox_->hide();

  closeButton_ = Button(tr("Закрыть"), "closeButton", this);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(updateRow);
  layout->addWidget(transferInfo_);
  layout->addWidget(serviceBox_);
  layout->addLayout(closeRow);
  setMinimumWidth(600);

  updateButton_->setEnabled(false);
  readInfoButton_->setEnabled(false);
  connect(chooseButton_, &QPushButton::clicked, this, &CUpdatePODlg::ChooseFile);
  connect(updateButton_, &QPushButton::clicked, this, &CUpdatePODlg::RequestUpdate);
  connect(closeButton_, &QPushButton::clicked, this, &CUpdatePODlg::RequestClose);
  connect(readInfoButton_, &QPushButton::clicked, this, [this] { RunServiceStep(false); });
  connect(sendBlockButton_, &QPushButton::clicked, this, [this] { RunServiceStep(true); });
}

// The buffer stays the caller's and must outlive the dialog's use of it. Set it before the dialog
// is shown: Open allocates one of its own if it finds null.
void CUpdatePODlg::SetFirmwareBuffer(OVDRV_FirmwareBuffer_t* buffer) { buffer_ = buffer; }
void CUpdatePODlg::SetStopGprsMode(bool on) { stopGprs_ = on; }
QString CUpdatePODlg::UpdFilePath() const { return updFilePath_; }

// ------------------------------------------------------------ the file

void CUpdatePODlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event each time the dialog is shown again; the flag keeps the load and the
  // first poll to a single run.
  if (!opened_) {
    opened_ = true;
    Open();
  }
}

void CUpdatePODlg::Open() {
  if (!buffer_) {
    ownBuffer_ = std::make_unique<OVDRV_FirmwareBuffer_t>();
    buffer_ = ownBuffer_.get();
  }
  // The order matters: StartPoller takes the image size at its start, so the file has to be loaded
  // by then.
  LoadIntoBuffer();
  ShowFile();
  StartPoller();
}

// Call only while no worker runs, as port_ may hold a pointer into this buffer. Two outcomes get a
// message box here; the others are left in load_ for ShowFile to describe.
void CUpdatePODlg::LoadIntoBuffer() {
  const FirmwareFileLoadResult result = LoadFirmwareForUpdate(ToPath(updFilePath_), *buffer_);
  load_ = result.outcome;
  const QString name = QDir::toNativeSeparators(updFilePath_);
  if (load_ == FirmwareFileLoad::NotRegular) {
    ShowMessage(this, MessageIcon::kWarning,
                tr("«%1» не является обычным файлом. Файл с ПО читается только из обычного файла.")
                    .arg(name));
  } else if (load_ == FirmwareFileLoad::TooLarge) {
    ShowMessage(this, MessageIcon::kWarning,
                tr("Файл «%1» занимает %2 байт, а файл с ПО не может быть больше %3 байт.")
                    .arg(name)
                    .arg(qulonglong(result.fileSize))
                    .arg(qulonglong(OVDRV_FIRMWARE_BUFFER_SIZE)));
  }
}

// Rebuilds view_ from the buffer and the first byte of the controller's version. It therefore runs
// after each load and again on each OnState; before the first state that byte is 0.
void CUpdatePODlg::ShowFile() {
  view_ = DescribeFirmwareFile(QDir::toNativeSeparators(updFilePath_).toStdString(), load_, buffer_->bytes.data(),
                               buffer_->loaded, controllerVersion_[0]);
  filePathText_->setText(CoreText(view_.fileText));
  filePathText_->setToolTip(QDir::toNativeSeparators(updFilePath_));
  fileVersionText_->setText(CoreText(view_.versionText));
  matchText_->setText(CoreText(view_.matchText));
  SetIdleButtons();
}

// Reads phase_, so callers change the phase first. With a usable file but no answer from the
// controller yet, "Выбрать" is enabled and "Обновить ПО" is not.
void CUpdatePODlg::SetIdleButtons() {
  const bool idle = phase_ != Phase::Updating;
  const bool ready = idle && controllerKnown_ && view_.updatable;
  updateButton_->setEnabled(ready);
  readInfoButton_->setEnabled(ready);
  chooseButton_->setEnabled(idle);
}

QString CUpdatePODlg::AskFirmwarePath() {
  const QString start = updFilePath_.isEmpty() ? QString() : QFileInfo(updFilePath_).absolutePath();
  return QFileDialog::getOpenFileName(this, QString(), start,
                                      tr("Файл с ПО (*.prg);;All Files (*)"));
}

void CUpdatePODlg::ChooseFile() {
  // A pending request means the worker is already stopping for an update or a close. LoadFile
  // tests the same again, because the state can change while the file dialog is open.
  if (phase_ == Phase::Updating || request_ != Request::None) return;
  const QString path = AskFirmwarePath();
  if (!path.isEmpty()) LoadFile(path);
}

void CUpdatePODlg::LoadFile(const QString& path) {
  if (phase_ == Phase::Updating || request_ != Request::None) return;
  if (!opened_) {
    updFilePath_ = path;
    return;  // loaded when the dialog opens
  }
  // The poller's exchanges read the buffer: it waits while the file changes.
  if (worker_.IsRunning()) worker_.StopAndWait();
  // While the phase is Stopped, OnWorkerFinished does nothing and neither RequestUpdate nor
  // RunServiceStep goes ahead, so no exchange starts while the buffer is refilled.
  phase_ = Phase::Stopped;
  updFilePath_ = path;
  LoadIntoBuffer();
  ShowFile();
  // A close requested by now is carried out here instead of starting another poller.
  if (request_ == Request::Close) {
    EndDialog();
    return;
  }
  StartPoller();
}

// ------------------------------------------------------------ the workers

void CUpdatePODlg::Publish(void (CUpdatePODlg::*slot)(const FirmwareTransferSnapshot&)) {
  // Runs on the worker thread, between its exchanges. The snapshot is copied into the queued call,
  // so the GUI never reads port_ while the next frame changes it, and the calls arrive in the
  // order they were sent.
  const FirmwareTransferSnapshot state = TakeTransferSnapshot(port_);
  QMetaObject::invokeMethod(this, [this, slot, state] { (this->*slot)(state); }, Qt::QueuedConnection);
}

// Needs a loaded buffer and no running worker. The image pointer and size are fixed at the start,
// so a new file takes a stop and a new call, as in LoadFile.
void CUpdatePODlg::StartPoller() {
  phase_ = Phase::Polling;
  const uint8_t* image = buffer_->bytes.data();
  const size_t size = buffer_->loaded;
  worker_.Start([this, image, size](CWorkerThread& self) {
    // The update and the service steps do not set the image again; they rely on this call.
    port_.SetFirmware(image, size);
    CFirmwareUpdate update(port_);
    // The first read comes at once, the following ones after a wait of kIdlePollMs that a stop
    // request ends.
    do {
      update.ReadTransferState();
      Publish(&CUpdatePODlg::OnState);
    } while (!self.WaitForStop(kIdlePollMs));
  });
}

void CUpdatePODlg::StartUpdate() {
  phase_ = Phase::Updating;
  SetIdleButtons();
  resumeText_.clear();
  transferInfo_->clear();
  // Copied so that a later SetStopGprsMode does not affect an update already under way.
  const bool suspendGprs = stopGprs_;
  worker_.Start([this, suspendGprs](CWorkerThread& self) {
    CFirmwareUpdate update(port_);
    update.ReadTransferState();  // where the controller stands
    Publish(&CUpdatePODlg::OnTransferStarted);
    for (;;) {
      // Negative means failure, 100 that the whole image is sent; a value such as 40 is published
      // and the loop goes on.
      const int percent = update.SendNextBlocks();
      if (percent < 0) {
        outcome_ = Outcome::Failed;
        return;
      }
      Publish(&CUpdatePODlg::OnBlocksSent);
      // Tested before the stop request: once the image is complete, a close no longer aborts but
      // waits for the confirmation.
      if (percent == 100) {
        QMetaObject::invokeMethod(this, [this] { OnRestarting(); }, Qt::QueuedConnection);
        // GPRS is suspended only after the controller is back, and only if asked for. With
        // suspendGprs false, an authorization result of 1 is enough for Done; with it true, a
        // SuspendGprs result of 0 gives Unconfirmed.
        const bool confirmed = port_.WaitAuthorization(CFirmwareUpdate::kConfirmTimeout) == 1 &&
                               (!suspendGprs || SuspendGprs(port_) > 0);
        outcome_ = confirmed ? Outcome::Done : Outcome::Unconfirmed;
        return;
      }
      // Closing stops the transfer between two frames; the check costs the
      // line no time.
      if (self.StopRequested()) {
        outcome_ = Outcome::Aborted;
        return;
      }
    }
  });
}

// Runs a single read or send in place of the poller, which has to be stopped first because both
// use port_. OnWorkerFinished restarts the poller after the step.
void CUpdatePODlg::RunServiceStep(bool sendBlocks) {
  if (phase_ != Phase::Polling || request_ != Request::None) return;
  worker_.StopAndWait();
  phase_ = Phase::ServiceStep;
  worker_.Start([this, sendBlocks](CWorkerThread&) {
    CFirmwareUpdate update(port_);
    if (sendBlocks) {
      update.SendNextBlocks();
      Publish(&CUpdatePODlg::OnBlocksSent);
    } else {
      update.ReadTransferState();
      Publish(&CUpdatePODlg::OnState);
    }
  });
}

void CUpdatePODlg::OnWorkerFinished() {
  if (destroying_) return;
  // Kept before the reset, since the switch needs the phase that ended while StartUpdate and
  // StartPoller set a new one. Example: "Обновить ПО" during a poll sets Request::Update, the
  // poller ends, `finished` is Polling and StartUpdate runs.
  const Phase finished = phase_;
  phase_ = Phase::Stopped;
  switch (finished) {
    case Phase::Polling:
    case Phase::ServiceStep:
      if (request_ == Request::Close) {
        EndDialog();
      } else if (request_ == Request::Update) {
        request_ = Request::None;
        StartUpdate();
      } else if (finished == Phase::ServiceStep) {
        StartPoller();
      }
      return;  // a poller stopped for a new file: LoadFile goes on
    case Phase::Updating:
      FinishUpdate();
      return;
    case Phase::Stopped:
      return;
  }
}

// Done and Failed lead back to idle polling, unless a close is pending; Unconfirmed and Aborted
// end the dialog. On each path updateFinished goes out before EndDialog.
void CUpdatePODlg::FinishUpdate() {
  switch (outcome_.load()) {
    case Outcome::Done:
      ShowMessage(this, MessageIcon::kNone, CoreText(OVDRV_TEXT_UPDATE_DONE));
      break;
    case Outcome::Unconfirmed:
      ShowMessage(this, MessageIcon::kError, CoreText(OVDRV_TEXT_UPDATE_UNCONFIRMED));
      emit updateFinished();
      EndDialog();
      return;
    case Outcome::Aborted:
      emit updateFinished();
      EndDialog();
      return;
    case Outcome::Failed:
      break;
  }
  // After Done the restart notice is still the visible page, so the bar is put back.
  progressStack_->setCurrentWidget(progress_);
  progressStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Room for the restart notice on two lines.
  progressStack_->setFixedHeight(
      std::max(progress_->sizeHint().height(), 2 * restartText_->fontMetrics().lineSpacing() + 4));
  progress_->setValue(0);
  resumeText_.clear();
  transferInfo_->clear();
  SetIdleButtons();
  emit updateFinished();
  if (request_ == Request::Close) {
    EndDialog();
    return;
  }
  request_ = Request::None;
  StartPoller();
}

// ------------------------------------------------------------ values from the workers

void CUpdatePODlg::OnState(const FirmwareTransferSnapshot& state) {
  // Copied before ShowFile, whose match text depends on it. ShowFile also refreshes the buttons,
  // so the first state is what can enable the update; a snapshot arriving late, during an update,
  // leaves them disabled through phase_.
  std::copy(std::begin(state.controllerVersion), std::end(state.controllerVersion), controllerVersion_);
  controllerKnown_ = true;
  controllerVersionText_->setText(CoreText(ControllerVersionText(controllerVersion_)));
  ShowFile();
  ShowServiceState(state);
}

void CUpdatePODlg::OnTransferStarted(const FirmwareTransferSnapshot& state) {
  // Starts the rate at the block the controller already stands at, not at 0, so blocks from an
  // earlier transfer are not counted as sent now.
  rate_.Start(state.nextBlock, state.totalBlocks, double(clock_.elapsed()) / 1000.0);
  const std::optional<std::string> resume = ResumeText(state);
  resumeText_ = resume ? CoreText(*resume) : QString();
  transferInfo_->setText(resumeText_);
  ShowServiceState(state);
}

void CUpdatePODlg::OnBlocksSent(const FirmwareTransferSnapshot& state) {
  progress_->setValue(state.percent);
  rate_.Update(state.nextBlock, double(clock_.elapsed()) / 1000.0);
  // Either part may be absent; joining a list leaves no stray separator then.
  QStringList info;
  if (!resumeText_.isEmpty()) info << resumeText_;
  const std::string rate = TransferRateText(rate_);
  if (!rate.empty()) info << CoreText(rate);
  transferInfo_->setText(info.join(QStringLiteral("; ")));
  ShowServiceState(state);
}

void CUpdatePODlg::OnRestarting() { progressStack_->setCurrentWidget(restartText_); }

void CUpdatePODlg::ShowServiceState(const FirmwareTransferSnapshot& state) {
  integrityText_->setText(state.flags & OVDRV_FW_IMAGE_BAD ? tr("ошибка") : tr("ОК"));
  // Shows the mismatch bit as it is: 1 when it is set, 0 when clear.
  conformityText_->setText(QString::number((state.flags & OVDRV_FW_MISMATCH) ? 1 : 0));
  percentText_->setText(QString::number(state.percent));
  blocksText_->setText(QString::number(state.nextBlock));
}

// ------------------------------------------------------------ closing

void CUpdatePODlg::RequestUpdate() {
  // The update does not start here, because the poller still uses port_; OnWorkerFinished starts
  // it once the poller has ended.
  if (phase_ != Phase::Polling || request_ != Request::None || !view_.updatable) return;
  request_ = Request::Update;
  worker_.RequestStop();
}

void CUpdatePODlg::RequestClose() {
  if (closing_) return;
  // Replaces a pending Update, so a close asked for while the poller is stopping wins.
  request_ = Request::Close;
  // With no worker there will be no finished signal to end the dialog, so it ends here.
  if (phase_ == Phase::Stopped && !worker_.IsRunning()) {
    EndDialog();
    return;
  }
  worker_.RequestStop();
}

void CUpdatePODlg::reject() { RequestClose(); }

void CUpdatePODlg::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QDialog::closeEvent(event);
    return;
  }
  // The first close event only becomes a request; the dialog stays open until EndDialog has set
  // closing_.
  event->ignore();
  RequestClose();
}

void CUpdatePODlg::EndDialog() {
  // Set before done(), so that a close event from here on is let through. The result is Accepted
  // whichever way the dialog ends.
  closing_ = true;
  QDialog::done(QDialog::Accepted);
}
