#pragma once
// The steps of a run as a table: the step, its state in its colour, and the
// values it measured (live while it waits). Tab leaves the table; the arrows
// move in it, and the selected row is the step "Повторить" repeats once the
// run has ended.
#include <QTableWidget>
#include <optional>

#include "commissioning/record.h"
#include "commissioning/run.h"

namespace orvanta::gui {

class StepTable : public QTableWidget {
  Q_OBJECT
 public:
  explicit StepTable(QWidget* parent = nullptr);

  void Show(const commissioning::RunRecord& run);
  void ShowStep(const commissioning::StepOutcome& step, bool running);
  void ShowLive(const commissioning::LiveState& live);
  // The step of the selected row.
  std::optional<commissioning::StepId> Selected() const;

 private:
  int RowOf(commissioning::StepId step) const;
  void SetRow(int row, const commissioning::StepOutcome& step, bool running);

  std::vector<commissioning::StepId> steps_;
};

}  // namespace orvanta::gui
