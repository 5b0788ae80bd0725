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
#include "widgets/auto_edit.h"

namespace orvanta::gui {

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* Caption(const char* text) { return new QLabel(U(text)); }

QPushButton* ZeroButton(const QString& name) {
  auto* button = new QPushButton(QStringLiteral(">0<"));
  button->setObjectName(name);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">0<")) + 16);
  return button;
}

void AddRow(QGridLayout* grid, const char* caption, QWidget* value, QWidget* extra = nullptr) {
  const int row = grid->rowCount();
  grid->addWidget(Caption(caption), row, 0);
  grid->addWidget(value, row, 1);
  if (extra) grid->addWidget(extra, row, 2, Qt::AlignLeft);
}

QGroupBox* Group(const char* title, QLayout* layout) {
  auto* group = new QGroupBox(U(title));
  group->setLayout(layout);
  return group;
}

// Captions of the statistics texts, in the order of the reset buttons.
constexpr const char* kStatsCaptions[7] = {
    "Время работы:", "Включений/сбросов:", "Установок SIM-карты:", "Входящих SMS (команд):",
    "Исходящих SMS:", "GPRS вх./исх. (КБ):", "Ошибок авторизации:",
};
}  // namespace

CDiagnosticsPanel::CDiagnosticsPanel(QWidget* parent) : QWidget(parent) {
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

  SetExtendedMode(false);
  ShowInputConfig(config_);
  ShowNoLink();
}

CValueLabel* CDiagnosticsPanel::Value(const char* name, const char* widest) {
  auto* label = new CValueLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(U(widest)) + 4);
  return label;
}

QGroupBox* CDiagnosticsPanel::PowerGroup() {
  auto* grid = new QGridLayout;
  external_ = Value("external", "00.00 В");
  battery_ = Value("battery", "00.00 В");
  charging_ = Value("charging", "нет");
  gauge_ = new CBatteryGauge;
  gauge_->setObjectName(QStringLiteral("batteryGauge"));
  AddRow(grid, "Внешнее:", external_);
  AddRow(grid, "Аккумулятор:", battery_, gauge_);
  AddRow(grid, "Заряд:", charging_);
  batteryOff = new QPushButton(U("Отключить аккумулятор"));
  batteryOff->setObjectName(QStringLiteral("batteryOff"));
  grid->addWidget(batteryOff, grid->rowCount(), 0, 1, 3);
  return Group("Питание", grid);
}

QGroupBox* CDiagnosticsPanel::TimeGroup() {
  auto* grid = new QGridLayout;
  timeSource_ = Value("timeSource", "внутренний таймер");
  time_ = Value("time", "00:00:00");
  date_ = Value("date", "00.00.0000");
  AddRow(grid, "Источник:", timeSource_);
  AddRow(grid, "Время (UTC):", time_);
  AddRow(grid, "Дата:", date_);
  return Group("Время и дата", grid);
}

QGroupBox* CDiagnosticsPanel::NavigationGroup() {
  auto* grid = new QGridLayout;
  mode_ = Value("mode", "3D");
  freshness_ = Value("freshness", "свежие");
  latitude_ = Value("latitude", "00.00000 СШ");
  longitude_ = Value("longitude", "000.00000 ВД");
  altitude_ = Value("altitude", "-0000 метров");
  speed_ = Value("speed", "000.00 км/ч");
  course_ = Value("course", "000 градусов");
  auto* modeRow = new QWidget;
  auto* modeLayout = new QHBoxLayout(modeRow);
  modeLayout->setContentsMargins(0, 0, 0, 0);
  modeLayout->addWidget(mode_);
  modeLayout->addWidget(freshness_);
  modeLayout->addStretch();
  AddRow(grid, "Режим:", modeRow);
  AddRow(grid, "Широта:", latitude_);
  AddRow(grid, "Долгота:", longitude_);
  AddRow(grid, "Высота:", altitude_);
  AddRow(grid, "Скорость:", speed_);
  AddRow(grid, "Курс:", course_);
  return Group("Навигация", grid);
}

QGroupBox* CDiagnosticsPanel::PointersGroup() {
  auto* grid = new QGridLayout;
  readPointer_ = Value("readPointer", "00000");
  writePointer_ = Value("writePointer", "00000");
  unreadCount_ = Value("unreadCount", "00000 (100%)");
  deleteReports = ZeroButton(QStringLiteral("deleteReports"));
  AddRow(grid, "Чтение:", readPointer_);
  AddRow(grid, "Запись:", writePointer_);
  AddRow(grid, "Кол-во отчетов:", unreadCount_, deleteReports);
  viewReports = new QPushButton(U("Посмотреть отчеты"));
  viewReports->setObjectName(QStringLiteral("viewReports"));
  grid->addWidget(viewReports, grid->rowCount(), 0, 1, 3);
  return Group("Указатели", grid);
}

