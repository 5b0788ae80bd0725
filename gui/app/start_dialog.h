#pragma once
// "Ошибка связи": shown at start-up when no controller answered. While it is
// open its worker keeps trying to read the configuration, on the port the
// user picks (opened after its settling time when it has just appeared), and
// closes the dialog by itself once a controller answers. "Продолжить работу
// без контроллера" gives up.
#include <QDialog>
#include <QString>
#include <mutex>
#include <string>

#include "config/devcfg.h"
#include "link/serial/serial_port.h"
#include "shell/port_settle.h"
#include "widgets/worker_thread.h"

class CPortComboBox;
class CSerialPortMonitor;
class QLabel;

class CStartDialog : public QDialog {
  Q_OBJECT
 public:
  // `portName`: the port open now. `settle` and `monitor` may be null.
  CStartDialog(CSerialPort& port, const std::string& portName, orvanta::CPortSettle* settle,
               CSerialPortMonitor* monitor, QWidget* parent = nullptr);
  ~CStartDialog() override;

  // After OK: the configuration the controller sent.
  const OVDRV_DevCfg_t& Configuration() const { return config_; }

 signals:
  // The search opened the port the user chose (true) or failed to (false).
  void PortOpened(QString portName, bool open);

 public slots:
  // Ends the dialog once its worker has stopped.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Search(orvanta::gui::CWorkerThread& self);
  void OpenChosenPort(orvanta::gui::CWorkerThread& self, const std::string& chosen);
  bool Settling(orvanta::gui::CWorkerThread& self, const std::string& portName);
  void ShowOnGuiThread(const QString& text);

  CSerialPort& port_;
  orvanta::CPortSettle* settle_;
  CPortComboBox* combo_;
  QLabel* reason_;
  orvanta::gui::CWorkerThread search_;
  std::string openName_;  // the worker's: the port it last opened
  std::mutex choiceLock_;
  std::string chosen_;
  bool choiceChanged_ = false;
  OVDRV_DevCfg_t config_{};
};
