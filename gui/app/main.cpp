// orvanta-setup: the desktop program.
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  COrvantaRSetupDlg window;
  window.show();
  return app.exec();
}
