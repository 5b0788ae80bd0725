/*
 * Mirrors the session's exchange log in a table and saves it as text. A timer calls Refresh, which
 * copies entries newer than the model's last sequence number into the model; the filter stands
 * between the model and the table, so hiding rows does not touch the stored entries. The result
 * counters are read from the log itself, not counted from the rows. Saving refreshes once more and
 * then writes what the model holds.
 */
#include "support/exchange_log_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "exchange_log/exchange_log_file.h"
#include "fileio/write_failure.h"
#include "link/link_service.h"
#include "support/exchange_log_model.h"
#include "support/save_path.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {

// Indexed by the numeric value of ExchangeResult, as are the counters and their texts, so the
// order here must follow that enum.
constexpr const char* kCounterNames[kExchangeResultCount] = {"countAnswered", "countTimedOut", "countCorrupt",
                                                             "countAuthFailed", "countRefused", "countSent"};

// Widths that fit their texts; fixed so that thousands of rows cost no
// measuring.
void SizeColumns(QTableView* table) {
  const QFontMetrics metrics = table->fontMetrics();
  // The extra 16 pixels leave space around the text within the cell.
  const auto width = [&](const QString& sample) { return metrics.horizontalAdvance(sample) + 16; };
  using C = ExchangeLogModel::Column;
  QHeaderView* header = table->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  table->setColumnWidth(C::kSequence, width(QStringLiteral("000000")));
  table->setColumnWidth(C::kTime, width(QStringLiteral("00:00:00.000")));
  // Most requests are one code; the tool tip has the whole line.
  table->setColumnWidth(C::kRequest, width(QStringLiteral("14 report-block")));
  // The headings can be wider than six digits, so the larger width wins. The headings are read
  // through the table's model, which must therefore be set before this function runs.
  for (int column : {C::kSent, C::kReceived, C::kDuration, C::kRetries})
    table->setColumnWidth(column, std::max(width(QStringLiteral("000000")),
                                           width(table->model()->headerData(column, Qt::Horizontal).toString())));
  table->setColumnWidth(C::kResult, width(ExchangeLogModel::ResultText(ExchangeResult::kAuthorizationFailed)));
  header->setStretchLastSection(true);
}

}  // namespace

// The model gets the log's own capacity, so the table holds as many rows as the log can.
ExchangeLogWindow::ExchangeLogWindow(LinkService& link, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      link_(&link),
      model_(new ExchangeLogModel(link.Session().Log().Capacity(), this)),
      filter_(new ExchangeLogFilter(this)),
      table_(new QTableView(this)),
      errorsOnly_(new QCheckBox(tr("только &ошибки"), this)),
      saved_(new QLabel(this)),
      timer_(new QTimer(this)) {
  setWindowTitle(tr("Журнал обмена"));
  setObjectName(QStringLiteral("exchangeLog"));
  // An open log does not keep the program running once the main window has
  // closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  filter_->setSourceModel(model_);
  table_->setObjectName(QStringLiteral("exchanges"));
  // What a screen reader calls the table: no label stands beside it.
  table_->setAccessibleName(windowTitle());
  table_->setModel(filter_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  TableKeys::Install(table_);
  table_->verticalHeader()->hide();
  // One fixed height for all rows spares the view from measuring them as they arrive.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  SizeColumns(table_);
  table_->setMinimumSize(820, 360);

  errorsOnly_->setObjectName(QStringLiteral("errorsOnly"));
  connect(errorsOnly_, &QCheckBox::toggled, this, [this](bool on) {
    filter_->SetErrorsOnly(on);
    // Changing the filter changes which rows exist, so the old scroll position means little; going
    // to the end also resumes following.
    table_->scrollToBottom();
  });
  auto* top = new QHBoxLayout;
  top->addWidget(errorsOnly_);
  top->addStretch(1);
  for (int i = 0; i < kExchangeResultCount; ++i) {
    counters_[size_t(i)] = new QLabel(this);
    counters_[size_t(i)]->setObjectName(QString::fromLatin1(kCounterNames[i]));
    top->addWidget(counters_[size_t(i)]);
  }

  saved_->setObjectName(QStringLiteral("savedTo"));
  auto* save = new QPushButton(tr("&Сохранить..."), this);
  save->setObjectName(QStringLiteral("save"));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
  // while the user is in the table.
  save->setAutoDefault(false);
  auto* close = new QPushButton(tr("Закрыть"), this);
  close->setObjectName(QStringLiteral("close"));
  close->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &ExchangeLogWindow::AskAndSave);
  // "Закрыть" closes the window as Escape and the close box do.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(saved_, 1);
  bottom->addWidget(save);
  bottom->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_, 1);
  layout->addLayout(bottom);

  connect(timer_, &QTimer::timeout, this, &ExchangeLogWindow::Refresh);
  timer_->start(kRefreshMs);
  // Fills the table at once; the first tick comes only after kRefreshMs.
  Refresh();
}

bool ExchangeLogWindow::FollowsEnd() const {
  const QScrollBar* bar = table_->verticalScrollBar();
  // When all rows fit, value and maximum are equal, so a short table counts as following.
  return bar->value() >= bar->maximum();
}

void ExchangeLogWindow::Refresh() {
  // The QPointer turns null when the service is destroyed; the window then keeps the rows it has.
  if (!link_) return;
  const ExchangeLog& log = link_->Session().Log();
  ShowCounts(log.Counts());
  // A new model reports 0 and so takes whatever the log still holds. Later, with 120 in the model
  // and 123 in the log, the entries after 120 are added.
  if (log.LastSequence() == model_->LastSequence()) return;
  // Must be read before Append: new rows raise the scroll bar's maximum, and a view that was at
  // the end would no longer seem to be there.
  const bool following = FollowsEnd();
  model_->Append(log.EntriesAfter(model_->LastSequence()));
  if (following) table_->scrollToBottom();
  emit refreshed();
}

void ExchangeLogWindow::ShowCounts(const ExchangeCounts& counts) {
  for (int i = 0; i < kExchangeResultCount; ++i)
    counters_[size_t(i)]->setText(
        QStringLiteral("%1: %2").arg(ExchangeLogModel::ResultText(ExchangeResult(i))).arg(counts[size_t(i)]));
}

void ExchangeLogWindow::AskAndSave() {
  // The time goes down to the second, so saves made shortly after each other are offered different
  // names.
  const QString name =
      QStringLiteral("exchange-log-%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  const QString path = ChooseSavePath(this, tr("Сохранить журнал обмена"), name, tr("Текстовые файлы (*.txt)"));
  // An empty path means the user cancelled.
  if (!path.isEmpty()) SaveTo(path);
}

bool ExchangeLogWindow::SaveTo(const QString& path) {
  // Picks up exchanges logged since the last tick. If the service is gone this does nothing, and
  // the rows already held are still written.
  Refresh();
  std::error_code error;
  const std::filesystem::path file = QFileInfo(path).filesystemFilePath();
  // Takes the entries from the model, not the filter, so the file has the full list even while the
  // table shows errors alone. Any outcome other than kWritten is treated as a failure and
  // described from the error code.
  if (WriteExchangeLogText(file, model_->Entries(), &error) != WriteOutcome::kWritten) {
    ShowMessage(this, MessageIcon::kError,
                tr("Не удалось сохранить журнал обмена в файл \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), CoreText(DescribeFileWriteError(file, error))));
    return false;
  }
  saved_->setText(tr("Журнал сохранен: %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

}  // namespace orvanta::gui
