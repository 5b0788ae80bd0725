#pragma once
// The file a support window saves to: the save dialog, started in the
// user's documents folder with a suggested name. Tests put their own
// chooser in its place.
#include <QString>
#include <functional>

class QWidget;

namespace orvanta::gui {

// Shows the save dialog; empty when the user cancels.
using SavePathChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)>;
void SetSavePathChooser(SavePathChooser chooser);  // empty: the real dialog

// Asks where to save, suggesting `fileName` in the documents folder (the
// home folder when there is none).
QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter);

}  // namespace orvanta::gui
