#include "config/logging_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/edge_icons.h"
#include "config/inputs_page_form.h"
#include "config/page_controls.h"
#include "widgets/buddy_label.h"

namespace orvanta::gui {

namespace {

QCheckBox* NewCheck(QWidget* parent, const QString& text, const char* name) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Plain edits: any text, read back from its leading digits.
QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaximumWidth(70);
  return edit;
}

}  // namespace

LoggingPage::LoggingPage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);
  auto* box = new QGroupBox(tr("Запись отчетов в память контроллера"), this);
  page->addWidget(box);
  page->addStretch();
  auto* layout = new QVBoxLayout(box);

  auto* grid = new QGridLayout;
  int row = 0;
  const auto addRow = [&](QCheckBox* check, QLineEdit* edit, const QString& unit) {
    // Read as the sentence it stands in: "не реже, чем [500] метров".
    edit->setAccessibleName(SpokenName({check->text(), unit}));
    grid->addWidget(check, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit, box), row, 2);
    ++row;
  };
  speedOn_ = NewCheck(box, tr("при изменении скорости на: "), "speedOn");
  speed_ = NewEdit(box, "speed");
  addRow(speedOn_, speed_, tr("км/час"));
  courseOn_ = NewCheck(box, tr("при изменении курса на: "), "courseOn");
  course_ = NewEdit(box, "course");
  addRow(courseOn_, course_, tr("градуcов"));
  distanceOn_ = NewCheck(box, tr("не реже, чем: "), "distanceOn");
  distance_ = NewEdit(box, "distance");
  addRow(distanceOn_, distance_, tr("метров"));
  maxPeriodOn_ = NewCheck(box, tr("не реже, чем: "), "maxPeriodOn");
  maxPeriod_ = NewEdit(box, "maxPeriod");
  addRow(maxPeriodOn_, maxPeriod_, tr("секунд"));
  minPeriodOn_ = NewCheck(box, tr("и не чаще, чем: "), "minPeriodOn");
  minPeriod_ = NewEdit(box, "minPeriod");
  addRow(minPeriodOn_, minPeriod_, tr("секунд"));
  // The zero-speed threshold is kept on the page but never shown.
  zeroSpeed_ = NewEdit(box, "zeroSpeed");
  zeroSpeed_->hide();

  auto* top = new QHBoxLayout;
  top->addLayout(grid);
  top->addSpacing(20);

  auto* anGrid = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    anOn_[size_t(i)] = NewCheck(box, QStringLiteral("AN%1").arg(i + 1), "");
    anOn_[size_t(i)]->setObjectName(QStringLiteral("an%1On").arg(i + 1));
    anKind_[size_t(i)] = new QComboBox(box);
    anKind_[size_t(i)]->setObjectName(QStringLiteral("an%1Kind").arg(i + 1));
    anKind_[size_t(i)]->addItems({tr("порог"), tr("изменение")});
    anValue_[size_t(i)] = NewEdit(box, "");
    anValue_[size_t(i)]->setObjectName(QStringLiteral("an%1Value").arg(i + 1));
    anKind_[size_t(i)]->setAccessibleName(tr("AN%1: условие записи").arg(i + 1));
    anValue_[size_t(i)]->setAccessibleName(tr("AN%1: значение").arg(i + 1));
    anGrid->addWidget(anOn_[size_t(i)], i, 0);
    anGrid->addWidget(BuddyLabel(tr("условие:"), anKind_[size_t(i)]), i, 1);
    anGrid->addWidget(anKind_[size_t(i)], i, 2);
    anGrid->addWidget(anValue_[size_t(i)], i, 3);
  }
  counterOn_ = NewCheck(box, tr("При изменении счетчика IN1 на "), "counterOn");
  counter_ = NewEdit(box, "counter");
  counter_->setAccessibleName(tr("Изменение счетчика IN1"));
  auto* right = new QVBoxLayout;
  right->addLayout(anGrid);
  auto* counterRow = new QHBoxLayout;
  counterRow->addWidget(counterOn_);
  counterRow->addWidget(counter_);
  counterRow->addStretch();
  right->addLayout(counterRow);
  right->addStretch();
  top->addLayout(right);
  top->addStretch();
  layout->addLayout(top);

  layout->addWidget(new QLabel(tr("При изменении состояния входов:"), box));
  edges_ = new EdgeIcons(box);
  layout->addWidget(edges_, 0, Qt::AlignLeft);

  const auto changed = [this] { emit changedByUser(); };
  for (QLineEdit* edit : {distance_, minPeriod_, maxPeriod_, zeroSpeed_, speed_, course_, anValue_[0], anValue_[1],
                          anValue_[2], counter_}) {
    OnUserEdit(edit, this, changed);
  }
  for (QComboBox* combo : anKind_) OnUserSelect(combo, this, changed);
  for (QCheckBox* check : {speedOn_, courseOn_, distanceOn_, maxPeriodOn_, anOn_[0], anOn_[1], anOn_[2], counterOn_}) {
    OnUserToggle(check, this, [this] {
      ApplyEnablingRules();
      emit changedByUser();
    });
  }
  OnUserToggle(minPeriodOn_, this, [this] {
    const OwnChange follows(this);
    if (!minPeriodOn_->isChecked()) minPeriod_->setText(QStringLiteral("0"));
    ApplyEnablingRules();
    emit changedByUser();
  });
  connect(edges_, &EdgeIcons::edgeToggled, this, changed);
}

