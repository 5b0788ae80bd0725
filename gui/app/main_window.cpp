#include "app/main_window.h"

COrvantaRSetupDlg::COrvantaRSetupDlg(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Orvanta-Setup"));
}
