#pragma once
// "Ошибка связи": shown at start-up when no controller answered. While it is
// open it keeps trying to read the configuration, on the port the user picks
// (opened after its settling time when it has just appeared), and closes by
// itself once a controller answers. "Продолжить работу без контроллера" gives
// up. Each try is one job on the link service.
#include <QString>
#include <memory>
#include <string>

#include "config/devcfg.h"
#include "link/tool_window.h"
#include "shell/port_settle.h"

class QLabel;
class QTimer;

namespace orvanta::gui {

class PortComboBox;
class SerialPortMonitor;

class StartDialog : public ToolWindow {
  Q_OBJECT
 public:
  // `portName`: the port open now. `settle` and `monitor` may be null.
  StartDialog(LinkService& link, const std::string& portName, std::shared_ptr<const orvanta::PortSettle> settle,
               SerialPortMonitor* monitor, QWidget* parent = nullptr);
  ~StartDialog() override;

  // After OK: the configuration the controller sent.
  const DeviceConfig& Configuration() const { return config_; }

 signals:
  // The search opened the port the user chose (true) or failed to (false).
  void portOpened(QString portName, bool open);

 protected:
  void showEvent(QShowEvent* event) override;
  void Closing() override;

 private:
  struct Try;
  void StartTry();
  void OnTryDone(const Try& outcome);

  std::shared_ptr<const orvanta::PortSettle> settle_;
  PortComboBox* combo_;
  QLabel* reason_;
  QTimer* retry_;
  std::string openName_;  // the port the search opened last
  std::string chosen_;    // the user's choice not yet opened
  bool started_ = false;
  DeviceConfig config_{};
};

}  // namespace orvanta::gui
