#include "app/compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/config_field_words.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {

void AddRow(QTableWidget* table, const ConfigDifference& difference) {
  const int row = table->rowCount();
  table->insertRow(row);
  const FieldWords words = DescribeField(difference.name);
  const QString cells[CompareDialog::kColumns] = {words.page, words.label, ShownValue(difference.first),
                                                  ShownValue(difference.second)};
  for (int column = 0; column < CompareDialog::kColumns; ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    // The core's name stays at hand for whoever compares with the command line.
    item->setToolTip(QString::fromStdString(difference.name));
    table->setItem(row, column, item);
  }
}

}  // namespace

CompareDialog::CompareDialog(const std::vector<ConfigDifference>& differences, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Сравнение с контроллером"));
  setObjectName(QStringLiteral("compareDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("summaryLabel"));
  summary->setWordWrap(true);
  layout->addWidget(summary);
  auto* buttons = new QDialogButtonBox(this);

  if (differences.empty()) {
    summary->setText(tr("Запись ничего не изменит: контроллер уже хранит эту конфигурацию."));
    QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
  } else {
    summary->setText(tr("Запись профиля изменит в контроллере параметров: %1.").arg(differences.size()));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("differencesTable"));
    table_->setAccessibleName(tr("Изменения"));
    table_->setHorizontalHeaderLabels({tr("Вкладка"), tr("Параметр"), tr("В контроллере"), tr("После записи")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    TableKeys::Install(table_);
    for (const auto& difference : differences) AddRow(table_, difference);
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    QPushButton* write = buttons->addButton(tr("&Записать"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("writeButton"));
    QPushButton* cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Nothing is written by a stray Enter.
    cancel->setDefault(true);
    cancel->setFocus();
    resize(760, 420);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace orvanta::gui
