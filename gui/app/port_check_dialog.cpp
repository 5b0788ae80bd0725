#include "app/port_check_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "link/handoff.h"
#include "doctor/port_checks.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {

namespace {

// A round mark: green for a finding that is fine, red for a problem.
QIcon Mark(bool ok) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ok ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xd0, 0x30, 0x30));
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  return QIcon(picture);
}

}  // namespace

// The port is captured by value because the checks run later, and again on each repeat, when the
// caller's string may be gone.
PortCheckDialog::PortCheckDialog(const std::string& port, QWidget* parent)
    : PortCheckDialog([port] { return orvanta::doctor::RunPortChecks(port); }, parent) {}

PortCheckDialog::PortCheckDialog(Checks checks, QWidget* parent)
    : QDialog(parent), checks_(std::move(checks)), handoff_(Handoff::To(this)) {
  setWindowTitle(tr("Проверка подключения"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("findings"));
  list_->setAccessibleName(tr("Результаты проверки"));
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  TableKeys::Install(list_);
  list_->setIconSize(QSize(16, 16));
  list_->setSpacing(2);
  list_->setMinimumSize(640, 320);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  again_ = new QPushButton(tr("&Проверить снова"), this);
  again_->setObjectName(QStringLiteral("checkAgain"));
  auto* close = new QPushButton(tr("Закрыть"), this);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  connect(again_, &QPushButton::clicked, this, &PortCheckDialog::CheckAgain);
  // "Закрыть" closes the window as Escape and the close box do.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(again_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  CheckAgain();
}

// The checks (the tests' own among them) may look at what their owner
// holds: they end before the dialog does.
PortCheckDialog::~PortCheckDialog() {
  // Detached before the join, so findings posted while this waits are not delivered to a dialog
  // being destroyed. The join can block until the checks return.
  handoff_->Detach();
  if (checking_.joinable()) checking_.join();
}

bool PortCheckDialog::IsChecking() const { return running_; }

bool PortCheckDialog::CheckAgain() {
  if (running_) return false;
  // running_ is cleared by ShowFindings, not by the thread, so the old thread is still joinable
  // here; assigning a new one over it would end the program through std::terminate.
  if (checking_.joinable()) checking_.join();  // a run that has ended
  running_ = true;
  again_->setEnabled(false);
  summary_->setText(tr("Идёт проверка..."));
  // The thread touches nothing of the dialog; the findings are shown by a
  // call the handoff delivers only while the dialog is there.
  checking_ = std::thread([this, checks = checks_, handoff = handoff_] {
    std::vector<orvanta::doctor::Finding> findings = checks();
    handoff->Post([this, findings = std::move(findings)] { ShowFindings(findings); });
  });
  return true;
}

void PortCheckDialog::ShowFindings(const std::vector<orvanta::doctor::Finding>& findings) {
  // Cleared before checksFinished is emitted, so a slot of that signal can already start the next
  // run.
  running_ = false;
  list_->clear();
  for (const orvanta::doctor::Finding& finding : findings) {
    QString text = QString::fromStdString(finding.text);
    if (!finding.advice.empty()) text += QLatin1Char('\n') + QString::fromStdString(finding.advice);
    auto* item = new QListWidgetItem(Mark(finding.ok), text, list_);
    item->setData(kOkRole, finding.ok);
  }
  // Counts the rows with a red mark: findings that are ok, not ok and not ok give 2.
  const auto problems = std::count_if(findings.begin(), findings.end(), [](const auto& f) { return !f.ok; });
  summary_->setText(problems == 0 ? tr("Проблем не найдено.") : tr("Найдено проблем: %1.").arg(problems));
  again_->setEnabled(true);
  emit checksFinished();
}

}  // namespace orvanta::gui
