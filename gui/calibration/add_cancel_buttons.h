#pragma once
// The button row of the calibration window's small entry dialogs.
class QDialog;
class QDialogButtonBox;

namespace orvanta::gui {

// "Добавить" (the default button, accepts) and "Отмена" (rejects), added to
// `dialog`; the caller places the row in its layout.
QDialogButtonBox* MakeAddCancelButtons(QDialog* dialog);

}  // namespace orvanta::gui
