#include "provisioning/run_display.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/difference_lines.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

RunDisplay::RunDisplay(QWidget* parent) : QWidget(parent) {
  state_ = new QLabel(this);
  state_->setObjectName(QStringLiteral("stateLabel"));
  QFont large = state_->font();
  large.setPointSizeF(large.pointSizeF() * 1.8);
  large.setBold(true);
  state_->setFont(large);
  state_->setAlignment(Qt::AlignCenter);
  state_->setMinimumHeight(state_->fontMetrics().height() * 2);

  step_ = new QLabel(this);
  step_->setObjectName(QStringLiteral("stepLabel"));
  step_->setAlignment(Qt::AlignCenter);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("firmwareProgress"));
  progress_->setRange(0, 100);
  progress_->setAccessibleName(tr("Обновление ПО"));
  progress_->hide();

  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("unitsTable"));
  table_->setAccessibleName(tr("Контроллеры"));
  table_->setHorizontalHeaderLabels(
      {tr("Время"), tr("Порт"), QStringLiteral("IMEI"), QStringLiteral("ID"), tr("ПО"), tr("Результат")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  for (int column = 0; column < kResult; ++column)
    table_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kResult, QHeaderView::Stretch);
  table_->setWordWrap(false);
  TableKeys::Install(table_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(state_);
  layout->addWidget(step_);
  layout->addWidget(progress_);
  layout->addWidget(table_, 1);
  state_->setText(tr("Нажмите \"Старт\""));
}

QString RunDisplay::StateText() const { return state_->text(); }

void RunDisplay::SetCell(Column column, const QString& text) {
  if (row_ < 0) return;
  auto* item = new QTableWidgetItem(text);
  if (column == kId) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  table_->setItem(row_, column, item);
}

void RunDisplay::RunStarted(bool dryRun) {
  // The table lists this run's units only.
  table_->setRowCount(0);
  row_ = -1;
  dryRun_ = dryRun;
  step_->clear();
  progress_->hide();
}

void RunDisplay::Waiting() {
  state_->setText(tr("Подключите контроллер"));
  step_->setText(dryRun_ ? tr("Пробный прогон: в контроллеры ничего не записывается") : QString());
  progress_->hide();
}

void RunDisplay::Found(const QString& port) {
  port_ = port;
  id_.reset();
  row_ = table_->rowCount();
  table_->insertRow(row_);
  SetCell(kTime, QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")));
  SetCell(kPort, port);
  table_->scrollToItem(table_->item(row_, kTime));
  ShowWorking();
}

void RunDisplay::ShowWorking() {
  state_->setText(id_ ? tr("Идет настройка: ID %1...").arg(*id_) : tr("Идет настройка: порт %1...").arg(port_));
}

void RunDisplay::Identified(const std::optional<std::string>& imei, const QString& firmware) {
  SetCell(kImei, imei ? FromUtf8(*imei) : tr("нет"));
  SetCell(kFirmware, firmware);
}

void RunDisplay::IdKnown(int id) {
  id_ = id;
  SetCell(kId, QString::number(id));
  ShowWorking();
}

void RunDisplay::Working(const QString& step, const QString& stage) {
  step_->setText(stage.isEmpty() ? step : step + QStringLiteral(": ") + stage);
}

void RunDisplay::FirmwareProgress(int percent) {
  progress_->show();
  progress_->setValue(percent);
}

void RunDisplay::UnitEnded(const provisioning::UnitOutcome& outcome) {
  progress_->hide();
  step_->clear();
  if (outcome.imei) SetCell(kImei, FromUtf8(*outcome.imei));
  if (outcome.id) SetCell(kId, QString::number(*outcome.id));
  if (!outcome.firmware.empty()) SetCell(kFirmware, FromUtf8(outcome.firmware));
  // The result line names the unit first ("ID 1042, IMEI ...: "); the row
  // shows it already, so the cell keeps what was done and the tooltip all.
  const QString line = FromUtf8(provisioning::ResultLine(outcome));
  SetCell(kResult, line.section(QStringLiteral(": "), 1));
  if (row_ >= 0) table_->item(row_, kResult)->setToolTip(line);
  // A dry run's fields, as they would be written, on the result's tooltip.
  if (outcome.dryRun && row_ >= 0 && !outcome.dryRun->differences.empty())
    table_->item(row_, kResult)->setToolTip(line + QLatin1Char('\n') +
                                            FromUtf8(DifferenceLines(outcome.dryRun->differences)).trimmed());
  // A unit that failed stands out in the list of a long run.
  if (!outcome.succeeded && row_ >= 0)
    for (int column = 0; column < kColumns; ++column)
      if (QTableWidgetItem* item = table_->item(row_, column)) item->setForeground(QColor(0xB0, 0x00, 0x00));
}

void RunDisplay::Disconnect() { state_->setText(tr("Отключите контроллер")); }

void RunDisplay::Stopping() { step_->setText(tr("Остановка после текущего шага...")); }

void RunDisplay::RunEnded(const provisioning::RunSummary& summary, const QString& error) {
  progress_->hide();
  if (!error.isEmpty()) {
    state_->setText(tr("Работа прервана"));
    step_->setText(error);
    return;
  }
  if (summary.rangeFull) state_->setText(tr("Нет свободных ID в диапазоне"));
  else if (summary.stopped) state_->setText(tr("Остановлено"));
  else state_->setText(tr("Готово"));
  step_->setText(tr("Контроллеров: %1, настроено: %2, с ошибками: %3")
                     .arg(summary.units)
                     .arg(summary.succeeded)
                     .arg(summary.failed));
}

}  // namespace orvanta::gui