QGroupBox* CDiagnosticsPanel::GpsGroup() {
  auto* grid = new QGridLayout;
  gpsPower_ = Value("gpsPower", "выключено");
  gpsConfig_ = Value("gpsConfig", "Ошибка (3F)");
  gpsCounters_ = Value("gpsCounters", "255/255/127");
  antenna_ = Value("antenna", "инициализируется");
  AddRow(grid, "Питание:", gpsPower_);
  AddRow(grid, "Конфигурация:", gpsConfig_);
  AddRow(grid, "NMEA/UBX/Ошибки:", gpsCounters_);
  AddRow(grid, "GPS антенна:", antenna_);
  return Group("Статус GPS приемника", grid);
}

QGroupBox* CDiagnosticsPanel::GsmGroup() {
  auto* grid = new QGridLayout;
  model_ = Value("model", "Q2686 v644.03");
  imei_ = Value("imei", "000000000000000");
  sim_ = Value("sim", "Невозможно ввести PIN код");
  registration_ = Value("registration", "Не зарегистрирован");
  tcpip_ = Value("tcpip", "Ошибка GPRS соединения");
  signal_ = Value("signal", "не определено");
  ber_ = Value("ber", "не определено");
  AddRow(grid, "Модель:", model_);
  AddRow(grid, "IMEI:", imei_);
  AddRow(grid, "Статус SIM карты:", sim_);
  AddRow(grid, "Регистрация:", registration_);
  AddRow(grid, "TCP/IP GPRS:", tcpip_);
  auto* signalGrid = new QGridLayout;
  AddRow(signalGrid, "Уровень:", signal_);
  AddRow(signalGrid, "Ошибка GSM (BER):", ber_);
  grid->addWidget(Group("Сигнал", signalGrid), grid->rowCount(), 0, 1, 3);
  return Group("Статус GSM терминала", grid);
}

QGroupBox* CDiagnosticsPanel::StatsGroup() {
  auto* grid = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    stats_[i] = Value(QStringLiteral("stats%1").arg(i).toLatin1().constData(), "00000ч.00м.");
    statsReset[i] = ZeroButton(QStringLiteral("statsReset%1").arg(i));
    AddRow(grid, kStatsCaptions[i], stats_[i], statsReset[i]);
  }
  return Group("Статистика", grid);
}

QGroupBox* CDiagnosticsPanel::InputsGroup() {
  auto* grid = new QGridLayout;
  auto* icons = new QGridLayout;
  for (int k = 0; k < 5; ++k) {
    auto* name = new QLabel(QStringLiteral("IN%1").arg(k + 1));
    name->setAlignment(Qt::AlignHCenter);
    icons->addWidget(name, 0, k, Qt::AlignHCenter);
    inputIcons_[k] = new CInputIcon;
    inputIcons_[k]->setObjectName(QStringLiteral("inputIcon%1").arg(k + 1));
    icons->addWidget(inputIcons_[k], 1, k, Qt::AlignHCenter);
  }
  grid->addLayout(icons, 0, 0, 1, 3);

  counter1_ = Value("counter1", "16777215");
  resetCounter = ZeroButton(QStringLiteral("resetCounter"));
  AddRow(grid, "Счетчик IN1:", counter1_, resetCounter);

  for (int k = 0; k < 3; ++k) {
    const int row = grid->rowCount();
    analogueLabels_[k] = new QLabel;
    analogueLabels_[k]->setObjectName(QStringLiteral("analogueLabel%1").arg(k + 1));
    analogue_[k] = Value(QStringLiteral("analogue%1").arg(k + 1).toLatin1().constData(), "255 (2.52 В)");
    levels_[k] = new CLevelBar;
    levels_[k]->setObjectName(QStringLiteral("level%1").arg(k + 1));
    grid->addWidget(analogueLabels_[k], row, 0);
    grid->addWidget(analogue_[k], row, 1);
    grid->addWidget(levels_[k], row, 2, Qt::AlignLeft | Qt::AlignVCenter);
  }

  motion_ = new CIndicatorCircle;
  motion_->setObjectName(QStringLiteral("motion"));
  ignition_ = new CIndicatorCircle;
  ignition_->setObjectName(QStringLiteral("ignition"));
  hangUp_ = new CIndicatorCircle;
  hangUp_->setObjectName(QStringLiteral("hangUp"));
  const std::pair<const char*, CIndicatorCircle*> indicators[] = {
      {"Датчик движения:", motion_}, {"IGN (\"зажигание\"):", ignition_}, {"Hang Up (голосовой вызов):", hangUp_}};
  for (const auto& [caption, circle] : indicators) {
    const int row = grid->rowCount();
    grid->addWidget(Caption(caption), row, 0, 1, 2);
    grid->addWidget(circle, row, 2, Qt::AlignLeft);
  }
  return Group("Входы", grid);
}

