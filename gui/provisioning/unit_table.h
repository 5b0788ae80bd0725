#pragma once
// The units of a run as the production-line window lists them: one table
// row per controller in the order they came (time, port, IMEI, ID, firmware,
// result; failed units in red), and below it the details of the selected
// row in full: the whole result line and, in a dry run, every field it
// would write, in the pages' words. The pane takes the keyboard focus (Tab)
// and scrolls, and screen readers read it; the table follows its newest row
// unless the user has scrolled away.
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "provisioning/unit_outcome.h"

class QPlainTextEdit;
class QTableWidget;

namespace orvanta::gui {

class UnitTable : public QWidget {
  Q_OBJECT
 public:
  enum Column { kTime, kPort, kImei, kId, kFirmware, kResult, kColumns };

  explicit UnitTable(QWidget* parent = nullptr);

  // A new row for the controller found on `port` now; the rows below refer to it.
  void Add(const QString& port);
  void Identified(const std::optional<std::string>& imei, const QString& firmware);
  void IdKnown(int id);
  void Ended(const provisioning::UnitOutcome& outcome);
  // Empties the table for a new run.
  void Clear();

  QTableWidget* Table() const { return table_; }
  QPlainTextEdit* Details() const { return details_; }

 private:
  // What is known of one row's unit.
  struct Unit {
    QString time;
    QString port;
    std::optional<std::string> imei;
    QString firmware;
    std::optional<int> id;
    std::optional<provisioning::UnitOutcome> outcome;  // once its turn ended
  };

  void SetCell(int row, Column column, const QString& text);
  // Shows the current row's unit in the details pane.
  void ShowDetails();
  static QString DetailsText(const Unit& unit);

  QTableWidget* table_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  std::vector<Unit> units_;  // one per row
};

}  // namespace orvanta::gui
