#include "diagnostics/diagnostics_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagnostics/service_requests.h"
#include "diagnostics/state_drawings.h"
#include "diagnostics/value_label.h"
#include "widgets/buddy_label.h"
#include "widgets/filtered_edit.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

namespace {
QLabel* Caption(const QString& text) { return new QLabel(text); }

// The width is fixed to the text in the button's own font plus 16 pixels, so the button cannot be
// stretched by its grid column. The object name is the handle by which the button can be found
// from outside.
QPushButton* ZeroButton(const QString& name) {
  auto* button = new QPushButton(QStringLiteral(">0<"));
  button->setObjectName(name);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">0<")) + 16);
  return button;
}

// Appends one row: caption in column 0, value in column 1 and an optional extra widget in column
// 2. An empty QGridLayout already reports one row, so the first call lands in row 1 and row 0
// stays free; InputsGroup uses that row for its icons.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* value, QWidget* extra = nullptr) {
  const int row = grid->rowCount();
  // Only a ValueLabel takes the caption. For any other widget, such as the container holding the
  // mode and freshness texts, the cast gives null and the builder must set the captions itself.
  if (auto* text = qobject_cast<ValueLabel*>(value)) text->SetCaption(caption);
  // A reset button beside a value says which value it resets.
  if (auto* button = qobject_cast<QPushButton*>(extra)) {
    // The colon is dropped from a copy, since the caption itself is still shown with it: "Счетчик
    // IN1:" gives "Обнулить: Счетчик IN1".
    QString what = caption;
    if (what.endsWith(QLatin1Char(':'))) what.chop(1);
    // A free function has no tr of its own, so the panel's is named explicitly; this also keeps
    // the text in the panel's translation context. All these buttons show the same ">0<", so the
    // accessible name is what tells them apart.
    button->setAccessibleName(DiagnosticsPanel::tr("Обнулить: %1").arg(what));
    button->setToolTip(button->accessibleName());
  }
  grid->addWidget(Caption(caption), row, 0);
  grid->addWidget(value, row, 1);
  if (extra) grid->addWidget(extra, row, 2, Qt::AlignLeft);
}

// Installing the layout makes the group the parent of the widgets already added to it. The
// builders can therefore create them without a parent, and they are deleted together with the
// group.
QGroupBox* Group(const QString& title, QLayout* layout) {
  auto* group = new QGroupBox(title);
  group->setLayout(layout);
  return group;
}

// Captions of the statistics texts, in the order of the reset buttons.
constexpr const char* kStatsCaptions[7] = {
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Время работы:"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Включений/сбросов:"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Установок SIM-карты:"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Входящих SMS (команд):"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Исходящих SMS:"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "GPRS вх./исх. (КБ):"),
    QT_TRANSLATE_NOOP("orvanta::gui::DiagnosticsPanel", "Ошибок авторизации:"),
};
}  // namespace

// The order of the calls is the order on the screen, top to bottom within a column. The stretch at
// the end of each column takes the spare height, so the groups stay at the top when the columns
// differ in length.
DiagnosticsPanel::DiagnosticsPanel(QWidget* parent) : QWidget(parent) {
  auto* left = new QVBoxLayout;
  left->addWidget(PowerGroup());
  left->addWidget(TimeGroup());
  left->addWidget(NavigationGroup());
  left->addWidget(PointersGroup());
  left->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(GpsGroup());
  middle->addWidget(GsmGroup());
  middle->addWidget(StatsGroup());
  middle->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(InputsGroup());
  right->addWidget(OutputsGroup());
  right->addWidget(AudioGroup());
  right->addWidget(TestGroup());
  right->addStretch();

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);

  // These calls need every group built, because the label pointers have no initial value in the
  // class. ShowInputConfig with the default configuration fills the analogue captions, which
  // InputsGroup leaves empty, and ShowNoLink then leaves the actions disabled until
  // SetActionsEnabled(true) is called.
  SetExtendedMode(false);
  ShowInputConfig(config_);
  ShowNoLink();
}

// `widest` is a sample of the longest expected text, not a value to show. Reserving its width plus
// 4 pixels keeps the columns from shifting as values change from one status to the next; a longer
// text can still widen the label. A new value format needs its sample adjusted here too.
ValueLabel* DiagnosticsPanel::Value(const char* name, const QString& widest) {
  auto* label = new ValueLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 4);
  return label;
}

