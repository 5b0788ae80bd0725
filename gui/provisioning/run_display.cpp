/*
 * Turns the run's events into a state line, a step line, a progress bar and rows of the unit
 * table. RunStarted resets what the previous run left, Found opens a row, the following events
 * fill it in, and UnitEnded completes it. The current port and ID choose the wording of the state
 * line, while the ports still to be unplugged are remembered across units, so that Waiting can
 * list them.
 */
#include "provisioning/run_display.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "provisioning/unit_table.h"

namespace orvanta::gui {

RunDisplay::RunDisplay(QWidget* parent) : QWidget(parent) {
  state_ = new QLabel(this);
  state_->setObjectName(QStringLiteral("stateLabel"));
  QFont large = state_->font();
  // Scaled from the inherited font, so it follows the user's settings: 10 pt becomes 18 pt.
  large.setPointSizeF(large.pointSizeF() * 1.8);
  large.setBold(true);
  state_->setFont(large);
  state_->setAlignment(Qt::AlignCenter);
  // Measured after setFont, so the two lines of height reserved here are lines of the enlarged
  // font.
  state_->setMinimumHeight(state_->fontMetrics().height() * 2);

  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("sourceLabel"));
  source_->setAlignment(Qt::AlignCenter);
  source_->setWordWrap(true);
  step_ = new QLabel(this);
  step_->setObjectName(QStringLiteral("stepLabel"));
  step_->setAlignment(Qt::AlignCenter);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("firmwareProgress"));
  progress_->setRange(0, 100);
  progress_->setAccessibleName(tr("Обновление ПО"));
  progress_->hide();

  units_ = new UnitTable(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(state_);
  layout->addWidget(source_);
  layout->addWidget(step_);
  layout->addWidget(progress_);
  layout->addWidget(units_, 1);
  state_->setText(tr("Нажмите \"Старт\""));
}

QTableWidget* RunDisplay::Table() const { return units_->Table(); }
QString RunDisplay::StateText() const { return state_->text(); }
QString RunDisplay::SourceText() const { return source_->text(); }

void RunDisplay::RunStarted(bool dryRun, const QString& source) {
  // The table lists this run's units only.
  units_->Clear();
  dryRun_ = dryRun;
  // Ports left from a run that ended before its controllers were unplugged must not show up in
  // this one.
  disconnecting_.clear();
  source_->setText(source);
  step_->clear();
  progress_->hide();
}

// The step line is rebuilt from scratch: with COM3 and COM5 still plugged in during a dry run it
// holds "Ждет отключения: COM3, COM5" and, below it, the dry-run reminder. With neither it is
// empty. The set orders ports as text, so COM10 comes before COM3.
void RunDisplay::Waiting() {
  state_->setText(tr("Подключите контроллер"));
  QStringList lines;
  if (!disconnecting_.empty())
    lines << tr("Ждет отключения: %1").arg(QStringList(disconnecting_.begin(), disconnecting_.end()).join(QStringLiteral(", ")));
  if (dryRun_) lines << tr("Пробный прогон: в контроллеры ничего не записывается");
  step_->setText(lines.join(QLatin1Char('\n')));
  progress_->hide();
}

void RunDisplay::Found(const QString& port) {
  port_ = port;
  // Without the reset, ShowWorking would name the previous unit's ID until the new one is known.
  id_.reset();
  units_->Add(port);
  ShowWorking();
}

void RunDisplay::ShowWorking() {
  state_->setText(id_ ? tr("Идет настройка: ID %1...").arg(*id_) : tr("Идет настройка: порт %1...").arg(port_));
}

void RunDisplay::Identified(const std::optional<std::string>& imei, const QString& firmware) {
  units_->Identified(imei, firmware);
}

void RunDisplay::IdKnown(int id) {
  id_ = id;
  units_->IdKnown(id);
  ShowWorking();
}

void RunDisplay::Working(const QString& step, const QString& stage) {
  step_->setText(stage.isEmpty() ? step : step + QStringLiteral(": ") + stage);
}

void RunDisplay::FirmwareProgress(int percent) {
  // Shown on each report because Waiting, UnitEnded and RunEnded hide the bar. QProgressBar
  // ignores a value outside 0 to 100.
  progress_->show();
  progress_->setValue(percent);
}

void RunDisplay::UnitEnded(const provisioning::UnitOutcome& outcome) {
  progress_->hide();
  step_->clear();
  units_->Ended(outcome);
}

void RunDisplay::Disconnect(const QString& port) {
  // Kept until ControllerGone, so later calls of Waiting go on listing this port.
  disconnecting_.insert(port);
  state_->setText(tr("Отключите контроллер"));
  step_->setText(tr("Порт %1").arg(port));
}

// Leaves the labels alone; the next Waiting drops the port from its list. An unknown port changes
// nothing.
void RunDisplay::ControllerGone(const QString& port) { disconnecting_.erase(port); }

void RunDisplay::Stopping() { step_->setText(tr("Остановка после текущего шага...")); }

void RunDisplay::RunEnded(const provisioning::RunSummary& summary, const QString& error) {
  progress_->hide();
  // An error takes precedence over the summary, whose counts are then not shown.
  if (!error.isEmpty()) {
    state_->setText(tr("Работа прервана"));
    step_->setText(error);
    return;
  }
  // A full range is named even when the summary is also marked as stopped.
  if (summary.rangeFull) state_->setText(tr("Нет свободных ID в диапазоне"));
  else if (summary.stopped) state_->setText(tr("Остановлено"));
  else state_->setText(tr("Готово"));
  step_->setText(tr("Контроллеров: %1, настроено: %2, с ошибками: %3")
                     .arg(summary.units)
                     .arg(summary.succeeded)
                     .arg(summary.failed));
}

}  // namespace orvanta::gui
