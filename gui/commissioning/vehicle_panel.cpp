/*
 * Holds the vehicle form and checks it at every edit. A change in any field runs ShowProblem,
 * which reads the form back through Form, has it checked and puts the first problem in the red
 * label; after that changed goes out, so its receivers find the label up to date. No copy of the
 * form is kept: the widgets are the only state, and Form and Problem work from them at each call.
 */
#include "commissioning/vehicle_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvanta::gui {

using namespace orvanta::commissioning;

namespace {

// The length limit cuts pasted text and text set by SetForm as well as typing.
QLineEdit* Edit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// The switch has no default, so compilers that check enum switches can point out a field added
// without a name.
QString FieldName(VehicleField field) {
  switch (field) {
    case VehicleField::kPlate: return VehiclePanel::tr("Госномер");
    case VehicleField::kVin: return QStringLiteral("VIN");
    case VehicleField::kMakeModel: return VehiclePanel::tr("Марка и модель");
    case VehicleField::kOdometer: return VehiclePanel::tr("Пробег");
    case VehicleField::kCustomer: return VehiclePanel::tr("Заказчик");
    case VehicleField::kTechnician: return VehiclePanel::tr("Монтажник");
    case VehicleField::kNotes: return VehiclePanel::tr("Примечания");
  }
  return {};
}

}  // namespace

VehiclePanel::VehiclePanel(QWidget* parent)
    : QWidget(parent),
      plate_(Edit("plateEdit", 20, this)),
      vin_(Edit("vinEdit", 17, this)),
      makeModel_(Edit("makeModelEdit", 100, this)),
      odometer_(Edit("odometerEdit", 9, this)),
      customer_(Edit("customerEdit", 200, this)),
      technician_(Edit("technicianEdit", 100, this)),
      notes_(new QPlainTextEdit(this)),
      problem_(new QLabel(this)) {
  setObjectName(QStringLiteral("vehiclePanel"));
  notes_->setObjectName(QStringLiteral("notesEdit"));
  notes_->setTabChangesFocus(true);  // Tab leaves the notes
  notes_->setAccessibleName(tr("Примечания"));
  notes_->setMaximumHeight(80);
  problem_->setObjectName(QStringLiteral("vehicleProblem"));
  problem_->setStyleSheet(QStringLiteral("color: #c00000"));
  problem_->setWordWrap(true);
  vin_->setPlaceholderText(tr("17 знаков, без I, O, Q"));
  odometer_->setPlaceholderText(tr("целое число км"));

  auto* form = new QFormLayout(this);
  const struct {
    QString label;
    QWidget* field;
  } rows[] = {{tr("&Госномер:"), plate_},          {tr("&VIN:"), vin_},
              {tr("&Марка и модель:"), makeModel_}, {tr("П&робег, км:"), odometer_},
              {tr("&Заказчик:"), customer_},        {tr("Мон&тажник:"), technician_},
              {tr("Примечания:"), notes_}};
  for (const auto& row : rows) {
    auto* label = new QLabel(row.label, this);
    // addRow sets the buddy itself only when given the label as a string. With a label widget it
    // must be set here, or the "&" shortcuts would not move the focus to the field.
    label->setBuddy(row.field);
    form->addRow(label, row.field);
  }
  form->addRow(problem_);
  for (QLineEdit* edit : {plate_, vin_, makeModel_, odometer_, customer_, technician_})
    connect(edit, &QLineEdit::textChanged, this, [this] {
      ShowProblem();
      emit changed();
    });
  // The notes are a QPlainTextEdit, not a QLineEdit, so they can't join the loop above and need
  // their own connection.
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    ShowProblem();
    emit changed();
  });
}

// The texts are passed by position, so their order must match the members of VehicleForm; two
// swapped strings would still compile. Callers get the result of Normalized, not the raw text.
VehicleForm VehiclePanel::Form() const {
  return Normalized({plate_->text().toStdString(), vin_->text().toStdString(), makeModel_->text().toStdString(),
                     odometer_->text().toStdString(), customer_->text().toStdString(),
                     technician_->text().toStdString(), notes_->toPlainText().toStdString()});
}

// Each setter that alters a field triggers the same signals as typing. `changed` can thus be
// emitted several times during one call, and a receiver that calls Form() then may see new values
// in the first fields and old ones in the rest.
void VehiclePanel::SetForm(const VehicleForm& form) {
  plate_->setText(QString::fromStdString(form.plate));
  vin_->setText(QString::fromStdString(form.vin));
  makeModel_->setText(QString::fromStdString(form.makeModel));
  odometer_->setText(QString::fromStdString(form.odometerKm));
  customer_->setText(QString::fromStdString(form.customer));
  technician_->setText(QString::fromStdString(form.technician));
  notes_->setPlainText(QString::fromStdString(form.notes));
}

// Reports only the first entry Check returns, as field name and reason, such as "VIN: " and the
// reason. The next one appears once that is put right.
QString VehiclePanel::Problem() const {
  const std::vector<VehicleProblem> problems = Check(Form());
  if (problems.empty()) return {};
  return FieldName(problems.front().field) + QStringLiteral(": ") + QString::fromStdString(problems.front().why.Shown());
}

void VehiclePanel::ShowProblem() {
  const QString problem = Problem();
  problem_->setText(problem);
  // The accessible name follows the text, and both become empty when the form has no problem.
  problem_->setAccessibleName(problem);
}

}  // namespace orvanta::gui
