/*
 * A thin dialog constructor that hands the parent on to QDialog.
 */
#include "diagnostics/sound_test_dlg.h"

CSoundTestDlg::CSoundTestDlg(QWidget* parent) : QDialog(parent) {}
