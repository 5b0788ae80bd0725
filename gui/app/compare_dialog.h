#pragma once
// "Сравнить с контроллером": what writing the pages would change in the
// controller, field by field, in the pages' words and units (the
// controller's value beside the one the write would give), and for a field
// the pages change by their own rules the rule ("Почему"). From the list the
// technician writes ("Записать", the dialog is accepted) or cancels; when
// nothing would change the dialog says so and offers no write.
#include <QDialog>
#include <vector>

#include "app/compare_rows.h"

class QTableWidget;

namespace orvanta::gui {

class CompareDialog : public QDialog {
  Q_OBJECT
 public:
  enum Column { kPage, kField, kController, kWritten, kRule, kColumns };

  // `rows`: controller -> pages, as CompareRows gives them.
  explicit CompareDialog(const std::vector<CompareRow>& rows, QWidget* parent = nullptr);

  // Null when nothing would change.
  QTableWidget* Table() const { return table_; }

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace orvanta::gui
