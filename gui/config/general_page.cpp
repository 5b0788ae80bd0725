/*
 * Builds the form for the controller's general settings and moves values between its controls and
 * a form record, which LoadGeneralPage and StoreGeneralPage translate to and from the device
 * configuration. Loading runs inside an OwnChange scope, so filling the controls does not count as
 * a user edit. The PIN, the freeze box and both radio groups report edits through changedByUser.
 * The ID and the password are not edited in place: their buttons emit requests, and the owner
 * hands results back through SetIdText and SetPasswordState.
 */
#include "config/general_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/page_controls.h"
#include "config/page_text.h"
#include "text/cp1251.h"

namespace orvanta::gui {

namespace {

// Each button's group id is the enum value passed with its text, so SelectRadio can pick a button
// from a form value and ReadForm can cast checkedId() straight back to the enum. The order of the
// items affects the layout only. The box owns the group, the layout and the buttons.
QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<std::pair<QString, int>> items,
                         const char* namePrefix) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  for (auto [text, id] : items) {
    auto* radio = new QRadioButton(text, box);
    radio->setObjectName(QStringLiteral("%1%2").arg(namePrefix).arg(id));
    group->addButton(radio, id);
    layout->addWidget(radio);
  }
  return group;
}

}  // namespace

GeneralPage::GeneralPage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);

  auto* idBox = new QGroupBox(tr("Идентификационный номер контроллера"), this);
  auto* idRow = new QHBoxLayout(idBox);
  auto* idLabel = new QLabel(tr("Текущий ID: "), idBox);
  idRow->addWidget(idLabel);
  idEdit_ = new QLineEdit(idBox);
  idLabel->setBuddy(idEdit_);
  idEdit_->setObjectName(QStringLiteral("idEdit"));
  // Read-only rather than disabled, so the ID can still be selected and copied. New text arrives
  // through LoadConfig or SetIdText, which is why no edit handler is attached to this field below.
  idEdit_->setReadOnly(true);
  idEdit_->setMaximumWidth(120);
  idEdit_->setToolTip(tr("Введите 4 символа с ID..."));
  idRow->addWidget(idEdit_);
  changeIdButton_ = new QPushButton(tr("Изменить"), idBox);
  changeIdButton_->setObjectName(QStringLiteral("changeIdButton"));
  changeIdButton_->hide();  // extended mode only
  idRow->addWidget(changeIdButton_);
  idRow->addStretch();
  page->addWidget(idBox);

  auto* accessBox = new QGroupBox(tr("Доступ к контроллеру"), this);
  auto* accessRow = new QHBoxLayout(accessBox);
  passwordState_ = new QLabel(accessBox);
  passwordState_->setObjectName(QStringLiteral("passwordState"));
  accessRow->addWidget(passwordState_, 1);
  passwordButton_ = new QPushButton(accessBox);
  passwordButton_->setObjectName(QStringLiteral("passwordButton"));
  accessRow->addWidget(passwordButton_);
  page->addWidget(accessBox);

  auto* gsmBox = new QGroupBox(tr("Общие параметры GSM"), this);
  auto* gsmRow = new QHBoxLayout(gsmBox);
  auto* pinLabel = new QLabel(tr("PIN код установленной SIM карты: "), gsmBox);
  gsmRow->addWidget(pinLabel);
  pinEdit_ = NewDigitEdit(gsmBox, 8);
  pinLabel->setBuddy(pinEdit_);
  pinEdit_->setObjectName(QStringLiteral("pinEdit"));
  pinEdit_->setMaximumWidth(120);
  gsmRow->addWidget(pinEdit_);
  gsmRow->addStretch();
  page->addWidget(gsmBox);

  auto* motionBox = new QGroupBox(tr("Датчик движения"), this);
  auto* motionLayout = new QVBoxLayout(motionBox);
  freeze_ = new QCheckBox(tr("\"Замораживать\" координаты при отсутствии движения"), motionBox);
  freeze_->setObjectName(QStringLiteral("freezeCheck"));
  motionLayout->addWidget(freeze_);
  page->addWidget(motionBox);

  auto* lower = new QHBoxLayout;
  auto* batteryBox = new QGroupBox(tr("Заряд встроенного аккумулятора"), this);
  battery_ = RadioGroup(batteryBox,
                        {{tr("Всегда"), int(BatteryChoice::Always)},
                         {tr("Только если напряжение сигнала зажигания больше 2 В"), int(BatteryChoice::IgnitionAbove2V)},
                         {tr("Только если напряжение сигнала зажигания меньше 0,5 В"), int(BatteryChoice::IgnitionBelow05V)}},
                        "battery");
  lower->addWidget(batteryBox, 3);
  auto* navBox = new QGroupBox(tr("Рабочая навигационная система"), this);
  nav_ = RadioGroup(navBox,
                    {{tr("ГЛОНАСС + GPS"), int(NavChoice::GlonassGps)},
                     {tr("ГЛОНАСС"), int(NavChoice::Glonass)},
                     {QStringLiteral("GPS"), int(NavChoice::Gps)}},
                    "nav");
  lower->addWidget(navBox, 2);
  page->addLayout(lower);
  page->addStretch();

  // The stored controls share one handler without arguments: the owner learns that something
  // changed, not what, and reads the values through StoreConfig.
  const auto changed = [this] { emit changedByUser(); };
  OnUserEdit(pinEdit_, this, changed);
  OnUserToggle(freeze_, this, changed);
  // The battery and navigation choices are stored too, so changing them
  // marks the profile like any other value.
  OnUserChoose(battery_, this, changed);
  OnUserChoose(nav_, this, changed);
  // Both buttons only pass the request on. Nothing on the page changes until the owner calls back.
  connect(passwordButton_, &QPushButton::clicked, this, &GeneralPage::passwordChangeRequested);
  connect(changeIdButton_, &QPushButton::clicked, this, &GeneralPage::idChangeRequested);

  // The password label and button were created without text; this call gives them their "no
  // password" wording.
  SetPasswordState(QString());
}

