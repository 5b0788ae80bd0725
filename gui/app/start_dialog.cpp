/*
 * Runs a search for a controller as a chain of jobs on the link service, one try after another.
 * Showing the dialog starts the first try. StartTry takes over the user's latest port choice and
 * runs a job that opens that port, if there is one, and reads the configuration. The job writes
 * what it met into a shared Try, which OnTryDone then turns into a signal, an error text, a closed
 * dialog or another wait on the retry timer. As that timer is started again just from OnTryDone,
 * tries do not pile up.
 */
#include "app/start_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/port_combo.h"
#include "app/port_failure.h"
#include "app/shell_texts.h"
#include "controller/operations.h"
#include "shell/port_naming.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

namespace {
// Milliseconds between the end of one try and the start of the next; the time a try itself takes
// comes on top.
constexpr int kRetryMs = 200;
}

// What one try found out: a port it opened (or failed to), a configuration.
struct StartDialog::Try {
  std::string opened;   // the chosen port it opened or tried to; empty: none
  bool openFailed = false;
  orvanta::PortOpenError openError;  // what the failed open met
  bool found = false;
  DeviceConfig config{};
};

StartDialog::StartDialog(LinkService& link, const std::string& portName,
                           std::shared_ptr<const orvanta::PortSettle> settle, SerialPortMonitor* monitor,
                           QWidget* parent)
    : ToolWindow(link, parent),
      settle_(std::move(settle)),
      combo_(new PortComboBox(monitor, this)),
      reason_(new QLabel(this)),
      retry_(new QTimer(this)),
      openName_(portName) {
  setWindowTitle(Q(kStartCaption));
  combo_->setObjectName(QStringLiteral("port"));
  combo_->SetPort(portName);
  // Connected after SetPort, so filling in the initial port cannot pass for a choice. A pick is
  // just noted here: a try under way goes on undisturbed, the next one takes it up, and a later
  // pick replaces an earlier one.
  connect(combo_, &PortComboBox::portChosen, this, [this] { chosen_ = combo_->Port(); });

  auto* attention = new QLabel(Q(kStartAttention), this);
  attention->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(Q(kStartText), this);
  text->setWordWrap(true);
  text->setMinimumWidth(360);
  auto* portLabel = new QLabel(Q(kStartPortLabel), this);
  portLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  portLabel->setBuddy(combo_);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setWordWrap(true);
  // Nothing runs on the line while the dialog is being made.
  if (link.Session().IsOpen()) {
    reason_->hide();
  } else {
    reason_->setText(PortFailureText(portName, link.Session().LastOpenError()));
  }
  auto* proceed = new QPushButton(Q(kStartContinue), this);
  proceed->setObjectName(QStringLiteral("continue"));
  // Buttons in a QDialog are auto-default, so without this Enter would press the button and give
  // up the search.
  proceed->setAutoDefault(false);
  connect(proceed, &QPushButton::clicked, this, &QDialog::reject);

  auto* portRow = new QHBoxLayout;
  portRow->addStretch();
  portRow->addWidget(portLabel);
  portRow->addWidget(combo_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(attention);
  layout->addWidget(text);
  layout->addLayout(portRow);
  layout->addWidget(reason_);
  layout->addWidget(proceed, 0, Qt::AlignHCenter);
  // The dialog follows its layout's size hint, so it grows by itself when OnTryDone shows the
  // reason label.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  retry_->setSingleShot(true);
  retry_->setInterval(kRetryMs);
  connect(retry_, &QTimer::timeout, this, &StartDialog::StartTry);
}

StartDialog::~StartDialog() = default;

// Show events can come more than once, for example when a minimized window is restored; started_
// keeps a second one from starting a second chain of tries.
void StartDialog::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // The search starts with the dialog on screen, so that a controller found
  // at once ends a dialog that is really running.
  if (!started_) {
    started_ = true;
    StartTry();
  }
}

// Cancels a waiting retry. A try that is still running is covered by the isVisible() checks in
// OnTryDone, which keep it from starting the timer again.
void StartDialog::Closing() { retry_->stop(); }

void StartDialog::StartTry() {
  // Picking the port that is open already does not open it again.
  std::string chosen = std::exchange(chosen_, std::string());
  if (orvanta::SamePort(chosen, openName_)) chosen.clear();
  // Shared by the job, which fills it, and the callback, which reads it, so it outlives this
  // method. The job's own return value is ignored by the callback.
  auto found = std::make_shared<Try>();
  // The port whose settling time counts. With COM3 in openName_ and COM5 picked it is COM5; with
  // no pick, or COM3 picked again, it stays COM3.
  const std::string openName = chosen.empty() ? openName_ : chosen;
  RunOnLine(WindowJob(
                [](JobLine<StartDialog>& line, const std::shared_ptr<Try>& result, const std::string& picked,
                   const std::string& portName, const std::shared_ptr<const orvanta::PortSettle>& settle) {
                  // A port that has just appeared is left to settle first.
                  const auto settling = [&] { return settle ? int(settle->Remaining(portName).count()) : 0; };
                  if (!picked.empty()) {
                    // The remaining time is asked again after each pause, since one pause need not
                    // cover all of it. A true result from Pause ends the job before the port is
                    // opened, and opened stays empty.
                    while (settling() > 0)
                      if (line.control.Pause(settling())) return 0;
                    result->opened = picked;
                    result->openFailed = !line.session.Open(picked);
                    result->openError = line.session.LastOpenError();
                    if (result->openFailed) return 0;
                  }
                  // Without a pick the job does not wait for a closed port to settle: it ends as a
                  // failed try, and the retry timer brings the next one. A session that is already
                  // open is read at once.
                  if (!line.session.IsOpen() && settling() > 0) return 0;
                  result->found = ReadConfiguration(line.session.Engine(), &result->config, false) > 0;
                  return result->found ? 1 : 0;
                },
                found, chosen, openName, settle_),
            [this, found](int) { OnTryDone(*found); });
}

// Handles the port first and the controller second, as one try can both open a port and find a
// controller on it. An empty `opened` means that no open was attempted, so there is nothing to
// report about a port.
void StartDialog::OnTryDone(const Try& outcome) {
  if (!outcome.opened.empty()) {
    openName_ = outcome.opened;
    emit portOpened(QString::fromStdString(outcome.opened), !outcome.openFailed);
    if (outcome.openFailed) {
      const QString text = Q(kPortOpenFailed) + QLatin1Char('\n') + PortFailureText(outcome.opened, outcome.openError);
      reason_->setText(text);
      reason_->show();
      ShowMessage(this, orvanta::MessageIcon::kError, text);
    }
  }
  if (outcome.found) {
    // Stored before done(), which emits finished, so that whoever listens can already call
    // Configuration().
    config_ = outcome.config;
    if (isVisible()) done(QDialog::Accepted);
    return;
  }
  // Neither a found controller nor a closed dialog gets here with a restart, and that is what ends
  // the chain of tries.
  if (isVisible()) retry_->start();
}

}  // namespace orvanta::gui
