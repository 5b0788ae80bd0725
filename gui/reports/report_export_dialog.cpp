/*
 * Asks where to save a file and opens files on the desktop, each through a replaceable function
 * with a real default. ChooseSaveFile() loops over the dialog and the overwrite question until the
 * user cancels, names a new file or agrees to replace one.
 */
#include "reports/report_export_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {
namespace {

// The static inside the function is created at first use, so a chooser can be set at any point of
// startup.
SaveFileChooser& Chooser() {
  static SaveFileChooser chooser;
  return chooser;
}

FileOpener& Opener() {
  static FileOpener opener;
  return opener;
}

ChosenFile RealDialog(QWidget* parent, const QString& defaultPath, const QStringList& filters,
                      const QStringList& suffixes) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The question about an existing file is ours, through the program's boxes.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(filters);
  dialog.setDirectory(QFileInfo(defaultPath).absolutePath());
  dialog.selectFile(QFileInfo(defaultPath).fileName());
  const auto suffixOf = [&](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    return index >= 0 && index < suffixes.size() ? suffixes[index] : QString();
  };
  if (!filters.isEmpty()) dialog.setDefaultSuffix(suffixOf(filters.first()));
  // The default suffix has to follow the filter; otherwise a name typed after a switch would still
  // get the first filter's extension. Capturing by reference works because exec() below blocks
  // until the dialog is done.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ChosenFile{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace

QStringList NameFilters(const std::string& pipeSeparated) {
  const QStringList parts = QString::fromStdString(pipeSeparated).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts in pairs: "Text (*.txt)|*.txt|CSV|*.csv||" gives "Text (*.txt)" unchanged and
  // "CSV (*.csv)", then stops at the empty description. A last part without a partner is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The descriptions come from the core's filter tables.
    const QString description = CoreText(parts[i].toStdString());
    const QString& pattern = parts[i + 1];
    if (description.isEmpty()) break;  // the closing "||"
    filters << (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))
                    ? description
                    : QStringLiteral("%1 (%2)").arg(description, pattern));
  }
  return filters;
}

void SetSaveFileChooser(SaveFileChooser chooser) { Chooser() = std::move(chooser); }
void SetFileOpener(FileOpener opener) { Opener() = std::move(opener); }

ChosenFile ChooseSaveFile(QWidget* parent, const QString& defaultPath, const QStringList& filters,
                          const QStringList& suffixes) {
  QString start = defaultPath;
  for (;;) {
    ChosenFile chosen =
        Chooser() ? Chooser()(parent, start, filters, suffixes) : RealDialog(parent, start, filters, suffixes);
    // A cancelled dialog comes back as an empty path, so callers must check for it before writing.
    if (chosen.path.isEmpty() || !QFileInfo::exists(chosen.path)) return chosen;
    const QString question =
        QCoreApplication::translate("ReportExport", "%1 уже существует.\nЗаменить его?").arg(QFileInfo(chosen.path).fileName());
    if (ShowMessage(parent, MessageIcon::kQuestion, question, MessageButtons::YesNo) == MessageAnswer::Yes)
      return chosen;
    // After a refusal the dialog opens again at the refused name, so the user can alter it instead
    // of starting over.
    start = chosen.path;
  }
}

void OpenWithDesktop(const QString& path) {
  if (Opener()) {
    Opener()(path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace orvanta::gui
