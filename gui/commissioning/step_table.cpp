/*
 * Shows a run's steps one per row and updates single rows as the run goes on. Show lays out all
 * rows and records their step ids in steps_, in the same order; ShowStep and ShowLive then find
 * their row through that list. It must therefore be called first, since an update for a step that
 * is not listed is ignored. Selected maps the current row back to its step the same way.
 */
#include "commissioning/step_table.h"

#include <QHeaderView>

#include "widgets/core_text.h"

namespace orvanta::gui {
namespace {

using namespace orvanta::commissioning;

// Running wins over the state, whatever the outcome holds so far. A waiting step leaves the switch
// and gets the grey below.
QColor StateColour(StepState state, bool running) {
  if (running) return QColor(0, 90, 180);
  switch (state) {
    case StepState::kPassed: return QColor(0, 140, 0);
    case StepState::kFailed: return QColor(200, 0, 0);
    case StepState::kSkipped: return QColor(160, 110, 30);
    case StepState::kWaiting: break;
  }
  return QColor(110, 110, 110);
}

// The values, then what the step failed on, waits for or was skipped for.
QString ValuesText(const MeasuredValues& values, const Detail& detail) {
  QString text = QString::fromStdString(ShownValues(values, text::UserLanguage()));
  const QString why = QString::fromStdString(detail.Shown());
  // The dash stands only between two texts: "12 V" and "too low" give "12 V — too low", while with
  // no values the reason stands alone.
  if (!why.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral(" — ")) + why;
  return text;
}

}  // namespace

StepTable::StepTable(QWidget* parent) : QTableWidget(0, 3, parent) {
  setObjectName(QStringLiteral("stepTable"));
  setAccessibleName(tr("Шаги проверки"));
  setHorizontalHeaderLabels({tr("Шаг"), tr("Состояние"), tr("Значения")});
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(true);
  // Tab goes on to the next control; the arrows move between the steps.
  setTabKeyNavigation(false);
}

void StepTable::Show(const RunRecord& run) {
  steps_.clear();
  setRowCount(int(run.steps.size()));
  for (size_t i = 0; i < run.steps.size(); ++i) {
    steps_.push_back(run.steps[i].step);
    SetRow(int(i), run.steps[i], false);
  }
  // Selects the first row only when none is current, so showing a run again keeps the user's place
  // if that row still exists.
  if (rowCount() > 0 && currentRow() < 0) setCurrentCell(0, 0);
}

int StepTable::RowOf(StepId step) const {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i] == step) return int(i);
  return -1;
}

void StepTable::SetRow(int row, const StepOutcome& step, bool running) {
  const QString state = running ? tr("идет проверка") : CoreText(StateName(step.state));
  const QString cells[3] = {QString::fromStdString(StepNameShown(step.step)), state,
                            ValuesText(step.values, step.detail)};
  for (int column = 0; column < 3; ++column) {
    QTableWidgetItem* item = this->item(row, column);
    // Rows just added have no items yet; existing ones are reused and only get new text.
    if (!item) {
      item = new QTableWidgetItem;
      setItem(row, column, item);
    }
    item->setText(cells[column]);
    if (column == 1) item->setForeground(StateColour(step.state, running));
  }
  // Wrapped values may need more or fewer lines than before.
  resizeRowToContents(row);
}

void StepTable::ShowStep(const StepOutcome& step, bool running) {
  const int row = RowOf(step.step);
  if (row < 0) return;
  SetRow(row, step, running);
  if (running) {
    // The selection follows the running step but keeps the column the user is in. A step that is
    // shown without running leaves the selection alone.
    setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn());
    scrollToItem(item(row, 0));
  }
}

// Writes only the values cell; the state text and its colour stay as ShowStep left them.
void StepTable::ShowLive(const LiveState& live) {
  const int row = RowOf(live.step);
  if (row < 0 || !item(row, 2)) return;
  item(row, 2)->setText(ValuesText(live.values, live.waitingFor));
}

std::optional<StepId> StepTable::Selected() const {
  const int row = currentRow();
  // Guards the index into steps_: currentRow() is -1 when no cell is current.
  if (row < 0 || row >= int(steps_.size())) return std::nullopt;
  return steps_[size_t(row)];
}

}  // namespace orvanta::gui
