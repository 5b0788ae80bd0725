/*
 * Lists controllers in a table and shows the selected one in full below it. Add appends a Unit and
 * a row together, so row n stands for units_[n]; Identified, IdKnown and Ended then fill the
 * newest pair and do nothing while the list is empty. Each of the three updates the stored Unit
 * and its cells, and refreshes the pane if that row is current. The pane's text is built from the
 * Unit, not read back from the cells.
 */
#include "provisioning/unit_table.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/config_field_words.h"
#include "widgets/follow_newest.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

constexpr int kDetailsLines = 5;

}  // namespace

UnitTable::UnitTable(QWidget* parent) : QWidget(parent) {
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("unitsTable"));
  table_->setAccessibleName(tr("Контроллеры"));
  table_->setHorizontalHeaderLabels(
      {tr("Время"), tr("Порт"), QStringLiteral("IMEI"), QStringLiteral("ID"), tr("ПО"), tr("Результат")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  for (int column = 0; column < kResult; ++column)
    table_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kResult, QHeaderView::Stretch);
  table_->setWordWrap(false);
  FollowNewest::Install(table_);
  TableKeys::Install(table_);
  // The signal tells of a move to another cell, not of new text in the current row, so the methods
  // that fill a row call ShowDetails themselves.
  connect(table_, &QTableWidget::currentCellChanged, this, [this] { ShowDetails(); });

  details_ = new QPlainTextEdit(this);
  details_->setObjectName(QStringLiteral("detailsPane"));
  details_->setReadOnly(true);
  // Read-only, yet reached by Tab and read line by line with the keyboard.
  details_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  details_->setFocusPolicy(Qt::StrongFocus);
  details_->setTabChangesFocus(true);
  details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  details_->setPlaceholderText(tr("Выберите контроллер в таблице, чтобы увидеть все сведения о нем."));
  // Five text lines, the frame above and below, and 8 pixels more: with a line spacing of 16 and a
  // frame of 1 that is 80 + 2 + 8 = 90.
  details_->setFixedHeight(details_->fontMetrics().lineSpacing() * kDetailsLines + 2 * details_->frameWidth() + 8);
  auto* label = new QLabel(tr("По&дробности:"), this);
  label->setBuddy(details_);
  details_->setAccessibleName(tr("Подробности о контроллере"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_, 1);
  layout->addWidget(label);
  layout->addWidget(details_);
}

void UnitTable::Clear() {
  table_->setRowCount(0);
  units_.clear();
  ShowDetails();
}

void UnitTable::SetCell(int row, Column column, const QString& text) {
  // The table owns its items, and setItem deletes the one it replaces, so a colour or tool tip set
  // on a cell is lost when the cell is written again. Ended therefore writes its cells first and
  // decorates them afterwards.
  auto* item = new QTableWidgetItem(text);
  if (column == kId) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  table_->setItem(row, column, item);
}

void UnitTable::Add(const QString& port) {
  Unit unit;
  unit.time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
  unit.port = port;
  units_.push_back(unit);
  const int row = table_->rowCount();
  table_->insertRow(row);
  SetCell(row, kTime, unit.time);
  SetCell(row, kPort, port);
}

void UnitTable::Identified(const std::optional<std::string>& imei, const QString& firmware) {
  if (units_.empty()) return;
  const int row = int(units_.size()) - 1;
  units_.back().imei = imei;
  units_.back().firmware = firmware;
  SetCell(row, kImei, imei ? FromUtf8(*imei) : tr("нет"));
  SetCell(row, kFirmware, firmware);
  if (table_->currentRow() == row) ShowDetails();
}

void UnitTable::IdKnown(int id) {
  if (units_.empty()) return;
  const int row = int(units_.size()) - 1;
  units_.back().id = id;
  SetCell(row, kId, QString::number(id));
  if (table_->currentRow() == row) ShowDetails();
}

void UnitTable::Ended(const provisioning::UnitOutcome& outcome) {
  if (units_.empty()) return;
  const int row = int(units_.size()) - 1;
  Unit& unit = units_.back();
  unit.outcome = outcome;
  // Only values the outcome carries replace the stored ones; an IMEI, ID or firmware told earlier
  // survives an outcome that lacks it.
  if (outcome.imei) unit.imei = outcome.imei;
  if (outcome.id) unit.id = outcome.id;
  if (!outcome.firmware.empty()) unit.firmware = FromUtf8(outcome.firmware);
  // A unit that was never identified (it refused the password) is told
  // apart by the ID its frames carried.
  if (!outcome.identified) SetCell(row, kImei, tr("не прочитан"));
  else if (unit.imei) SetCell(row, kImei, FromUtf8(*unit.imei));
  // The unit's own ID comes first and the reported one only fills a gap: with id 1042 and
  // reportedId 1 the cell shows 1042, with no id it shows 1. The fallback is not stored in
  // unit.id, so the details can still tell the two apart.
  if (const std::optional<int> id = unit.id ? unit.id : outcome.reportedId) SetCell(row, kId, QString::number(*id));
  if (!unit.firmware.isEmpty()) SetCell(row, kFirmware, unit.firmware);
  // The result line names the unit first ("ID 1042, IMEI ...: "); the row
  // shows it already, so the cell keeps what was done, the pane all of it.
  const QString line = FromUtf8(provisioning::ResultLine(outcome));
  // Everything after the first ": " is kept, later separators included: "ID 7: a: b" gives "a: b".
  SetCell(row, kResult, line.section(QStringLiteral(": "), 1));
  QTableWidgetItem* result = table_->item(row, kResult);
  result->setToolTip(line);
  result->setData(Qt::AccessibleDescriptionRole, line);
  // A unit that failed stands out in the list of a long run.
  if (!outcome.succeeded)
    for (int column = 0; column < kColumns; ++column)
      if (QTableWidgetItem* item = table_->item(row, column)) item->setForeground(QColor(0xB0, 0x00, 0x00));
  if (table_->currentRow() == row) ShowDetails();
}

void UnitTable::ShowDetails() {
  const int row = table_->currentRow();
  // currentRow is -1 when no row is current; the text is then empty and the pane shows its
  // placeholder.
  const QString text = row >= 0 && size_t(row) < units_.size() ? DetailsText(units_[size_t(row)]) : QString();
  details_->setPlainText(text);
  details_->setAccessibleDescription(text.section(QLatin1Char('\n'), 0, 0));
}

QString UnitTable::DetailsText(const Unit& unit) {
  QStringList lines;
  const provisioning::UnitOutcome* outcome = unit.outcome ? &*unit.outcome : nullptr;
  if (outcome) lines << FromUtf8(provisioning::ResultLine(*outcome));
  else lines << tr("Идет настройка...");
  lines << tr("Время: %1").arg(unit.time) << tr("Порт: %1").arg(unit.port);
  // Once the turn has ended, a lacking IMEI is told in two ways: none if the unit was identified,
  // not read if it was not. While the turn still runs, no IMEI line is added.
  if (unit.imei) lines << QStringLiteral("IMEI: ") + FromUtf8(*unit.imei);
  else if (outcome && outcome->identified) lines << tr("IMEI: нет");
  else if (outcome) lines << tr("IMEI: не прочитан");
  if (unit.id) lines << tr("ID: %1").arg(*unit.id);
  // An empty unit.id compares unequal to a reported ID, so the line also appears when the unit has
  // no ID of its own. It is left out when both are equal, such as 1042 and 1042.
  if (outcome && outcome->reportedId && outcome->reportedId != unit.id)
    lines << tr("ID при подключении: %1").arg(*outcome->reportedId);
  if (!unit.firmware.isEmpty()) lines << tr("ПО: %1").arg(unit.firmware);
  if (outcome && outcome->dryRun) {
    const provisioning::DryRunFindings& found = *outcome->dryRun;
    if (!found.firmware.Empty()) lines << FromUtf8(found.firmware.Shown());
    lines << tr("Пробный прогон записал бы полей: %1").arg(found.differences.size());
    for (const ConfigDifference& d : found.differences) {
      const FieldWords words = DescribeField(d.name);
      const QString where = words.page.isEmpty() ? words.label : words.page + QStringLiteral(": ") + words.label;
      // The three texts go in through one arg call, so a value that itself contains "%2" is not
      // taken for a placeholder, as it could be in chained calls.
      lines << tr("%1: %2 -> %3").arg(where, ShownValue(d.first), ShownValue(d.second));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace orvanta::gui