QGroupBox* DiagnosticsPanel::PowerGroup() {
  auto* grid = new QGridLayout;
  external_ = Value("external", tr("00.00 В"));
  battery_ = Value("battery", tr("00.00 В"));
  charging_ = Value("charging", tr("нет"));
  gauge_ = new BatteryGaugeView;
  gauge_->setObjectName(QStringLiteral("batteryGauge"));
  AddRow(grid, tr("Внешнее:"), external_);
  AddRow(grid, tr("Аккумулятор:"), battery_, gauge_);
  AddRow(grid, tr("Заряд:"), charging_);
  batteryOff = new QPushButton(tr("Отключить аккумулятор"));
  batteryOff->setObjectName(QStringLiteral("batteryOff"));
  // With three rows added the count is 4, so the button gets a row of its own below them and spans
  // all three columns.
  grid->addWidget(batteryOff, grid->rowCount(), 0, 1, 3);
  return Group(tr("Питание"), grid);
}

QGroupBox* DiagnosticsPanel::TimeGroup() {
  auto* grid = new QGridLayout;
  timeSource_ = Value("timeSource", tr("внутренний таймер"));
  time_ = Value("time", QStringLiteral("00:00:00"));
  date_ = Value("date", QStringLiteral("00.00.0000"));
  AddRow(grid, tr("Источник:"), timeSource_);
  AddRow(grid, tr("Время (UTC):"), time_);
  AddRow(grid, tr("Дата:"), date_);
  return Group(tr("Время и дата"), grid);
}

QGroupBox* DiagnosticsPanel::NavigationGroup() {
  auto* grid = new QGridLayout;
  mode_ = Value("mode", QStringLiteral("3D"));
  freshness_ = Value("freshness", tr("свежие"));
  latitude_ = Value("latitude", tr("00.00000 СШ"));
  longitude_ = Value("longitude", tr("000.00000 ВД"));
  altitude_ = Value("altitude", tr("-0000 метров"));
  speed_ = Value("speed", tr("000.00 км/ч"));
  course_ = Value("course", tr("000 градусов"));
  // Two values share this row, so they sit in a container with a layout of its own. The margins
  // are zeroed to keep the texts in line with the rows below.
  auto* modeRow = new QWidget;
  auto* modeLayout = new QHBoxLayout(modeRow);
  modeLayout->setContentsMargins(0, 0, 0, 0);
  modeLayout->addWidget(mode_);
  modeLayout->addWidget(freshness_);
  modeLayout->addStretch();
  AddRow(grid, tr("Режим:"), modeRow);
  // AddRow sees only the container and cannot pass the caption on, so both labels get it here.
  mode_->SetCaption(tr("Режим:"));
  freshness_->SetCaption(tr("Режим:"));
  AddRow(grid, tr("Широта:"), latitude_);
  AddRow(grid, tr("Долгота:"), longitude_);
  AddRow(grid, tr("Высота:"), altitude_);
  AddRow(grid, tr("Скорость:"), speed_);
  AddRow(grid, tr("Курс:"), course_);
  return Group(tr("Навигация"), grid);
}

QGroupBox* DiagnosticsPanel::PointersGroup() {
  auto* grid = new QGridLayout;
  readPointer_ = Value("readPointer", QStringLiteral("00000"));
  writePointer_ = Value("writePointer", QStringLiteral("00000"));
  unreadCount_ = Value("unreadCount", QStringLiteral("00000 (100%)"));
  deleteReports = ZeroButton(QStringLiteral("deleteReports"));
  AddRow(grid, tr("Чтение:"), readPointer_);
  AddRow(grid, tr("Запись:"), writePointer_);
  AddRow(grid, tr("Кол-во отчетов:"), unreadCount_, deleteReports);
  viewReports = new QPushButton(tr("Посмотреть &отчеты"));
  viewReports->setObjectName(QStringLiteral("viewReports"));
  grid->addWidget(viewReports, grid->rowCount(), 0, 1, 3);
  return Group(tr("Указатели"), grid);
}

QGroupBox* DiagnosticsPanel::GpsGroup() {
  auto* grid = new QGridLayout;
  gpsPower_ = Value("gpsPower", tr("выключено"));
  gpsConfig_ = Value("gpsConfig", tr("Ошибка (3F)"));
  gpsCounters_ = Value("gpsCounters", QStringLiteral("255/255/127"));
  antenna_ = Value("antenna", tr("инициализируется"));
  AddRow(grid, tr("Питание:"), gpsPower_);
  AddRow(grid, tr("Конфигурация:"), gpsConfig_);
  AddRow(grid, tr("NMEA/UBX/Ошибки:"), gpsCounters_);
  AddRow(grid, tr("GPS антенна:"), antenna_);
  return Group(tr("Статус GPS приемника"), grid);
}

