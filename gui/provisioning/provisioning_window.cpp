/*
 * Joins the form, the display and the link service for one run at a time. Start turns the form
 * into a request and hands it over as a job that shares a stop flag with the window; Stop and
 * closing raise that flag, and the job's end callback makes the window ready again. The buttons
 * and the form's lock are derived from running_ and the flag. The CSV export does not depend on
 * the run: it reads the journal file itself.
 */
#include "provisioning/provisioning_window.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

#include "fileio/atomic_file.h"
#include "platform/utf8_path.h"
#include "provisioning/journal.h"
#include "provisioning/journal_csv.h"
#include "provisioning/port_choice.h"
#include "provisioning/run_display.h"
#include "provisioning/run_form.h"
#include "widgets/message_box.h"
#include "widgets/named_button.h"

namespace orvanta::gui {

ProvisioningWindow::ProvisioningWindow(LinkService& link, const std::filesystem::path& dataDirectory,
                                       QWidget* parent)
    : ToolWindow(link, parent), dataDirectory_(dataDirectory) {
  setWindowTitle(tr("Серийная настройка"));
  setObjectName(QStringLiteral("provisioningWindow"));

  auto* task = new QGroupBox(tr("Задание"), this);
  form_ = new RunForm(dataDirectory, task);
  auto* taskLayout = new QVBoxLayout(task);
  taskLayout->addWidget(form_);

  start_ = NamedButton(tr("&Старт"), "startButton", this);
  stop_ = NamedButton(tr("С&топ"), "stopButton", this);
  export_ = NamedButton(tr("&Экспорт журнала в CSV..."), "exportButton", this);
  auto* close = NamedButton(tr("Закрыть"), "closeButton", this);
  connect(start_, &QPushButton::clicked, this, &ProvisioningWindow::Start);
  connect(stop_, &QPushButton::clicked, this, &ProvisioningWindow::Stop);
  connect(export_, &QPushButton::clicked, this, &ProvisioningWindow::ChooseCsvPath);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch(1);
  buttons->addWidget(export_);
  buttons->addWidget(close);

  display_ = new RunDisplay(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(task);
  layout->addLayout(buttons);
  layout->addWidget(display_, 1);
  resize(860, 760);
  // Comes last because it uses the form and both buttons created above.
  UpdateButtons();
}

void ProvisioningWindow::UpdateButtons() {
  start_->setEnabled(!running_);
  // After "Стоп" the flag is up while running_ is still true, so both buttons stay disabled until
  // OnRunEnded. The null check is needed because the constructor calls this before a flag exists.
  stop_->setEnabled(running_ && stopFlag_ && !stopFlag_->load());
  form_->SetLocked(running_);
}

void ProvisioningWindow::Start() {
  if (running_) return;
  QString problem;
  std::optional<provisioning::RunSettings> settings = form_->Settings(&problem);
  if (!settings) {
    ShowMessage(this, MessageIcon::kWarning, problem);
    return;
  }
  // A source set through SetPortSource wins, and the form's port choice is then not checked at
  // all.
  std::optional<PortSourceFactory> ports = ports_ ? ports_ : form_->Ports().Source(&problem);
  if (!ports) {
    ShowMessage(this, MessageIcon::kWarning, problem);
    return;
  }
  // Read before the settings are moved into the request on the next line.
  const bool dryRun = settings->dryRun;
  auto request = std::make_shared<RunRequest>(RunRequest{std::move(*settings), JournalPath(), std::move(*ports)});
  // Each run gets its own flag: one raised for an earlier run must not stop this one, and a job
  // that still holds the old flag keeps seeing it raised.
  stopFlag_ = std::make_shared<std::atomic<bool>>(false);
  display_->RunStarted(dryRun, form_->Ports().InForceText());
  // 0 is taken as "no job started": running_ stays false, so Start can be pressed again.
  if (RunOnLine(MakeRunJob(request, stopFlag_), [this](int) { OnRunEnded(); }) == 0) return;
  running_ = true;
  UpdateButtons();
}

void ProvisioningWindow::Stop() {
  // The flag can be read without a null check here, since Start creates it before it sets
  // running_.
  if (!running_ || stopFlag_->load()) return;
  stopFlag_->store(true);
  display_->Stopping();
  UpdateButtons();
}

void ProvisioningWindow::OnRunEnded() {
  // Cleared before the signal, so a slot connected to runFinished can call Start at once.
  running_ = false;
  UpdateButtons();
  emit runFinished();
}

void ProvisioningWindow::Closing() {
  // The run ends after the step at hand; the passwords go with the window.
  if (stopFlag_) stopFlag_->store(true);
  form_->ForgetPasswords();
}

// ------------------------------------------------------------ the journal

QString ProvisioningWindow::AskCsvPath() {
  const QString start = QString::fromStdString(PathToUtf8(dataDirectory_ / "production.csv"));
  return QFileDialog::getSaveFileName(this, QString(), start, tr("Таблица CSV (*.csv);;All Files (*)"));
}

void ProvisioningWindow::ChooseCsvPath() {
  const QString path = AskCsvPath();
  if (path.isEmpty()) return;
  if (ExportJournal(path)) ShowMessage(this, MessageIcon::kNone, tr("Журнал сохранен в файл %1.").arg(path));
}

// Failures are reported here, but success is silent; ChooseCsvPath adds the confirmation for the
// button.
bool ProvisioningWindow::ExportJournal(const QString& path) {
  std::error_code ec;
  // With the error code the check does not throw; a file whose status cannot be read is treated
  // like a missing one.
  if (!std::filesystem::is_regular_file(JournalPath(), ec)) {
    ShowMessage(this, MessageIcon::kWarning, tr("Журнал пуст: ни один контроллер еще не настраивался."));
    return false;
  }
  // Declared outside the try block so that the text outlives the journal object, which is
  // destroyed before the CSV file is written.
  std::string csv;
  try {
    // A second reader beside a running run: the journal is made for that.
    const provisioning::Journal journal(JournalPath());
    csv = provisioning::JournalCsv(journal.Lines());
  } catch (const provisioning::JournalError& e) {
    ShowMessage(this, MessageIcon::kError, tr("Журнал недоступен: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
  // A view of the text, not a copy: csv must stay alive and unchanged until the write returns.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
  if (WriteFileAtomically(PathFromUtf8(path.toStdString()), bytes) != WriteOutcome::kWritten) {
    ShowMessage(this, MessageIcon::kError, tr("Не удалось записать файл %1.").arg(path));
    return false;
  }
  return true;
}

}  // namespace orvanta::gui
