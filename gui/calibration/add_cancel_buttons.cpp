/*
 * Builds the two-button row and ties it to the dialog's own accept() and reject(), so callers read
 * the outcome from exec().
 */
#include "calibration/add_cancel_buttons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace orvanta::gui {

QDialogButtonBox* MakeAddCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  // A free function has no tr(), so the translation context is spelled out; changing it loses the
  // translations filed under that name.
  QPushButton* add = buttons->addButton(QCoreApplication::translate("orvanta::gui::AddCancelButtons", "Добавить"),
                                        QDialogButtonBox::AcceptRole);
  add->setObjectName(QStringLiteral("addButton"));
  add->setDefault(true);
  buttons->addButton(QCoreApplication::translate("orvanta::gui::AddCancelButtons", "Отмена"),
                     QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace orvanta::gui
