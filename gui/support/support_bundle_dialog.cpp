/*
 * Runs the support bundle job and shows its progress until it ends. The constructor builds the
 * widgets, fills a request and starts the job on the line; the job sends stages, report counts and
 * finally its outcome back as posted calls. Finish stores the outcome, signals the end, and unless
 * the job was stopped, shows a notice and closes the dialog with a matching result.
 */
#include "support/support_bundle_dialog.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "support/save_path.h"
#include "version/version.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

QString SupportBundleDialog::ChoosePath(QWidget* parent) {
  const QString name = QStringLiteral("orvanta-support-%1.zip").arg(QDate::currentDate().toString(Qt::ISODate));
  QString path = ChooseSavePath(parent, tr("Сохранить отчет для поддержки"), name, tr("Архивы ZIP (*.zip)"));
  // Adds the extension only where there is none: "report" becomes "report.zip", while "report.dat"
  // stays as typed.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".zip");
  return path;
}

SupportBundleDialog::SupportBundleDialog(LinkService& link, const QString& path, const std::string& port, QWidget* parent)
    : ToolWindow(link, parent),
      path_(path),
      stage_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      counter_(new QLabel(this)) {
  setWindowTitle(tr("Отчет для поддержки"));
  setObjectName(QStringLiteral("supportBundle"));
  // The name alone; the folder is in the tool tip and in the notice at the end.
  auto* file = new QLabel(tr("Файл: %1").arg(QFileInfo(path).fileName()), this);
  file->setObjectName(QStringLiteral("bundleFile"));
  file->setToolTip(QDir::toNativeSeparators(path));
  stage_->setObjectName(QStringLiteral("stage"));
  bar_->setObjectName(QStringLiteral("bar"));
  bar_->setTextVisible(false);
  bar_->setRange(0, 0);  // busy until the reports tell their count
  bar_->setMinimumWidth(360);
  counter_->setObjectName(QStringLiteral("counter"));
  counter_->setAlignment(Qt::AlignCenter);
  auto* abort = new QPushButton(tr("Прервать"), this);
  abort->setObjectName(QStringLiteral("abortButton"));
  abort->setAutoDefault(false);
  connect(abort, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(stage_);
  layout->addWidget(bar_);
  layout->addWidget(counter_);
  layout->addWidget(abort, 0, Qt::AlignCenter);

  SupportBundleRequest request;
  request.path = QFileInfo(path).filesystemFilePath();
  request.program = VersionText("orvanta-setup");
  request.port = port;
  // Translated here and handed over as plain text, so the job itself needs no translation.
  request.noPortNote = tr("Данных контроллера нет: порт не выбран.").toStdString();
  // Gives the label a text before the job has posted anything. The job starts last in the
  // constructor because its calls use the widgets made above.
  ShowStage(SupportBundleStage::kPortCheck);
  // The job reaches the window only through its line: the calls it posts
  // run here, and only while the window is open.
  RunOnLine(WindowJob(
      [](JobLine<SupportBundleDialog>& line, const SupportBundleRequest& bundle) {
        // A reference here, but the callbacks below capture it by value and so hold their own copy
        // of the post handle.
        const WindowPost<SupportBundleDialog>& window = line.window;
        SupportBundleProgress progress;
        progress.stage = [window](SupportBundleStage stage) {
          window.Post([stage](SupportBundleDialog& dialog) { dialog.ShowStage(stage); });
        };
        progress.reports = [window](int received, int total) {
          window.Post([received, total](SupportBundleDialog& dialog) { dialog.ShowReports(received, total); });
        };
        // Captures the line by reference, which holds because progress is a local of this job and
        // is used while the job runs.
        progress.stopRequested = [&line] { return line.control.StopRequested(); };
        SupportBundleOutcome outcome = MakeSupportBundle(line.session, bundle, progress);
        // Read before the outcome is moved into the posted call, after which it must not be used
        // here.
        const int result = outcome.written ? 1 : 0;
        // The lambda is mutable because a captured value is const otherwise, and the move into
        // Finish would turn into a copy.
        window.Post([outcome = std::move(outcome)](SupportBundleDialog& dialog) mutable {
          dialog.Finish(std::move(outcome));
        });
        return result;
      },
      request));
}

void SupportBundleDialog::ShowStage(SupportBundleStage stage) {
  switch (stage) {
    case SupportBundleStage::kPortCheck: stage_->setText(tr("Проверка портов...")); break;
    case SupportBundleStage::kController: stage_->setText(tr("Чтение данных контроллера...")); break;
    case SupportBundleStage::kWriting: stage_->setText(tr("Запись файла...")); break;
  }
}

void SupportBundleDialog::ShowReports(int received, int total) {
  stage_->setText(tr("Загрузка отчетов..."));
  // With no total yet the bar keeps its busy range of 0 to 0.
  if (total > 0) {
    bar_->setRange(0, total);
    // The bar is held within its range while the counter shows the raw numbers: 12 received of 10
    // fills the bar and reads 12 / 10.
    bar_->setValue(std::clamp(received, 0, total));
  }
  counter_->setText(tr("Отчеты: %1 / %2").arg(received).arg(total));
}

void SupportBundleDialog::Finish(SupportBundleOutcome outcome) {
  // Stored before the signal, so that a slot can already read Outcome() and ResultText().
  outcome_ = std::move(outcome);
  emit bundleFinished();
  // A stopped job ends here, with the signal but no notice and no call to done.
  if (outcome_->stopped) return;
  const bool written = outcome_->written;
  // The notice waits for nobody and outlives this window.
  ShowNotice(parentWidget(), written ? MessageIcon::kNone : MessageIcon::kError, ResultText());
  done(written ? QDialog::Accepted : QDialog::Rejected);
}

QString SupportBundleDialog::ResultText() const {
  // Empty until Finish has stored an outcome.
  if (!outcome_) return {};
  const QString file = QDir::toNativeSeparators(path_);
  if (!outcome_->written)
    return tr("Не удалось сохранить отчет для поддержки в файл \"%1\": %2")
        .arg(file, QString::fromStdString(outcome_->error));
  QString text = tr("Отчет для поддержки сохранен в файл \"%1\".").arg(file);
  // Notes follow the success text, one per line; a failure returns above with its error and
  // without them.
  for (const std::string& note : outcome_->notes) text += QLatin1Char('\n') + QString::fromStdString(note);
  return text;
}

QString SupportBundleDialog::StageText() const { return stage_->text(); }
QString SupportBundleDialog::CounterText() const { return counter_->text(); }

}  // namespace orvanta::gui