QGroupBox* DiagnosticsPanel::GsmGroup() {
  auto* grid = new QGridLayout;
  model_ = Value("model", QStringLiteral("Q2686 v644.03"));
  imei_ = Value("imei", QStringLiteral("000000000000000"));
  sim_ = Value("sim", tr("Невозможно ввести PIN код"));
  registration_ = Value("registration", tr("Не зарегистрирован"));
  tcpip_ = Value("tcpip", tr("Ошибка GPRS соединения"));
  signal_ = Value("signal", tr("не определено"));
  ber_ = Value("ber", tr("не определено"));
  AddRow(grid, tr("Модель:"), model_);
  AddRow(grid, QStringLiteral("IMEI:"), imei_);
  AddRow(grid, tr("Статус SIM карты:"), sim_);
  AddRow(grid, tr("Регистрация:"), registration_);
  AddRow(grid, QStringLiteral("TCP/IP GPRS:"), tcpip_);
  // The signal values have a nested group with its own grid, so their caption column is sized
  // independently of the terminal's. The group is then placed across all three columns of the
  // outer grid.
  auto* signalGrid = new QGridLayout;
  AddRow(signalGrid, tr("Уровень:"), signal_);
  AddRow(signalGrid, tr("Ошибка GSM (BER):"), ber_);
  grid->addWidget(Group(tr("Сигнал"), signalGrid), grid->rowCount(), 0, 1, 3);
  return Group(tr("Статус GSM терминала"), grid);
}

QGroupBox* DiagnosticsPanel::StatsGroup() {
  auto* grid = new QGridLayout;
  // The index ties together the caption, the value and the reset button. The same order is relied
  // on by the texts in ShowStats, by kStatsResetButtons in SetExtendedMode and by the index the
  // window passes on for a click, so a change to one must be made in all of them.
  for (int i = 0; i < 7; ++i) {
    // The temporary byte array lives until the end of the whole statement, and Value converts the
    // name to a QString before returning, so the raw pointer stays valid long enough.
    stats_[i] = Value(QStringLiteral("stats%1").arg(i).toLatin1().constData(), tr("00000ч.00м."));
    statsReset[i] = ZeroButton(QStringLiteral("statsReset%1").arg(i));
    AddRow(grid, tr(kStatsCaptions[i]), stats_[i], statsReset[i]);
  }
  return Group(tr("Статистика"), grid);
}

QGroupBox* DiagnosticsPanel::InputsGroup() {
  auto* grid = new QGridLayout;
  auto* icons = new QGridLayout;
  for (int k = 0; k < 5; ++k) {
    auto* name = new QLabel(QStringLiteral("IN%1").arg(k + 1));
    name->setAlignment(Qt::AlignHCenter);
    icons->addWidget(name, 0, k, Qt::AlignHCenter);
    inputIcons_[k] = new InputIndicator;
    inputIcons_[k]->setObjectName(QStringLiteral("inputIcon%1").arg(k + 1));
    icons->addWidget(inputIcons_[k], 1, k, Qt::AlignHCenter);
  }
  // The icons have a grid of their own so that their five columns do not disturb the three of the
  // group. Row 0 is free for them because AddRow starts at row 1.
  grid->addLayout(icons, 0, 0, 1, 3);

  counter1_ = Value("counter1", QStringLiteral("16777215"));
  resetCounter = ZeroButton(QStringLiteral("resetCounter"));
  AddRow(grid, tr("Счетчик IN1:"), counter1_, resetCounter);

  // These rows are laid out by hand instead of through AddRow because their captions depend on the
  // input configuration: the caption labels must be kept so that ShowInputConfig can rewrite them.
  for (int k = 0; k < 3; ++k) {
    const int row = grid->rowCount();
    analogueLabels_[k] = new QLabel;
    analogueLabels_[k]->setObjectName(QStringLiteral("analogueLabel%1").arg(k + 1));
    analogue_[k] = Value(QStringLiteral("analogue%1").arg(k + 1).toLatin1().constData(), tr("255 (2.52 В)"));
    levels_[k] = new LevelBarView;
    levels_[k]->setObjectName(QStringLiteral("level%1").arg(k + 1));
    grid->addWidget(analogueLabels_[k], row, 0);
    grid->addWidget(analogue_[k], row, 1);
    grid->addWidget(levels_[k], row, 2, Qt::AlignLeft | Qt::AlignVCenter);
  }

  motion_ = new IndicatorCircle;
  motion_->setObjectName(QStringLiteral("motion"));
  ignition_ = new IndicatorCircle;
  ignition_->setObjectName(QStringLiteral("ignition"));
  hangUp_ = new IndicatorCircle;
  hangUp_->setObjectName(QStringLiteral("hangUp"));
  const std::pair<QString, IndicatorCircle*> indicators[] = {{tr("Датчик движения:"), motion_},
                                                             {tr("IGN (\"зажигание\"):"), ignition_},
                                                             {tr("Hang Up (голосовой вызов):"), hangUp_}};
  // An indicator has no value text, so the caption spans the first two columns and the circle goes
  // to the third, in line with the level bars.
  for (const auto& [caption, circle] : indicators) {
    const int row = grid->rowCount();
    grid->addWidget(Caption(caption), row, 0, 1, 2);
    grid->addWidget(circle, row, 2, Qt::AlignLeft);
  }
  return Group(tr("Входы"), grid);
}

