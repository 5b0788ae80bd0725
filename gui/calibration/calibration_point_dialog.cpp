/*
 * Asks for one calibration point in three fields: litres, reading and a count that is converted
 * into the reading. Only litres and reading are handed out, through Litres() and Reading(), which
 * parse the fields anew at each call. The count field acts solely by overwriting the reading while
 * the user types.
 */
#include "calibration/calibration_point_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "calibration/add_cancel_buttons.h"
#include "calibration/calibration_entry.h"
#include "fileio/number_text.h"
#include "widgets/filtered_edit.h"

namespace orvanta::gui {

namespace {
// The length limit also bounds the number: three digits reach 999, four reach 9999.
FilteredEdit* DigitEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = new FilteredEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetAllowedCharacters(QStringLiteral("0123456789"));
  edit->setMaxLength(maxLength);
  return edit;
}
}  // namespace

CalibrationPointDialog::CalibrationPointDialog(int reading, double litres, QWidget* parent)
    : QDialog(parent),
      litresEdit_(new FilteredEdit(this)),
      readingEdit_(DigitEdit(this, "readingEdit", 3)),
      konEdit_(DigitEdit(this, "konEdit", 4)) {
  setWindowTitle(tr("Добавить значение"));
  litresEdit_->setObjectName(QStringLiteral("litresEdit"));
  litresEdit_->SetAllowedCharacters(QStringLiteral("0123456789.,-"));
  litresEdit_->advanceKey = QChar();  // the point is the decimal separator here
  litresEdit_->setMaxLength(5);
  litresEdit_->setText(QString::fromStdString(orvanta::FixedDecimal(litres, 1)));
  readingEdit_->setText(QString::number(reading));

  // The count of the sensor gives the reading; a reading typed by hand
  // makes the count meaningless.
  connect(konEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // setText does not emit textEdited, so filling in the reading here does not set off the
    // clearing connected below, and the count being typed stays.
    readingEdit_->setText(QString::number(KonToReading(orvanta::LeadingInt(text.toStdString()))));
  });
  connect(readingEdit_, &QLineEdit::textEdited, konEdit_, &QLineEdit::clear);

  auto* form = new QFormLayout;
  form->addRow(tr("Значение, л:"), litresEdit_);
  form->addRow(tr("Показание:"), readingEdit_);
  form->addRow(tr("КОН:"), konEdit_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MakeAddCancelButtons(this));
  litresEdit_->setFocus();
  // With the old value selected, the first key typed replaces it.
  litresEdit_->selectAll();
}

int CalibrationPointDialog::Reading() const { return orvanta::LeadingInt(readingEdit_->text().toStdString()); }

double CalibrationPointDialog::Litres() const {
  // text() returns a copy, so the comma is replaced only for parsing: "12,5" is parsed as "12.5"
  // while the field still shows the comma.
  return orvanta::LeadingDouble(litresEdit_->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
}

}  // namespace orvanta::gui
