#include "app/connection_monitor.h"

#include <QWidget>

#include "app/settings_dialog.h"
#include "app/link_status_view.h"
#include "app/port_failure.h"
#include "app/serial_port_monitor.h"
#include "app/settings_store.h"
#include "app/shell_texts.h"
#include "app/start_dialog.h"
#include "controller/operations.h"
#include "link/handoff.h"
#include "link/link_service.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

namespace {
constexpr uint8_t kVoiceReadyBit = 0x08;  // gsmFlags2 bit 3: the modem can place calls
}

ConnectionMonitor::ConnectionMonitor(LinkService& link, SettingsStore& settings, LinkStatusView& status,
                                     QWidget* window)
    : QObject(window),
      link_(link),
      settings_(settings),
      status_(status),
      window_(window),
      handoff_(Handoff::To(this)),
      portMonitor_(new SerialPortMonitor(settle_.get(), this)) {
  connect(&link_, &LinkService::portStateChanged, this, &ConnectionMonitor::OnPortState);
  // A vanished port is told by a notice that does not hold the exchange
  // thread, so the poll goes on and finds the controller again by itself.
  connect(&link_, &LinkService::portUnavailable, this, &ConnectionMonitor::TellPortLost);
}

// The link service ends first (the window sees to it): no poll step runs on
// this object any more.
ConnectionMonitor::~ConnectionMonitor() { handoff_->Detach(); }

void ConnectionMonitor::OpenAtStart(const std::string& port) {
  stopGprs_ = settings_.Values().stopGprsMode;
  portName_ = port.empty() ? orvanta::PortName(settings_.Values()) : port;
  // Nothing runs on the line yet: the port is opened before the first job.
  OnPortOpened(link_.Session().Open(portName_));
}

void ConnectionMonitor::TakePort(const std::string& portName) {
  portName_ = portName;
  SetPortName(settings_.Values(), portName);
}

void ConnectionMonitor::OnPortOpened(bool open) {
  OnPortState(open);
  status_.ShowNoLink();
}

void ConnectionMonitor::OnPortState(bool open) {
  status_.ShowPortState(open);
  if (open) portSeenOpen_ = true;
  // Keeps the port in the file; the file is rewritten only when it changes.
  settings_.Save(true);
}

// ------------------------------------------------------------- the poll

void ConnectionMonitor::StartPolling() {
  link_.SetPoll([this](ControllerSession& session, bool resumed) { PollStep(session, resumed); }, pollIntervalMs_);
}

void ConnectionMonitor::PollStep(ControllerSession& session, bool resumed) {
  // Runs on the exchange thread; the tracker and the settle record are its
  // own or locked, and the result goes back through the handoff.
  if (resumed) tracker_ = PollLinkTracker();
  // A port that was plugged in a moment ago is left to settle before the
  // poll reopens it.
  if (!session.IsOpen() && settle_->Remaining(session.PortName()).count() > 0) return;
  ControllerStatus status{};
  const int r = ReadStatus(session.Engine(), &status);
  const bool voiceReady = r > 0 && (status.gsmFlags2 & kVoiceReadyBit) != 0;
  const bool portOpen = r != kWriteFailed;
  const PollTransition transition = tracker_.Apply(r);
  // The suspension is the poll's own: a failure of it shows nothing (one
  // pulled cable is told once, by the port's notice).
  if (transition == PollTransition::kLinkUp && stopGprs_) SuspendGprsQuietly(session.Engine());
  handoff_->Post([this, voiceReady, portOpen, transition] { OnPollResult(voiceReady, portOpen, transition); });
}

void ConnectionMonitor::OnPollResult(bool voiceReady, bool portOpen, PollTransition transition) {
  emit voiceReadyChanged(voiceReady);
  // Only a port that was open and then could not be written or opened has
  // vanished; one that never opened (none plugged in at start) shows in the
  // status bar alone. The notice is told once per loss and goes when the
  // port is back.
  if (portOpen) {
    portSeenOpen_ = true;
    portLossTold_ = false;
    if (portLossNotice_) portLossNotice_->close();
  } else if (portSeenOpen_) {
    TellPortLost();
  }
  switch (transition) {
    case PollTransition::kLinkLost:
      linkUp_ = false;
      emit linkChanged(false);
      break;
    case PollTransition::kLinkUp:
      linkUp_ = true;
      emit linkChanged(true);
      break;
    case PollTransition::kSilent:
      status_.ShowNoLink();
      break;
    case PollTransition::kNone:
      break;
  }
}

void ConnectionMonitor::TellPortLost() {
  portSeenOpen_ = false;
  if (portLossTold_) return;
  portLossTold_ = true;
  portLossNotice_ =
      ShowNotice(window_, MessageIcon::kError, PortFailureNotice(portName_, link_.Session().LastOpenError()));
}

void ConnectionMonitor::SetLinkUp(bool up) {
  linkUp_ = up;
  emit linkChanged(up);
}

// ----------------------------------------------------- start-up search

void ConnectionMonitor::SearchForController(std::function<void(const DeviceConfig&)> found,
                                            std::function<void()> finished) {
  auto* dialog = new StartDialog(link_, portName_, settle_, portMonitor_, window_);
  connect(dialog, &StartDialog::portOpened, this, [this](const QString& name, bool open) {
    TakePort(name.toStdString());
    OnPortOpened(open);
  });
  connect(dialog, &QDialog::finished, this, [dialog, found, finished](int result) {
    if (result == QDialog::Accepted) found(dialog->Configuration());
    finished();
    dialog->deleteLater();
  });
  dialog->open();
}

// ------------------------------------------------------ settings dialog

void ConnectionMonitor::OpenSettingsDialog(bool extendedMode, std::function<void()> opened) {
  SettingsDialog dialog(extendedMode, portMonitor_, window_);
  dialog.SetPort(portName_);
  dialog.SetStopGprs(settings_.Values().stopGprsMode);
  dialog.SetMapSettings(settings_.Values().map);
  if (dialog.exec() != QDialog::Accepted) return;
  settings_.Values().map = dialog.MapSettings();

  if (dialog.StopGprs() != settings_.Values().stopGprsMode) {
    settings_.Values().stopGprsMode = dialog.StopGprs();
    stopGprs_ = dialog.StopGprs();
    if (stopGprs_)
      link_.Submit([](ControllerSession& session, JobControl&) {
        return session.Repeatable([&] { return SuspendGprs(session.Engine()); });
      });
  }
  emit stopGprsChanged(settings_.Values().stopGprsMode);

  const std::string chosen = dialog.Port().empty() ? portName_ : dialog.Port();
  TakePort(chosen);
  settings_.Save();
  // The port changes on the exchange thread, between two exchanges.
  auto failure = std::make_shared<PortOpenError>();
  link_.Submit(
      [chosen, settle = settle_, failure](ControllerSession& session, JobControl& control) {
        const auto wait = settle->Remaining(chosen);
        if (wait.count() > 0 && control.Pause(int(wait.count()))) return 0;
        const bool open = session.Open(chosen);
        *failure = session.LastOpenError();
        return open ? 1 : 0;
      },
      this, [this, chosen, failure, opened = std::move(opened)](int open) {
        OnPortOpened(open == 1);
        if (open == 1) {
          opened();
          return;
        }
        ShowMessage(window_, MessageIcon::kError, Q(kPortOpenFailed) + QLatin1Char('\n') + PortFailureText(chosen, *failure));
      });
}

}  // namespace orvanta::gui
