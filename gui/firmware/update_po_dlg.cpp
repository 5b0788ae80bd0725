#include "firmware/update_po_dlg.h"

CUpdatePODlg::CUpdatePODlg(CSerialPort& port, const QString& updFilePath, QWidget* parent)
    : QDialog(parent), port_(port), updFilePath_(updFilePath) {}

void CUpdatePODlg::SetFirmwareBuffer(OVDRV_FirmwareBuffer_t* buffer) { buffer_ = buffer; }
void CUpdatePODlg::SetStopGprsMode(bool) {}
QString CUpdatePODlg::UpdFilePath() const { return updFilePath_; }
