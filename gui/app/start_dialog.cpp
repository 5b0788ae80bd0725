#include "app/start_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/port_combo.h"
#include "app/port_failure.h"
#include "app/shell_texts.h"
#include "controller/operations.h"
#include "shell/port_naming.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;
using orvanta::gui::CWorkerThread;

namespace {
constexpr int kRetryMs = 200;
}

CStartDialog::CStartDialog(CSerialPort& port, const std::string& portName, orvanta::CPortSettle* settle,
                           CSerialPortMonitor* monitor, QWidget* parent)
    : QDialog(parent),
      port_(port),
      settle_(settle),
      combo_(new CPortComboBox(monitor, this)),
      reason_(new QLabel(this)),
      openName_(portName) {
  setWindowTitle(Q(kStartCaption));
  combo_->setObjectName(QStringLiteral("port"));
  combo_->SetPort(portName);
  connect(combo_, &CPortComboBox::PortChosen, this, [this] {
    std::lock_guard<std::mutex> lock(choiceLock_);
    chosen_ = combo_->Port();
    choiceChanged_ = true;
  });

  auto* attention = new QLabel(Q(kStartAttention), this);
  attention->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(Q(kStartText), this);
  text->setWordWrap(true);
  text->setMinimumWidth(360);
  auto* portLabel = new QLabel(Q(kStartPortLabel), this);
  portLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setWordWrap(true);
  // Nothing else uses the port while the dialog is being made.
  if (port.IsOpen()) {
    reason_->hide();
  } else {
    reason_->setText(orvanta::gui::PortFailureText(portName));
  }
  auto* proceed = new QPushButton(Q(kStartContinue), this);
  proceed->setObjectName(QStringLiteral("continue"));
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
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CStartDialog::~CStartDialog() { search_.StopAndWait(); }

void CStartDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The search starts with the dialog on screen, so that a controller found
  // at once ends a dialog that is really running.
  if (!search_.IsRunning()) search_.Start([this](CWorkerThread& self) { Search(self); });
}

void CStartDialog::done(int result) {
  search_.StopAndWait();
  QDialog::done(result);
}

void CStartDialog::ShowOnGuiThread(const QString& text) {
  QMetaObject::invokeMethod(
      this,
      [this, text] {
        reason_->setText(text);
        reason_->show();
        orvanta::gui::ShowMessage(this, orvanta::MessageIcon::kError, text);
      },
      Qt::BlockingQueuedConnection);
}

bool CStartDialog::Settling(CWorkerThread& self, const std::string& portName) {
  if (!settle_) return false;
  const auto wait = settle_->Remaining(portName);
  if (wait.count() <= 0) return false;
  self.WaitForStop(int(wait.count()));
  return true;
}

void CStartDialog::OpenChosenPort(CWorkerThread& self, const std::string& chosen) {
  while (Settling(self, chosen))
    if (self.StopRequested()) return;
  int open = 0;
  {
    auto hold = port_.Lock();
    open = port_.Open(chosen);
  }
  openName_ = chosen;
  emit PortOpened(QString::fromStdString(chosen), open == 1);
  if (open != 1) ShowOnGuiThread(Q(kPortOpenFailed) + QLatin1Char('\n') + orvanta::gui::PortFailureText(chosen));
}

void CStartDialog::Search(CWorkerThread& self) {
  while (!self.StopRequested()) {
    std::string chosen;
    bool changed = false;
    {
      std::lock_guard<std::mutex> lock(choiceLock_);
      changed = std::exchange(choiceChanged_, false);
      chosen = chosen_;
    }
    // Picking the port that is open already does not open it again.
    if (changed && !chosen.empty() && !orvanta::SamePort(chosen, openName_)) OpenChosenPort(self, chosen);
    if (self.StopRequested()) return;

    // A port that was replugged a moment ago is left to settle first.
    if (!port_.IsOpen() && Settling(self, openName_)) continue;
    OVDRV_DevCfg_t config{};
    if (ReadConfiguration(port_, &config, false) > 0) {
      config_ = config;
      QMetaObject::invokeMethod(
          this, [this] { if (isVisible()) done(QDialog::Accepted); }, Qt::QueuedConnection);
      return;
    }
    if (self.WaitForStop(kRetryMs)) return;
  }
}
