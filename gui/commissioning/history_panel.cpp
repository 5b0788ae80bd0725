/*
 * Looks up kept runs by one search key and offers the selected one for a new certificate. Search
 * reads the key, asks the journal and refills the table; it runs on Enter in the field or through
 * ShowRunsOf. The button, also reached from the table's keys, takes the run number from the
 * current row and emits certificateRequested, leaving the writing to the receiver. The table is
 * the only store of the results, so the run number must stay in column 4, where SelectedRun reads
 * it.
 */
#include "commissioning/history_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "commissioning/journal.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {

using namespace orvanta::commissioning;

HistoryPanel::HistoryPanel(std::filesystem::path journal, QWidget* parent)
    : QWidget(parent),
      journal_(std::move(journal)),
      search_(new QLineEdit(this)),
      runs_(new QTableWidget(0, 5, this)),
      certificate_(new QPushButton(tr("Се&ртификат выбранной проверки..."), this)) {
  setObjectName(QStringLiteral("historyPanel"));
  search_->setObjectName(QStringLiteral("historySearch"));
  runs_->setObjectName(QStringLiteral("historyList"));
  certificate_->setObjectName(QStringLiteral("historyCertificateButton"));
  // In a dialog an auto-default button would be pressed by Enter, the same key that starts the
  // search in the field.
  certificate_->setAutoDefault(false);
  auto* label = new QLabel(tr("&Искать по IMEI, госномеру или VIN:"), this);
  label->setBuddy(search_);
  runs_->setAccessibleName(tr("Проверки в журнале"));
  runs_->setHorizontalHeaderLabels({tr("Начата"), tr("Результат"), tr("Госномер"), QStringLiteral("VIN"), tr("Номер проверки")});
  runs_->horizontalHeader()->setStretchLastSection(true);
  runs_->verticalHeader()->hide();
  runs_->setSelectionBehavior(QAbstractItemView::SelectRows);
  runs_->setSelectionMode(QAbstractItemView::SingleSelection);
  runs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  runs_->setTabKeyNavigation(false);
  // Goes through the button's click(), which does nothing while the button is disabled, so an
  // empty list can't request a certificate.
  TableKeys::Install(runs_, [this] { certificate_->click(); }, {});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(search_);
  layout->addWidget(runs_, 1);
  layout->addWidget(certificate_, 0, Qt::AlignLeft);
  connect(search_, &QLineEdit::returnPressed, this, &HistoryPanel::Search);
  connect(certificate_, &QPushButton::clicked, this, [this] {
    if (const auto run = SelectedRun()) emit certificateRequested(QString::fromStdString(*run));
  });
  certificate_->setEnabled(false);
}

// setText does not emit returnPressed, so the search has to be started here.
void HistoryPanel::ShowRunsOf(const QString& imeiPlateOrVin) {
  search_->setText(imeiPlateOrVin);
  Search();
}

void HistoryPanel::Search() {
  const std::string key = search_->text().trimmed().toStdString();
  std::vector<RunSummary> runs;
  std::error_code ec;
  // With an empty key or no journal file the search is not an error: `runs` stays empty and the
  // table shows a count of 0.
  if (!key.empty() && std::filesystem::is_regular_file(journal_, ec)) {
    try {
      const CommissioningJournal journal(journal_);
      // A key of digits only is taken as an IMEI: "123456" goes to RunsOfController, while "A123"
      // has a non-digit at position 0 and goes to RunsOfVehicle.
      const bool imei = key.find_first_not_of("0123456789") == std::string::npos;
      runs = imei ? journal.RunsOfController(key) : journal.RunsOfVehicle(key);
    } catch (const provisioning::JournalError& e) {
      // Drops the rows of the previous search, so they don't stand as the answer to a key that
      // could not be looked up.
      runs_->setRowCount(0);
      runs_->setAccessibleDescription(tr("Журнал недоступен: %1").arg(QString::fromStdString(e.what())));
      certificate_->setEnabled(false);
      return;
    }
  }
  runs_->setRowCount(int(runs.size()));
  for (int row = 0; row < int(runs.size()); ++row) {
    const RunSummary& r = runs[size_t(row)];
    // Any result other than the two named ones is shown as not finished.
    const QString result = r.result == "passed"   ? tr("пройдена")
                           : r.result == "failed" ? tr("не пройдена")
                                                  : tr("не завершена");
    const QString cells[5] = {QString::fromStdString(r.started), result, QString::fromStdString(r.plate),
                              QString::fromStdString(r.vin), QString::fromStdString(r.runId)};
    // The table owns its items and deletes the one a new item replaces.
    for (int column = 0; column < 5; ++column) runs_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  runs_->resizeColumnsToContents();
  runs_->setAccessibleDescription(tr("Проверок: %1").arg(runs.size()));
  if (!runs.empty()) runs_->setCurrentCell(0, 0);
  certificate_->setEnabled(!runs.empty());
}

std::optional<std::string> HistoryPanel::SelectedRun() const {
  const int row = runs_->currentRow();
  if (row < 0 || !runs_->item(row, 4)) return std::nullopt;
  return runs_->item(row, 4)->text().toStdString();
}

}  // namespace orvanta::gui
