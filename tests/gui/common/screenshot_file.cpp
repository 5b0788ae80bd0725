/*
 * Draws a widget into a picture, saves it and loads the file again to compare sizes. Each failed
 * step returns its own message, and an empty string means success.
 */
#include "common/screenshot_file.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace orvanta::gui::testing {

namespace {
// A picture smaller than this is a window that was not laid out.
constexpr int kMinWidth = 50;
constexpr int kMinHeight = 30;

QString Folder() {
  const QString named = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
  if (!named.isEmpty()) return named;
  // Static, so the folder outlives the call: QTemporaryDir deletes its folder when destroyed,
  // which would be before the picture is written.
  static QTemporaryDir scratch;
  return scratch.path();
}
}  // namespace

QString SaveScreenshot(QWidget& window, const QString& fileName) {
  if (!window.isVisible()) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return QStringLiteral("%1: the window was never shown").arg(fileName);
  }
  const QImage picture = window.grab().toImage();
  // A width of exactly 50 or a height of exactly 30 is refused too.
  if (picture.width() <= kMinWidth || picture.height() <= kMinHeight)
    return QStringLiteral("%1: a picture of %2x%3").arg(fileName).arg(picture.width()).arg(picture.height());
  const QDir folder(Folder());
  if (!folder.mkpath(QStringLiteral(".")) || !picture.save(folder.filePath(fileName)))
    return QStringLiteral("%1: not saved in %2").arg(fileName, folder.path());
  if (QImage(folder.filePath(fileName)).size() != picture.size())
    return QStringLiteral("%1: does not read back whole").arg(fileName);
  return {};
}

}  // namespace orvanta::gui::testing