// The ID is not part of the record, so it is kept in controllerId_. The one-argument overload
// passes that value back in and thus shows the same ID with another record.
bool GeneralPage::LoadConfig(const DeviceConfig& config, int controllerId) {
  const OwnChange loading(this);
  controllerId_ = controllerId;
  const GeneralPageForm form = LoadGeneralPage(config, controllerId);
  idEdit_->setText(Qs(form.idText));
  pinEdit_->setText(Qs(form.pinText));
  SetChecked(freeze_, form.freeze);
  SelectRadio(battery_, int(form.battery));
  SelectRadio(nav_, int(form.nav));
  return true;
}

GeneralPageForm GeneralPage::ReadForm() const {
  GeneralPageForm form;
  form.idText = Utf8(idEdit_->text());
  form.pinText = Utf8(pinEdit_->text());
  form.freeze = freeze_->isChecked();
  form.battery = BatteryChoice(battery_->checkedId());
  form.nav = NavChoice(nav_->checkedId());
  return form;
}

// The ID is obtained from the text shown in the field, not from controllerId_, so a text set by
// SetIdText takes effect here. The pointer may be null when the caller does not need the number.
bool GeneralPage::StoreConfig(DeviceConfig& config, int* controllerId) {
  int id = 0;
  const bool ok = StoreGeneralPage(ReadForm(), &config, &id);
  controllerId_ = id;
  if (controllerId) *controllerId = id;
  return ok;
}

// An empty string means no password and selects the wording of both the label and the button. The
// text itself is kept for PasswordText() and is not part of the form that ReadForm builds, so
// storing the page does not pass it on.
void GeneralPage::SetPasswordState(const QString& password) {
  password_ = password;
  const bool set = !password.isEmpty();
  passwordState_->setText(set ? tr("Доступ к контроллеру защищен паролем")
                              : tr("Доступ к контроллеру не защищен паролем"));
  passwordButton_->setText(set ? tr("Изменить (удалить) пароль") : tr("Установить пароль"));
}

void GeneralPage::SetPasswordButtonEnabled(bool enabled) { passwordButton_->setEnabled(enabled); }

void GeneralPage::SetChangeIdButtonEnabled(bool enabled) { changeIdButton_->setEnabled(enabled); }

// Visibility and the enabled state are independent: a button hidden here keeps whatever
// SetChangeIdButtonEnabled last set.
void GeneralPage::SetChangeIdButtonVisible(bool visible) { changeIdButton_->setVisible(visible); }

QString GeneralPage::IdText() const { return idEdit_->text(); }

// Changes the displayed text only; controllerId_ follows at the next StoreConfig. A one-argument
// LoadConfig before that shows the earlier ID again.
void GeneralPage::SetIdText(const QString& text) { idEdit_->setText(text); }

}  // namespace orvanta::gui
