/*
 * Builds a suggested path in the user's folder and hands it to the installed chooser or, without
 * one, to Qt's save dialog.
 */
#include "support/save_path.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace orvanta::gui {
namespace {

// A function-local static is built on first use, so a chooser can be installed at any moment, even
// during static initialisation.
SavePathChooser& Chooser() {
  static SavePathChooser chooser;
  return chooser;
}

}  // namespace

void SetSavePathChooser(SavePathChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString suggested = QDir(folder).filePath(fileName);
  if (Chooser()) return Chooser()(parent, caption, suggested, filter);
  return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

}  // namespace orvanta::gui
