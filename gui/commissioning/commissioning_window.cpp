/*
 * Guides a technician through a run: Start gathers the settings into a new RunState and queues the
 * run job, whose events come back as the On... calls on this thread. record_ is the window's copy
 * of the run as last reported, and prompt_ the question open now. Answer passes a click to the
 * run's answer channel or, once the run is over, queues a repeat of the selected step. Which
 * buttons work follows from running_, prompt_, record_ and the selected step, so the handlers that
 * change these call UpdateButtons afterwards. Closing stops the channel, which ends the run.
 */
#include "commissioning/commissioning_window.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calibration/calibrate_ini.h"
#include "commissioning/commissioning_job.h"
#include "commissioning/history_panel.h"
#include "commissioning/step_table.h"
#include "commissioning/vehicle_panel.h"
#include "diagnostics/position_map.h"
#include "maps/map_setup.h"
#include "maps/web_mercator.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/named_button.h"

namespace orvanta::gui {

using namespace orvanta::commissioning;

namespace {

// Rounds up to whole seconds, so 0:00 appears only when nothing is left: 1 ms gives 0:01, and
// 61001 ms gives 62 seconds, shown as 1:02. Seconds are padded to two digits.
QString Remaining(int64_t ms) {
  const int64_t seconds = (ms + 999) / 1000;
  return CommissioningWindow::tr("Осталось %1:%2")
      .arg(seconds / 60)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

CommissioningWindow::CommissioningWindow(LinkService& link, const std::filesystem::path& dataDirectory, QWidget* parent)
    : ToolWindow(link, parent), dataDirectory_(dataDirectory) {
  setWindowTitle(tr("Проверка установки"));
  setObjectName(QStringLiteral("commissioningWindow"));
  // Build comes first: UpdateButtons goes through the widget pointers, which are null until then.
  Build();
  FillProfiles();
  UpdateButtons();
  resize(980, 700);
}

CommissioningWindow::~CommissioningWindow() = default;

void CommissioningWindow::Build() {
  profile_ = new QComboBox(this);
  profile_->setObjectName(QStringLiteral("profileCombo"));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("certificateLanguage"));
  language_->addItem(QStringLiteral("Русский"), int(text::Language::kRussian));
  language_->addItem(QStringLiteral("English"), int(text::Language::kEnglish));
  // The indexes follow the order of the two addItem calls above. Any user language other than
  // English starts with Russian.
  language_->setCurrentIndex(text::UserLanguage() == text::Language::kEnglish ? 1 : 0);
  auto* profileLabel = new QLabel(tr("Про&филь для сравнения:"), this);
  // The buddy makes the label's shortcut letter move the focus to the combo box.
  profileLabel->setBuddy(profile_);
  auto* languageLabel = new QLabel(tr("&Язык сертификата:"), this);
  languageLabel->setBuddy(language_);
  start_ = NamedButton(tr("&Старт"), "startButton", this);
  auto* top = new QHBoxLayout;
  top->addWidget(profileLabel);
  top->addWidget(profile_, 1);
  top->addWidget(languageLabel);
  top->addWidget(language_);
  top->addWidget(start_);

  instruction_ = new QLabel(tr("Подключите контроллер, заполните сведения о транспортном средстве и нажмите «Старт»."), this);
  instruction_->setObjectName(QStringLiteral("instruction"));
  instruction_->setWordWrap(true);
  QFont large = instruction_->font();
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setBold(true);
  instruction_->setFont(large);
  // Keeps room for two lines of the large type, so the widgets below do not jump when a one-line
  // instruction is followed by a two-line one.
  instruction_->setMinimumHeight(instruction_->fontMetrics().height() * 2 + 8);
  instruction_->setFocusPolicy(Qt::TabFocus);  // a screen reader reaches the instruction with Tab
  countdown_ = new QLabel(this);
  countdown_->setObjectName(QStringLiteral("countdown"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusLine"));
  status_->setWordWrap(true);

  reason_ = new QLineEdit(this);
  reason_->setObjectName(QStringLiteral("skipReason"));
  auto* reasonLabel = new QLabel(tr("При&чина пропуска:"), this);
  reasonLabel->setBuddy(reason_);
  yes_ = NamedButton(tr("&Да"), "yesButton", this);
  no_ = NamedButton(tr("&Нет"), "noButton", this);
  skip_ = NamedButton(tr("Пр&опустить"), "skipButton", this);
  repeat_ = NamedButton(tr("&Повторить"), "repeatButton", this);
  next_ = NamedButton(tr("Д&альше"), "nextButton", this);
  auto* answers = new QHBoxLayout;
  for (QPushButton* b : {yes_, no_, skip_}) answers->addWidget(b);
  answers->addWidget(reasonLabel);
  answers->addWidget(reason_, 1);
  answers->addWidget(repeat_);
  answers->addWidget(next_);
  connect(start_, &QPushButton::clicked, this, &CommissioningWindow::Start);
  // The five answer buttons differ only in the kind they pass; Answer checks whether that kind has
  // a meaning at the moment.
  connect(yes_, &QPushButton::clicked, this, [this] { Answer(AnswerKind::kYes); });
  connect(no_, &QPushButton::clicked, this, [this] { Answer(AnswerKind::kNo); });
  connect(skip_, &QPushButton::clicked, this, [this] { Answer(AnswerKind::kSkip); });
  connect(repeat_, &QPushButton::clicked, this, [this] { Answer(AnswerKind::kRepeat); });
  connect(next_, &QPushButton::clicked, this, [this] { Answer(AnswerKind::kNext); });

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("commissioningTabs"));
  steps_ = new StepTable(tabs_);
  vehicle_ = new VehiclePanel(tabs_);
  // The same file that Start names as the journal, so the history reads what the runs write.
  history_ = new HistoryPanel(dataDirectory_ / "production.sqlite", tabs_);
  tabs_->addTab(steps_, tr("Шаги"));
  tabs_->addTab(vehicle_, tr("Транспортное средство"));
  tabs_->addTab(history_, tr("История"));
  map_ = new PositionMap(tabs_);
  tabs_->addTab(map_, tr("Карта"));
  connect(vehicle_, &VehiclePanel::changed, this, [this] {
    vehicleChanged_ = true;
    UpdateButtons();
  });
  connect(history_, &HistoryPanel::certificateRequested, this, &CommissioningWindow::SaveKeptCertificate);
  // After a run, "Повторить" depends on a step being selected, so each change of the current cell
  // has to be looked at.
  connect(steps_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });

  certificate_ = NamedButton(tr("Сохранить с&ертификат..."), "certificateButton", this);
  auto* close = NamedButton(tr("Закрыть"), "closeButton", this);
  connect(certificate_, &QPushButton::clicked, this, &CommissioningWindow::ChooseCertificatePath);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(certificate_);
  bottom->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(instruction_);
  layout->addWidget(countdown_);
  layout->addLayout(answers);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
}

QString CommissioningWindow::Instruction() const { return instruction_->text(); }

// Sets every button from the present state and not from the event that led here, so it may be
// called at any time, also twice. After a failed step, for example, "Повторить" and "Дальше" are
// enabled, and "Да", "Нет" and "Пропустить" are not.
void CommissioningWindow::UpdateButtons() {
  // With no prompt the kind is only a filler: `open` is false then, and the answer buttons stay
  // off whatever it says.
  const PromptKind kind = prompt_ ? prompt_->kind : PromptKind::kWait;
  const bool open = running_ && prompt_.has_value();
  start_->setEnabled(!running_);
  profile_->setEnabled(!running_);
  // "Да" also confirms the vehicle form; "Нет" has no meaning there.
  yes_->setEnabled(open && (kind == PromptKind::kYesNo || kind == PromptKind::kVehicle));
  no_->setEnabled(open && kind == PromptKind::kYesNo);
  // Open to every prompt but the one after a failure, so a step that is merely waiting can be
  // skipped too.
  skip_->setEnabled(open && kind != PromptKind::kAfterFailure);
  next_->setEnabled(open && kind == PromptKind::kAfterFailure);
  // During a run: repeat the failed step; afterwards: the selected one.
  repeat_->setEnabled(open ? kind == PromptKind::kAfterFailure
                           : !running_ && !record_.steps.empty() && steps_->Selected().has_value() && !JobsRunning());
  // Needs a finished run with at least one step; while a step is being repeated running_ is set
  // and the button is off.
  certificate_->setEnabled(!running_ && !record_.steps.empty());
}

void CommissioningWindow::Start() {
  if (running_) return;
  QString problem;
  // A missing profile is not an error in itself: only a problem text stops the start, otherwise
  // the run goes on without a comparison.
  const std::optional<FleetProfileRef> profile = ChosenProfile(&problem);
  if (!problem.isEmpty()) {
    ShowMessage(this, MessageIcon::kWarning, problem);
    return;
  }
  RunSettings settings;
  settings.limits = limits_;
  settings.profile = profile;
  settings.calibrationFile = dataDirectory_ / kCalibrationFileName;
  settings.journal = dataDirectory_ / "production.sqlite";
  settings.vehicle = vehicle_->Form();
  settings.interactive = true;
  settings.confirmVehicle = true;
  // Each start gets a state of its own, so the answers and stop of an earlier run cannot reach the
  // new one. A job still holding the old state keeps it alive through its shared pointer.
  state_ = std::make_shared<RunState>(std::move(settings));
  record_ = {};
  prompt_.reset();
  steps_->setRowCount(0);
  status_->clear();
  instruction_->setText(tr("Ожидание ответа контроллера..."));
  tabs_->setCurrentWidget(steps_);
  // The events are handled on this thread, so none is seen before running_ is set below. The
  // callback updates the buttons once more because OnEnded may come while the job still counts as
  // running, which keeps "Повторить" off.
  if (RunOnLine(MakeRunJob(state_), [this](int) { UpdateButtons(); }) == 0) return;
  running_ = true;
  UpdateButtons();
}

void CommissioningWindow::Answer(AnswerKind kind) {
  if (!running_ && kind == AnswerKind::kRepeat) {
    // The run has ended: the selected step once more, as its own job.
    const std::optional<StepId> step = steps_->Selected();
    // The selection may be gone or another job under way, so the conditions of the button are
    // tested again here.
    if (!step || !state_ || JobsRunning()) return;
    running_ = true;
    // The end of the job clears running_, so the window does not stay busy when the job returns 0
    // without having sent an event.
    RunOnLine(MakeRepeatJob(state_, *step), [this](int) {
      running_ = false;
      UpdateButtons();
    });
    UpdateButtons();
    return;
  }
  if (!prompt_ || !state_) return;
  // The answer carries the id of the prompt it was given to, copied before prompt_ is reset below.
  commissioning::Answer answer{prompt_->id, kind, {}, {}};
  if (kind == AnswerKind::kSkip) {
    answer.reason = reason_->text().trimmed().toStdString();
    // A skip always goes out with a reason: a field left empty or holding only spaces gives the
    // fixed text.
    if (answer.reason.empty()) answer.reason = tr("без причины").toStdString();
  }
  // The form is checked only when it is confirmed. On a problem the method returns before Give, so
  // the prompt stays open and "Да" can be pressed again after the correction; skipping the prompt
  // needs no valid form.
  if (prompt_->kind == PromptKind::kVehicle && kind == AnswerKind::kYes) {
    const QString problem = vehicle_->Problem();
    if (!problem.isEmpty()) {
      tabs_->setCurrentWidget(vehicle_);
      ShowMessage(this, MessageIcon::kWarning, problem);
      return;
    }
    // The form is read again here, since it may have been edited after Start took its copy.
    answer.vehicle = vehicle_->Form();
    vehicleChanged_ = false;
  }
  state_->answers->Give(answer);
  // With the prompt gone a second click is ignored until OnAsked brings the next question.
  prompt_.reset();
  reason_->clear();
  UpdateButtons();
}

// Must come before the step events: they update the entries of record_ by looking up the step, and
// find nothing in an empty record. Without an IMEI the history stays as it was.
void CommissioningWindow::OnPlanned(const RunRecord& run) {
  record_ = run;
  steps_->Show(run);
  if (!run.controller.imei.empty()) history_->ShowRunsOf(QString::fromStdString(run.controller.imei));
  UpdateButtons();
}

void CommissioningWindow::OnStepStarted(const StepOutcome& step) {
  if (StepOutcome* kept = record_.Find(step.step)) *kept = step;
  steps_->ShowStep(step, true);
  // A prompt left from before belongs to an earlier step and must not be answered any more.
  prompt_.reset();
  countdown_->clear();
  instruction_->setText(tr("Проверяется: %1").arg(QString::fromStdString(StepNameShown(step.step))));
  UpdateButtons();
}

void CommissioningWindow::SetMap(const MapSetup& setup) { map_->SetMap(setup); }

void CommissioningWindow::OnLive(const LiveState& live) {
  steps_->ShowLive(live);
  const ControllerStatus& s = live.status;
  // A fix that is invalid or has coordinates the map cannot place is passed over, and the map
  // keeps the last good position. Whether the fix is fresh is handed on with it.
  if (s.navValid && maps::IsPlaceablePosition(s.latitude, s.longitude))
    map_->SetPosition(maps::LatLon{s.latitude, s.longitude}, s.navFresh);
  // A negative time means there is no limit and empties the label; 0 still shows 0:00.
  countdown_->setText(live.remainingMs >= 0 ? Remaining(live.remainingMs) : QString());
}

void CommissioningWindow::OnAsked(const Prompt& prompt) {
  prompt_ = prompt;
  QString text = QString::fromStdString(prompt.text.Shown());
  if (prompt.kind == PromptKind::kAfterFailure) {
    // The reason for the failure is taken from the window's own record, as the last step event
    // left it; a step not found there gives an empty reason. Both texts go in with one arg call,
    // so a percent sign with a digit inside the reason is not replaced.
    const StepOutcome* step = record_.Find(prompt.step);
    text = tr("Шаг «%1» не пройден: %2. Устраните причину и нажмите «Повторить» или «Дальше».")
               .arg(QString::fromStdString(StepNameShown(prompt.step)),
                    step ? QString::fromStdString(step->detail.Shown()) : QString());
  }
  // Brings the form to the front, since "Да" is about to confirm what it holds.
  if (prompt.kind == PromptKind::kVehicle) tabs_->setCurrentWidget(vehicle_);
  instruction_->setText(text);
  instruction_->setAccessibleName(text);
  UpdateButtons();
}

// Stores the outcome in record_ before anything else, as the text OnAsked shows after a failure is
// read from there. Any prompt of the step is closed with it.
void CommissioningWindow::OnStepEnded(const StepOutcome& step) {
  if (StepOutcome* kept = record_.Find(step.step)) *kept = step;
  steps_->ShowStep(step, false);
  countdown_->clear();
  prompt_.reset();
  UpdateButtons();
}

// Touches only the status line: a lost link does not end the run, so running_ and the open prompt
// stay as they are.
void CommissioningWindow::OnLink(bool up) {
  status_->setText(up ? tr("Связь с контроллером восстановлена.")
                      : tr("Нет связи с контроллером: проверка продолжится, когда он ответит."));
}

void CommissioningWindow::OnJournal(const std::string& reason, bool written) {
  status_->setText(written ? tr("Журнал снова доступен: результаты записаны.")
                           : tr("Журнал недоступен (%1): результаты сохранятся в сертификате, запись будет повторена.")
                                 .arg(QString::fromStdString(reason)));
}

// Takes the final record whole, replacing what the single step events had put together.
void CommissioningWindow::OnEnded(const RunRecord& run) {
  record_ = run;
  steps_->Show(run);
  prompt_.reset();
  running_ = false;
  countdown_->clear();
  // A run without steps never got a plan, so there is no outcome to word and the vehicle form
  // keeps what was typed.
  if (run.steps.empty()) {
    instruction_->setText(tr("Проверка остановлена: контроллер не ответил."));
  } else {
    // Failure is tested first: a run that has a failed step and was also cut short is reported as
    // failed, not as unfinished.
    instruction_->setText(!run.NoneFailed() ? tr("Проверка завершена: есть непройденные шаги.")
                          : run.Complete()  ? tr("Проверка завершена: все шаги пройдены.")
                                            : tr("Проверка не завершена."));
    vehicle_->SetForm(run.vehicle);
    // Cleared after SetForm, so a change signal raised by filling in the form does not count as an
    // edit by the technician.
    vehicleChanged_ = false;
  }
  UpdateButtons();
  // Sent last, so that receivers find Running() false and Record() final.
  emit runEnded();
}

// state_ is null if no run was ever started. Stopping does not wait for the job, which holds the
// state by its own shared pointer.
void CommissioningWindow::Closing() {
  // The run ends at its next wait; an output it switched is put back first.
  if (state_) state_->answers->Stop();
}

}  // namespace orvanta::gui
