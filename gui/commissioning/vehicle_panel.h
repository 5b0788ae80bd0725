#pragma once
// The vehicle and the work, as the technician types them: plate, VIN, make
// and model, odometer, customer, technician, notes. Each field is named by
// its label for a screen reader; what a field may not hold is said beside
// the form as it is typed, and the form as a whole is checked by the core
// before a run keeps it.
#include <QWidget>

#include "commissioning/vehicle.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvanta::gui {

class VehiclePanel : public QWidget {
  Q_OBJECT
 public:
  explicit VehiclePanel(QWidget* parent = nullptr);

  commissioning::VehicleForm Form() const;
  void SetForm(const commissioning::VehicleForm& form);
  // The first thing wrong with the form, in the user's language; empty when none.
  QString Problem() const;

 signals:
  void changed();

 private:
  void ShowProblem();

  QLineEdit* plate_;
  QLineEdit* vin_;
  QLineEdit* makeModel_;
  QLineEdit* odometer_;
  QLineEdit* customer_;
  QLineEdit* technician_;
  QPlainTextEdit* notes_;
  QLabel* problem_;
};

}  // namespace orvanta::gui
