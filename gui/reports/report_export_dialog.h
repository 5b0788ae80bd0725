#pragma once
// Saving the viewer's reports: the save-file dialog with its filters and the
// question before an existing file is replaced, and opening a written text
// file with the desktop's default application. Tests replace the dialog and
// the opener.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

namespace orvanta::gui {

// A filter list of the form "description|pattern|...||" as Qt name filters:
// "description (pattern)", the pattern added when the description lacks it.
QStringList NameFilters(const std::string& pipeSeparated);

// The file chosen in a save dialog and the filter it was chosen under.
struct ChosenFile {
  QString path;          // empty: cancelled
  int filterIndex = 0;
};

// Shows the save dialog itself (no question about existing files).
using SaveFileChooser = std::function<ChosenFile(QWidget* parent, const QString& defaultPath,
                                                 const QStringList& filters, const QStringList& suffixes)>;
void SetSaveFileChooser(SaveFileChooser chooser);  // empty: the real dialog

// Opens a file with the desktop's default application.
using FileOpener = std::function<void(const QString& path)>;
void SetFileOpener(FileOpener opener);  // empty: the desktop

// Asks for the file to save to, starting at `defaultPath`. `suffixes` are the
// filters' extensions added to a name typed without one (empty: none). An
// existing file is replaced only when the user says so to the question
// "<name> уже существует. Заменить его?"; otherwise the dialog comes again.
ChosenFile ChooseSaveFile(QWidget* parent, const QString& defaultPath, const QStringList& filters,
                          const QStringList& suffixes);

void OpenWithDesktop(const QString& path);

}  // namespace orvanta::gui
