/*
 * Holds the test-call number for the dialog: Phone returns exactly what SetLastPhone stored last,
 * without checking its form.
 */
#include "diagnostics/test_dlg.h"

CTestDlg::CTestDlg(CSerialPort& port, bool, int, bool, QWidget* parent) : QDialog(parent), port_(port) {}

void CTestDlg::SetTimeSettings(int, const std::optional<orvanta::TimeOfDay>&) {}
void CTestDlg::SetLastPhone(const QString& phone) { phone_ = phone; }
QString CTestDlg::Phone() const { return phone_; }
void CTestDlg::UM_EXTENDED_MODE(bool) {}