QGroupBox* CDiagnosticsPanel::OutputsGroup() {
  auto* grid = new QGridLayout;
  for (int k = 0; k < 5; ++k) {
    outputs[k] = new QCheckBox;
    outputs[k]->setObjectName(QStringLiteral("out%1").arg(k + 1));
    auto* label = new CToggleLabel(QStringLiteral("OUT%1").arg(k + 1), outputs[k]);
    label->setObjectName(QStringLiteral("outLabel%1").arg(k + 1));
    grid->addWidget(outputs[k], 0, k, Qt::AlignHCenter);
    grid->addWidget(label, 1, k, Qt::AlignHCenter);
  }
  return Group("Выходы", grid);
}

QGroupBox* CDiagnosticsPanel::AudioGroup() {
  auto* grid = new QGridLayout;
  phone = new CAutoEdit;
  phone->setObjectName(QStringLiteral("phone"));
  phone->SetAllowedCharacters(QStringLiteral("0123456789+"));
  call = new QPushButton(U("Позвонить"));
  call->setObjectName(QStringLiteral("call"));
  melody = new QComboBox;
  melody->setObjectName(QStringLiteral("melody"));
  for (int i = 1; i <= 9; ++i) melody->addItem(QString::number(i));
  play = new QPushButton(U("Воспроизвести"));
  play->setObjectName(QStringLiteral("play"));
  grid->addWidget(phone, 0, 0);
  grid->addWidget(call, 0, 1);
  grid->addWidget(melody, 1, 0);
  grid->addWidget(play, 1, 1);
  return Group("Проверка аудио", grid);
}

QGroupBox* CDiagnosticsPanel::TestGroup() {
  auto* grid = new QGridLayout;
  flash_ = Value("flash", "M25PE80");
  fram_ = Value("fram", "ERR");
  AddRow(grid, "FLASH:", flash_);
  AddRow(grid, "FRAM:", fram_);
  return Group("Общий тест", grid);
}

void CDiagnosticsPanel::ShowInputConfig(const diagnostics::InputConfig& config) {
  config_ = config;
  for (int k = 0; k < 3; ++k)
    analogueLabels_[k]->setText(QString::fromStdString(diagnostics::AnalogueLabel(config, k + 1)));
  SetActionsEnabled(actionsEnabled_);  // OUT5 follows ДУЖ1
}

void CDiagnosticsPanel::ShowStatus(const diagnostics::StatusView& v) {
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
  if (v.flash) flash_->SetValue(*v.flash);
  fram_->SetValue(v.fram);
}

void CDiagnosticsPanel::ShowStats(const diagnostics::StatsView& v) {
  const std::string* texts[7] = {&v.operatingTime, &v.powerUps, &v.simChanges, &v.smsIn,
                                 &v.smsOut,        &v.gprs,     &v.authErrors};
  for (int i = 0; i < 7; ++i) stats_[i]->SetValue(*texts[i]);
}

void CDiagnosticsPanel::ShowNoLink() {
  ShowStatus(diagnostics::NoLinkView());
  ShowStats(diagnostics::StatsView{});
  SetActionsEnabled(false);
}

void CDiagnosticsPanel::SetActionsEnabled(bool enabled) {
  actionsEnabled_ = enabled;
  for (int k = 0; k < 4; ++k) outputs[k]->setEnabled(enabled);
  outputs[4]->setEnabled(enabled && !config_.fuelSensor[0]);
  for (QPushButton* b : statsReset) b->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{batteryOff, deleteReports, viewReports, resetCounter, phone,
                                                    call, melody, play})
    w->setEnabled(enabled);
}

void CDiagnosticsPanel::SetExtendedMode(bool on) {
  for (size_t i = 0; i < statsReset.size(); ++i)
    statsReset[i]->setVisible(on || !diagnostics::kStatsResetButtons[i].extendedOnly);
}

void CDiagnosticsPanel::SetOutputs(uint8_t bits) {
  for (int k = 0; k < 5; ++k) outputs[k]->setChecked((bits >> k) & 1);
}

}  // namespace orvanta::gui
