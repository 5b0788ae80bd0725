/*
 * Asks for the controller ID and the sensor of a new table, starting from the values the caller
 * proposes. Both getters read the widgets directly, so they give whatever is entered at the time
 * of the call.
 */
#include "calibration/calibration_table_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "calibration/add_cancel_buttons.h"
#include "fileio/number_text.h"
#include "widgets/filtered_edit.h"

namespace orvanta::gui {

CalibrationTableDialog::CalibrationTableDialog(int deviceId, int sensor, QWidget* parent)
    : QDialog(parent), idEdit_(new FilteredEdit(this)), sensorList_(new QComboBox(this)) {
  setWindowTitle(tr("Новая таблица"));
  idEdit_->setObjectName(QStringLiteral("idEdit"));
  idEdit_->SetAllowedCharacters(QStringLiteral("0123456789"));
  idEdit_->setMaxLength(4);
  // Short IDs are padded, and right(4) keeps the last digits of long ones: 7 becomes "0007", 12345
  // becomes "2345".
  idEdit_->setText(QStringLiteral("%1").arg(deviceId, 4, 10, QLatin1Char('0')).right(4));
  sensorList_->setObjectName(QStringLiteral("sensorList"));
  // The labels count from 1 but the list index from 0, which is why Sensor() can return the index
  // as it is.
  for (int k = 1; k <= 3; ++k) sensorList_->addItem(tr("ДУЖ №%1").arg(k));
  // A sensor outside 0..2, such as -1 for none, falls back to the first entry.
  sensorList_->setCurrentIndex(sensor >= 0 && sensor <= 2 ? sensor : 0);

  auto* form = new QFormLayout;
  form->addRow(tr("ID контроллера:"), idEdit_);
  form->addRow(tr("Номер датчика:"), sensorList_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MakeAddCancelButtons(this));
}

int CalibrationTableDialog::DeviceId() const { return orvanta::LeadingInt(idEdit_->text().toStdString()); }
int CalibrationTableDialog::Sensor() const { return sensorList_->currentIndex(); }

}  // namespace orvanta::gui
