#pragma once
// The fuel-tank calibration dialog. (Skeleton: the window comes with its own change.)
#include <QDialog>
#include <filesystem>

#include "link/serial/serial_port.h"

class CTarirovkaDlg : public QDialog {
  Q_OBJECT
 public:
  // `dataDirectory` holds "Calibrate.ini".
  explicit CTarirovkaDlg(std::filesystem::path dataDirectory, QWidget* parent = nullptr);

  // Before running: the channel for the live fuel-sensor reading.
  void SetPort(CSerialPort* port);

 private:
  std::filesystem::path dataDirectory_;
  CSerialPort* port_ = nullptr;
};
