#pragma once
// The firmware update dialog. (Skeleton: the window comes with its own change.)
#include <QDialog>
#include <QString>

#include "firmware/firmware_buffer.h"
#include "link/serial/serial_port.h"

class CUpdatePODlg : public QDialog {
  Q_OBJECT
 public:
  CUpdatePODlg(CSerialPort& port, const QString& updFilePath, QWidget* parent = nullptr);

  // Before running: the program's firmware buffer (the dialog loads the
  // chosen file into it) and StopGPRSmode.
  void SetFirmwareBuffer(OVDRV_FirmwareBuffer_t* buffer);
  void SetStopGprsMode(bool on);
  // After running: the firmware file path as the user left it.
  QString UpdFilePath() const;

 private:
  CSerialPort& port_;
  QString updFilePath_;
  OVDRV_FirmwareBuffer_t* buffer_ = nullptr;
};
