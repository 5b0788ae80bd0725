/*
 * Shows what a write would change and lets the user confirm or refuse it. The constructor picks
 * one of two forms by whether there are rows: a plain message with a close button, or a summary, a
 * table and a write/cancel pair. In both, the button roles lead to accept or reject, so the caller
 * learns the choice from the dialog's result. The table pointer stays null in the first form.
 */
#include "app/compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {

// An upper limit for the two value columns: a column measured at 400 is cut to 190, one at 120
// stays at 120.
constexpr int kValueWidth = 190;  // pixels

// Appends one difference at the end of the table, which takes ownership of the new items.
void AddRow(QTableWidget* table, const CompareRow& compared) {
  const int row = table->rowCount();
  table->insertRow(row);
  // The array index is the column number, so the order here must follow the Column enum and the
  // header labels.
  const QString cells[CompareDialog::kColumns] = {compared.page, compared.label, compared.held, compared.written,
                                                  compared.rule};
  for (int column = 0; column < CompareDialog::kColumns; ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    // The core's name stays at hand for whoever compares with the command line.
    item->setToolTip(QString::fromStdString(compared.field));
    table->setItem(row, column, item);
  }
}

}  // namespace

// The rows are copied into table items, so the vector need not outlive the constructor.
CompareDialog::CompareDialog(const std::vector<CompareRow>& rows, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Сравнение с контроллером"));
  setObjectName(QStringLiteral("compareDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("summaryLabel"));
  summary->setWordWrap(true);
  layout->addWidget(summary);
  auto* buttons = new QDialogButtonBox(this);

  if (rows.empty()) {
    summary->setText(tr("Запись ничего не изменит: контроллер уже хранит эту конфигурацию."));
    QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
  } else {
    QString text = tr("Запись профиля изменит в контроллере параметров: %1.").arg(rows.size());
    // Counts the rows that carry a reason; with five rows and two reasons the summary names 5,
    // then 2.
    const auto byRule = std::count_if(rows.begin(), rows.end(), [](const CompareRow& r) { return !r.rule.isEmpty(); });
    if (byRule > 0)
      text += QLatin1Char(' ') +
              tr("Из них по правилам вкладок, без правки профиля: %1 (причина в столбце \"Почему\").").arg(byRule);
    summary->setText(text);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("differencesTable"));
    table_->setAccessibleName(tr("Изменения"));
    table_->setHorizontalHeaderLabels(
        {tr("Вкладка"), tr("Параметр"), tr("В контроллере"), tr("После записи"), tr("Почему")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    TableKeys::Install(table_);
    for (const CompareRow& row : rows) AddRow(table_, row);
    // Runs after the rows are filled in, because the limit below starts from these measured
    // widths.
    table_->resizeColumnsToContents();
    // Long values (the SMS replies with their boxes) wrap in a column of a
    // readable width; the rule takes the width left and wraps too. Each row
    // is as high as its text.
    for (int column : {kController, kWritten})
      table_->setColumnWidth(column, std::min(table_->columnWidth(column), kValueWidth));
    table_->setWordWrap(true);
    table_->horizontalHeader()->setSectionResizeMode(kRule, QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The stretch factor gives the table the spare height when the dialog grows.
    layout->addWidget(table_, 1);
    QPushButton* write = buttons->addButton(tr("&Записать"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("writeButton"));
    QPushButton* cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Nothing is written by a stray Enter.
    cancel->setDefault(true);
    // An auto-default button acts as the default while it has focus, so focus on the write button
    // would make Enter write.
    cancel->setFocus();
    resize(1180, 520);
  }
  // The form without differences has only a reject-role button, so no button there can accept the
  // dialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace orvanta::gui