QGroupBox* DiagnosticsPanel::OutputsGroup() {
  auto* grid = new QGridLayout;
  for (int k = 0; k < 5; ++k) {
    outputs[k] = new QCheckBox;
    outputs[k]->setObjectName(QStringLiteral("out%1").arg(k + 1));
    // The checkbox carries no text of its own; the name stands in a separate label in the row
    // below. The accessible name is therefore copied from that label.
    auto* label = new ToggleLabel(QStringLiteral("OUT%1").arg(k + 1), outputs[k]);
    outputs[k]->setAccessibleName(label->text());
    label->setObjectName(QStringLiteral("outLabel%1").arg(k + 1));
    grid->addWidget(outputs[k], 0, k, Qt::AlignHCenter);
    grid->addWidget(label, 1, k, Qt::AlignHCenter);
  }
  return Group(tr("Выходы"), grid);
}

QGroupBox* DiagnosticsPanel::AudioGroup() {
  auto* grid = new QGridLayout;
  phone = new FilteredEdit;
  phone->setObjectName(QStringLiteral("phone"));
  phone->SetAllowedCharacters(QStringLiteral("0123456789+"));
  phone->setAccessibleName(tr("Номер для проверочного вызова"));
  call = new QPushButton(tr("Позвонить"));
  call->setObjectName(QStringLiteral("call"));
  melody = new QComboBox;
  melody->setObjectName(QStringLiteral("melody"));
  for (int i = 1; i <= 9; ++i) melody->addItem(QString::number(i));
  melody->setAccessibleName(tr("Номер мелодии"));
  play = new QPushButton(tr("Воспроизвести"));
  play->setObjectName(QStringLiteral("play"));
  // The melody list's label, as on the voice page: "№ 3".
  grid->addWidget(phone, 0, 0, 1, 2);
  grid->addWidget(call, 0, 2);
  grid->addWidget(BuddyLabel(tr("№"), melody), 1, 0);
  grid->addWidget(melody, 1, 1);
  grid->addWidget(play, 1, 2);
  return Group(tr("Проверка аудио"), grid);
}

QGroupBox* DiagnosticsPanel::TestGroup() {
  auto* grid = new QGridLayout;
  flash_ = Value("flash", QStringLiteral("M25PE80"));
  fram_ = Value("fram", QStringLiteral("ERR"));
  AddRow(grid, QStringLiteral("FLASH:"), flash_);
  AddRow(grid, QStringLiteral("FRAM:"), fram_);
  return Group(tr("Общий тест"), grid);
}

// The configuration is kept because SetActionsEnabled needs it later for OUT5. AnalogueLabel
// counts channels from 1, the arrays from 0. Each value label also receives the new text as its
// caption, so the two cannot disagree after a change of configuration.
void DiagnosticsPanel::ShowInputConfig(const diagnostics::InputConfig& config) {
  config_ = config;
  for (int k = 0; k < 3; ++k) {
    analogueLabels_[k]->setText(CoreText(diagnostics::AnalogueLabel(config, k + 1)));
    analogue_[k]->SetCaption(analogueLabels_[k]->text());
  }
  SetActionsEnabled(actionsEnabled_);  // OUT5 follows ДУЖ1
}

