#pragma once
// The main window's hold on the connection: the port in use and its state,
// the keep-alive poll that finds out whether the controller's link is usable
// (and suspends its GPRS connection when it comes up, if the program is set
// to), the start-up dialog when no controller answers, and the port change
// of the settings dialog. Ports plugged in meanwhile get their settling time.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "config/devcfg.h"
#include "shell/poll_link_state.h"
#include "shell/port_settle.h"

namespace orvanta::gui {

class SerialPortMonitor;

}  // namespace orvanta::gui

namespace orvanta {
class ControllerSession;
}

namespace orvanta::gui {

class Handoff;
class LinkService;
class LinkStatusView;
class SettingsStore;

class ConnectionMonitor : public QObject {
  Q_OBJECT
 public:
  // Milliseconds between two status requests of the poll.
  static constexpr int kPollIntervalMs = 750;

  ConnectionMonitor(LinkService& link, SettingsStore& settings, LinkStatusView& status, QWidget* window);
  ~ConnectionMonitor() override;

  // The port of this run: `port` when given, else the settings' port. Opened
  // at once; nothing runs on the line yet.
  void OpenAtStart(const std::string& port);
  // Starts the keep-alive poll.
  void StartPolling();
  // The time between two polls from the next StartPolling on. The program
  // keeps kPollIntervalMs; the soak benchmark and the leak test poll faster
  // so that thousands of polls take minutes.
  void SetPollInterval(int ms) { pollIntervalMs_ = ms; }
  bool LinkUp() const { return linkUp_; }
  // An exchange of the window found the link usable, or starts without
  // knowing (the poll decides again after it).
  void SetLinkUp(bool up);
  const std::string& PortName() const { return portName_; }
  bool StopGprs() const { return stopGprs_; }

  // No controller answered at start: the start dialog searches for one and
  // gives its configuration to `found`; `finished` runs in any case.
  void SearchForController(std::function<void(const DeviceConfig&)> found, std::function<void()> finished);
  // "Установки...": port and GPRS suspension; a new port is opened and
  // `opened` runs once it is.
  void OpenSettingsDialog(bool extendedMode, std::function<void()> opened);

  SerialPortMonitor* PortMonitor() const { return portMonitor_; }

 signals:
  // The poll found the link usable (true) or lost (false).
  void linkChanged(bool up);
  // Whether the modem can place calls, after every poll.
  void voiceReadyChanged(bool ready);
  // The GPRS suspension setting changed.
  void stopGprsChanged(bool on);

 private:
  // The port vanished (or is held by another program): one notice that
  // waits for nobody, once per loss, closed when the port is back.
  void TellPortLost();

  void PollStep(ControllerSession& session, bool resumed);
  void OnPollResult(bool voiceReady, bool portOpen, PollTransition transition);
  // A port was chosen and opened (true) or could not be: nothing has
  // answered on it yet.
  void OnPortOpened(bool open);
  // The engine opened the port again (true) after a failed exchange, or could not.
  void OnPortState(bool open);
  void TakePort(const std::string& portName);

  LinkService& link_;
  SettingsStore& settings_;
  LinkStatusView& status_;
  QWidget* window_;
  std::shared_ptr<Handoff> handoff_;
  std::shared_ptr<PortSettle> settle_ = std::make_shared<PortSettle>();
  SerialPortMonitor* portMonitor_;
  std::string portName_;  // the port in use
  std::atomic<bool> stopGprs_{true};
  PollLinkTracker tracker_;  // the exchange thread's
  int pollIntervalMs_ = kPollIntervalMs;
  bool linkUp_ = false;
  bool portSeenOpen_ = false;  // since the last loss was told
  bool portLossTold_ = false;
  QPointer<QMessageBox> portLossNotice_;
};

}  // namespace orvanta::gui
