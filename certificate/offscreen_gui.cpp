#include "offscreen_gui.h"

#include <QGuiApplication>

#include <cstdio>

namespace orvanta::certificate {

namespace {

// Qt's notes about the machine (no runtime folder, no D-Bus) are nothing the
// user of a command line asked about; its errors still reach stderr.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

OffscreenGui::OffscreenGui() {
  if (QCoreApplication::instance()) return;
  previous_ = qInstallMessageHandler(QuietHandler);
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenGui::~OffscreenGui() {
  if (!app_) return;
  app_.reset();
  qInstallMessageHandler(previous_);
}

}  // namespace orvanta::certificate