// Copies an already formatted view into the widgets; nothing is computed here. The output
// checkboxes are not touched, as they are set only through SetOutputs.
void DiagnosticsPanel::ShowStatus(const diagnostics::StatusView& v) {
  external_->SetValue(v.external);
  battery_->SetValue(v.battery);
  charging_->SetValue(v.charging);
  gauge_->SetSegments(v.gauge);
  timeSource_->SetValue(v.timeSource);
  time_->SetValue(v.time);
  date_->SetValue(v.date);
  mode_->SetValue(v.mode);
  freshness_->SetValue(v.freshness);
  latitude_->SetValue(v.latitude);
  longitude_->SetValue(v.longitude);
  altitude_->SetValue(v.altitude);
  speed_->SetValue(v.speed);
  course_->SetValue(v.course);
  counter1_->SetValue(v.counter1);
  readPointer_->SetValue(v.readPointer);
  writePointer_->SetValue(v.writePointer);
  unreadCount_->SetValue(v.unreadCount);
  gpsPower_->SetValue(v.gpsPower);
  gpsConfig_->SetValue(v.gpsConfig);
  gpsCounters_->SetValue(v.gpsCounters);
  antenna_->SetValue(v.antenna);
  model_->SetValue(v.model);
  imei_->SetValue(v.imei);
  signal_->SetValue(v.signal);
  ber_->SetValue(v.ber);
  sim_->SetValue(v.sim);
  registration_->SetValue(v.registration);
  tcpip_->SetValue(v.tcpip);
  for (int k = 0; k < 5; ++k) inputIcons_[k]->SetIcon(v.inputs[k]);
  for (int k = 0; k < 3; ++k) {
    analogue_[k]->SetValue(v.analogue[k]);
    levels_[k]->SetLevel(v.levels[k]);
  }
  motion_->SetState(v.motion);
  ignition_->SetState(v.ignition);
  hangUp_->SetState(v.hangUp);
  // The flash text is optional: a view without one leaves the text shown before in place.
  if (v.flash) flash_->SetValue(*v.flash);
  fram_->SetValue(v.fram);
}

void DiagnosticsPanel::ShowStats(const diagnostics::StatsView& v) {
  // Pointers avoid copying the strings; they are used only while `v` is alive. The order must
  // match kStatsCaptions, otherwise values appear under the wrong captions.
  const std::string* texts[7] = {&v.operatingTime, &v.powerUps, &v.simChanges, &v.smsIn,
                                 &v.smsOut,        &v.gprs,     &v.authErrors};
  for (int i = 0; i < 7; ++i) stats_[i]->SetValue(*texts[i]);
}

// Goes through the same methods as real data, so a value added to ShowStatus or ShowStats is
// covered here as well. The check marks of the outputs keep their state; the boxes are only
// disabled.
void DiagnosticsPanel::ShowNoLink() {
  ShowStatus(diagnostics::NoLinkView());
  ShowStats(diagnostics::StatsView{});
  SetActionsEnabled(false);
}

// The flag is remembered so that ShowInputConfig can apply it again when the configuration
// changes.
void DiagnosticsPanel::SetActionsEnabled(bool enabled) {
  actionsEnabled_ = enabled;
  for (int k = 0; k < 4; ++k) outputs[k]->setEnabled(enabled);
  // OUT5 is available only while the first analogue input is not configured as a fuel sensor. With
  // `enabled` true and fuelSensor[0] set, OUT1 to OUT4 can be used and OUT5 stays disabled.
  outputs[4]->setEnabled(enabled && !config_.fuelSensor[0]);
  for (QPushButton* b : statsReset) b->setEnabled(enabled);
  // The controls have different types, so the list type is spelled out to convert them all to
  // QWidget pointers.
  for (QWidget* w : std::initializer_list<QWidget*>{batteryOff, deleteReports, viewReports, resetCounter, phone,
                                                    call, melody, play})
    w->setEnabled(enabled);
}

void DiagnosticsPanel::SetExtendedMode(bool on) {
  // kStatsResetButtons must have an entry for each of the seven buttons, in the same order. Only
  // the buttons are hidden; the statistics values beside them stay visible in both modes.
  for (size_t i = 0; i < statsReset.size(); ++i)
    statsReset[i]->setVisible(on || !diagnostics::kStatsResetButtons[i].extendedOnly);
}

void DiagnosticsPanel::SetOutputs(uint8_t bits) {
  // Bit k belongs to OUT(k+1) and bits above the fifth are ignored: 0x12 has bits 1 and 4 set, so
  // OUT2 and OUT5 are checked. A box whose state changes emits toggled, so the window's handler
  // also records the new state as the wanted output.
  for (int k = 0; k < 5; ++k) outputs[k]->setChecked((bits >> k) & 1);
}

}  // namespace orvanta::gui
