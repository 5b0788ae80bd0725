/*
 * Shows how far a download has come and ends in one of two ways: Finish, when the caller says it
 * is over, or Abort, reached from the button, reject() or the watchdog. Both test and set ended_
 * and stop the timer, so the first one wins and abortRequested is emitted at most once, never
 * after Finish. Step feeds both the bar and the watchdog's clock.
 */
#include "reports/report_progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace orvanta::gui {

ReportProgressDialog::ReportProgressDialog(QWidget* viewer)
    : QDialog(viewer, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      counter_(new QLabel(this)),
      problem_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      abortButton_(new QPushButton(tr("Прервать"), this)),
      watchdog_(new QTimer(this)) {
  setWindowTitle(tr("Информация об отчетах"));
  setObjectName(QStringLiteral("reportProgress"));
  // With this attribute done() also deletes the dialog, so a plain pointer to it must not be used
  // after Finish or an abort.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Обновление информации..."), this));
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setMinimumWidth(280);
  layout->addWidget(bar_);
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setObjectName(QStringLiteral("progressCounter"));
  layout->addWidget(counter_);
  problem_->setAlignment(Qt::AlignCenter);
  problem_->setObjectName(QStringLiteral("progressProblem"));
  problem_->setWordWrap(true);
  problem_->hide();
  layout->addWidget(problem_);
  abortButton_->setObjectName(QStringLiteral("abortButton"));
  abortButton_->setDefault(true);
  abortButton_->setAutoDefault(true);
  layout->addWidget(abortButton_, 0, Qt::AlignCenter);
  connect(abortButton_, &QPushButton::clicked, this, &ReportProgressDialog::Abort);

  // The clock starts here, not at the first Step, so a download that never reports progress is
  // aborted too.
  sinceProgress_.start();
  watchdog_->setInterval(kWatchdogTickMs);
  connect(watchdog_, &QTimer::timeout, this, &ReportProgressDialog::OnTick);
  watchdog_->start();
}

void ReportProgressDialog::Step(int received, int total) {
  sinceProgress_.restart();
  if (total != total_) {
    total_ = total;
    bar_->setRange(0, std::max(total, 0));
  }
  // QProgressBar ignores a value outside its range, hence the clamp once the range is set: 205 of
  // 200 puts the bar at 200 while the counter reads "205 / 200".
  bar_->setValue(std::clamp(received, bar_->minimum(), bar_->maximum()));
  counter_->setText(QStringLiteral("%1 / %2").arg(received).arg(total));
}

void ReportProgressDialog::Finish() {
  if (ended_) return;
  ended_ = true;
  watchdog_->stop();
  done(QDialog::Accepted);
}

void ReportProgressDialog::ShowProblem(const QString& problem) {
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
}

void ReportProgressDialog::Abort() {
  if (ended_) return;
  // Set before the signal goes out, so a slot that calls Finish in reply returns at once.
  ended_ = true;
  watchdog_->stop();
  emit abortRequested();
  done(QDialog::Rejected);
}

void ReportProgressDialog::reject() { Abort(); }

void ReportProgressDialog::OnTick() {
  // The look comes once a second, so the abort can be about a second late: at 9.5 s of silence
  // nothing happens, at the next tick, 10.5 s, it aborts.
  if (sinceProgress_.elapsed() > kWatchdogMs) Abort();
}

QString ReportProgressDialog::CounterText() const { return counter_->text(); }
QString ReportProgressDialog::ProblemText() const { return problem_->text(); }
int ReportProgressDialog::BarValue() const { return bar_->value(); }
int ReportProgressDialog::BarMaximum() const { return bar_->maximum(); }

}  // namespace orvanta::gui
