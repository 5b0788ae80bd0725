/*
 * Keeps the data directory and port pointer it is given; neither is used here.
 */
#include "calibration/tarirovka_dlg.h"

#include <utility>

CTarirovkaDlg::CTarirovkaDlg(std::filesystem::path dataDirectory, QWidget* parent)
    : QDialog(parent), dataDirectory_(std::move(dataDirectory)) {}

void CTarirovkaDlg::SetPort(CSerialPort* port) { port_ = port; }