// Makes an edit or list usable only while its box is ticked; the hidden zeroSpeed_ goes with the
// speed box. Only the enabled state changes here: the texts stay, and ReadForm still reads them.
void LoggingPage::ApplyEnablingRules() {
  speed_->setEnabled(speedOn_->isChecked());
  zeroSpeed_->setEnabled(speedOn_->isChecked());
  course_->setEnabled(courseOn_->isChecked());
  distance_->setEnabled(distanceOn_->isChecked());
  maxPeriod_->setEnabled(maxPeriodOn_->isChecked());
  minPeriod_->setEnabled(minPeriodOn_->isChecked());
  for (size_t i = 0; i < 3; ++i) {
    anKind_[i]->setEnabled(anOn_[i]->isChecked());
    anValue_[i]->setEnabled(anOn_[i]->isChecked());
  }
  counter_->setEnabled(counterOn_->isChecked());
}

bool LoggingPage::LoadConfig(const DeviceConfig& config) {
  // Held for the whole load, because each setText below may emit textChanged, which would
  // otherwise be reported as a user's change.
  const OwnChange loading(this);
  // The modes come from the record itself and not from the inputs page, which LoadAllPages fills
  // last and whose signals tell of the user's changes only.
  for (int k = 0; k < 5; ++k) edges_->SetInputMode(k, InputModeOf(config, k));
  // A connected fuel sensor uses IN5: its edges are on and locked.
  edges_->SetIn5Locked(AnyFuelSensor(config));
  const LoggingPageForm form = LoadLoggingPage(config);
  for (size_t i = 0; i < 3; ++i) {
    SetChecked(anOn_[i], form.anOn[i]);
    SetIndex(anKind_[i], form.anKind[i]);
    anValue_[i]->setText(Qs(form.anValueText[i]));
  }
  edges_->SetEdges(form.edges);
  SetChecked(distanceOn_, form.distanceOn);
  SetChecked(maxPeriodOn_, form.maxPeriodOn);
  SetChecked(courseOn_, form.courseOn);
  SetChecked(speedOn_, form.speedOn);
  SetChecked(counterOn_, form.counterOn);
  zeroSpeed_->setText(Qs(form.zeroSpeedText));
  speed_->setText(Qs(form.speedText));
  course_->setText(Qs(form.courseText));
  counter_->setText(Qs(form.counterText));
  distance_->setText(Qs(form.distanceText));
  maxPeriod_->setText(Qs(form.maxPeriodText));
  SetChecked(minPeriodOn_, form.minPeriodOn);
  minPeriod_->setText(Qs(form.minPeriodText));
  // SetChecked blocks the toggled signal, so none of the handlers that enable the edits has run.
  // Without this call the edits would keep the state of the record shown before.
  ApplyEnablingRules();
  return true;
}

// Takes the controls as they are, disabled ones included. A condition that is switched off
// therefore hands over both its cleared flag and its text.
LoggingPageForm LoggingPage::ReadForm() const {
  LoggingPageForm form;
  form.speedOn = speedOn_->isChecked();
  form.courseOn = courseOn_->isChecked();
  form.distanceOn = distanceOn_->isChecked();
  form.maxPeriodOn = maxPeriodOn_->isChecked();
  form.minPeriodOn = minPeriodOn_->isChecked();
  form.speedText = Utf8(speed_->text());
  form.courseText = Utf8(course_->text());
  form.distanceText = Utf8(distance_->text());
  form.maxPeriodText = Utf8(maxPeriod_->text());
  form.minPeriodText = Utf8(minPeriod_->text());
  form.zeroSpeedText = Utf8(zeroSpeed_->text());
  for (size_t i = 0; i < 3; ++i) {
    form.anOn[i] = anOn_[i]->isChecked();
    form.anKind[i] = anKind_[i]->currentIndex();
    form.anValueText[i] = Utf8(anValue_[i]->text());
  }
  form.counterOn = counterOn_->isChecked();
  form.counterText = Utf8(counter_->text());
  form.edges = edges_->Edges();
  return form;
}

// Returns true whatever the edits hold, so this page neither adds its bit in StoreAllPages nor
// stops StorePagesUntilFailure.
bool LoggingPage::StoreConfig(DeviceConfig& config) {
  StoreLoggingPage(ReadForm(), &config);
  return true;
}

// ConnectInputRelays calls this and SetIn5Locked when the user changes something on the inputs
// page; for a loaded record LoadConfig sets both itself.
void LoggingPage::SetInputMode(int input, int mode) { edges_->SetInputMode(input, mode); }

void LoggingPage::SetIn5Locked(bool locked) { edges_->SetIn5Locked(locked); }

}  // namespace orvanta::gui
