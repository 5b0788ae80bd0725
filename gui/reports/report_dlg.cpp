/*
 * Sets up the report dialog on a given serial port and titles it.
 */
#include "reports/report_dlg.h"

CReportDlg::CReportDlg(CSerialPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setWindowTitle(QString::fromUtf8("Просмотр отчетов"));
}

void CReportDlg::SetTimeSettings(int, const std::optional<orvanta::TimeOfDay>&) {}
