/*
 * Runs a set of port checks on a worker and lists what they found. The constructor builds the
 * widgets and starts the first run itself. A run goes from CheckAgain to the worker, which fills
 * findings_, and then to ShowFindings, which rebuilds the list and lets the user start another
 * run.
 */
#include "app/doctor_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "doctor/port_checks.h"

namespace {

// A round mark: green for a finding that is fine, red for a problem.
QIcon Mark(bool ok) {
  QPixmap picture(16, 16);
  // A new QPixmap has undefined pixels; without this the corners around the circle could show
  // garbage.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ok ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xd0, 0x30, 0x30));
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  return QIcon(picture);
}

}  // namespace

// The port is captured by value because the checks run later and again on each repeat, when the
// caller's string may be gone.
CDoctorDlg::CDoctorDlg(const std::string& port, QWidget* parent)
    : CDoctorDlg([port] { return orvanta::doctor::RunPortChecks(port); }, parent) {}

CDoctorDlg::CDoctorDlg(Checks checks, QWidget* parent) : QDialog(parent), checks_(std::move(checks)) {
  setWindowTitle(tr("Проверка подключения"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("findings"));
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setIconSize(QSize(16, 16));
  list_->setSpacing(2);
  list_->setMinimumSize(640, 320);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  again_ = new QPushButton(tr("Проверить снова"), this);
  again_->setObjectName(QStringLiteral("checkAgain"));
  auto* close = new QPushButton(tr("Закрыть"), this);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  connect(again_, &QPushButton::clicked, this, &CDoctorDlg::CheckAgain);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(again_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // Comes last because it uses again_ and summary_, which must exist by then.
  CheckAgain();
}

// The running job uses checks_ and findings_ through `this`, so they may not go before it ends;
// destroying the dialog during a check blocks until the checks return.
CDoctorDlg::~CDoctorDlg() { worker_.Wait(); }

bool CDoctorDlg::IsChecking() const { return worker_.IsRunning(); }

bool CDoctorDlg::CheckAgain() {
  if (worker_.IsRunning()) return false;
  // Stays disabled until ShowFindings enables it again.
  again_->setEnabled(false);
  summary_->setText(tr("Идёт проверка..."));
  return worker_.RunOnce(
      [this] {
        findings_ = checks_();
        // The 0 carries nothing, as the second function ignores it; the result travels in
        // findings_.
        return 0;
      },
      [this](int) { ShowFindings(); });
}

void CDoctorDlg::ShowFindings() {
  list_->clear();
  for (const orvanta::doctor::Finding& finding : findings_) {
    QString text = QString::fromStdString(finding.text);
    if (!finding.advice.empty()) text += QLatin1Char('\n') + QString::fromStdString(finding.advice);
    // Passing list_ to the constructor already appends the item, and the list then owns it.
    auto* item = new QListWidgetItem(Mark(finding.ok), text, list_);
    item->setData(kOkRole, finding.ok);
  }
  // Three findings with one not ok give 1 and the text "Найдено проблем: 1."; an empty result
  // counts as no problems.
  const auto problems = std::count_if(findings_.begin(), findings_.end(), [](const auto& f) { return !f.ok; });
  summary_->setText(problems == 0 ? tr("Проблем не найдено.") : tr("Найдено проблем: %1.").arg(problems));
  again_->setEnabled(true);
  emit ChecksFinished();
}
