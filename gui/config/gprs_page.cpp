/*
 * Edits the GPRS access data, the server address and the optional report parts, and shows the
 * report size that results from them. Values travel through GprsPageForm: LoadConfig fills the
 * controls from it, and ReadForm collects it for both StoreConfig and the size label. The protocol
 * list is built from providers_, and the same vector goes to the load and store functions, so list
 * positions and providers have to stay in step. Choosing a provider fills and locks the address
 * fields. Fuel sensors reported by the owner take over the matching AN boxes, with sensors_
 * remembering the last known state.
 */
#include "config/gprs_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/ip_address_edit.h"
#include "config/page_controls.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

namespace {

// A three-state box the user toggles between checked and cleared only; the
// greyed state is set by the page and ignores clicks.
class AnReportBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // A plain three-state QCheckBox would step through the greyed state on clicks. Qt calls this
  // function for a click but not for setCheckState(), so SetAnBox can still grey a box or release
  // it.
  void nextCheckState() override {
    if (checkState() == Qt::PartiallyChecked) return;
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

// n counts from 0 while the text counts from 1: n = 0 gives "ДУЖ №1" with a sensor and "Состояние
// AN1" without. The class is not a QObject context of its own here, so the texts are looked up
// through GprsPage::tr.
QString AnText(int n, bool sensor) {
  return sensor ? GprsPage::tr("ДУЖ №%1").arg(n + 1) : GprsPage::tr("Состояние AN%1").arg(n + 1);
}

}  // namespace

GprsPage::GprsPage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;

  auto* internet = new QGroupBox(tr("Доступ в Интернет"), this);
  auto* internetForm = new QFormLayout(internet);
  apn_ = new QLineEdit(internet);
  apn_->setObjectName(QStringLiteral("apn"));
  login_ = new QLineEdit(internet);
  login_->setObjectName(QStringLiteral("login"));
  password_ = new QLineEdit(internet);
  password_->setObjectName(QStringLiteral("password"));
  // A password is not shown to whoever looks at the screen, except while typed.
  password_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
  internetForm->addRow(tr("Точка доступа (APN): "), apn_);
  internetForm->addRow(tr("Логин для доступа в Интернет: "), login_);
  internetForm->addRow(tr("Пароль для доступа в Интернет: "), password_);
  left->addWidget(internet);

  auto* server = new QGroupBox(tr("Адрес диспетчерского компьютера"), this);
  auto* serverForm = new QFormLayout(server);
  protocol_ = new QComboBox(server);
  protocol_->setObjectName(QStringLiteral("protocol"));
  serverForm->addRow(tr("Протокол передачи по GPRS: "), protocol_);
  auto* addressRow = new QHBoxLayout;
  ip_ = new IpAddressEdit(server);
  ip_->setObjectName(QStringLiteral("ip"));
  port_ = NewDigitEdit(server);
  port_->setObjectName(QStringLiteral("port"));
  port_->setAccessibleName(tr("Порт"));
  // Room for six digits plus a margin, one digit more than the longest port number, 65535, so the
  // text does not scroll while typing.
  port_->setFixedWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  addressRow->addWidget(ip_);
  addressRow->addWidget(new QLabel(QStringLiteral(":"), server));
  addressRow->addWidget(port_);
  addressRow->addStretch();
  serverForm->addRow(QStringLiteral("IP : port: "), addressRow);
  left->addWidget(server);

  auto* sessionBox = new QGroupBox(tr("Время GPRS соединения"), this);
  auto* sessionRow = new QHBoxLayout(sessionBox);
  auto* sessionLabel = new QLabel(tr("Длительность GPRS сессии: "), sessionBox);
  sessionRow->addWidget(sessionLabel);
  session_ = NewDigitEdit(sessionBox);
  sessionLabel->setBuddy(session_);
  session_->setObjectName(QStringLiteral("session"));
  session_->setMaximumWidth(70);
  sessionRow->addWidget(session_);
  sessionRow->addWidget(new QLabel(tr("минут"), sessionBox));
  sessionRow->addStretch();
  left->addWidget(sessionBox);
  columns->addLayout(left, 3);

  auto* report = new QGroupBox(tr("Состав отчетов по TCP/IP GPRS"), this);
  auto* reportLayout = new QVBoxLayout(report);
  // These parts have no member and ReadForm does not look at them; the boxes only show what the
  // report contains anyway. Ignoring the mouse and the focus, instead of being disabled, keeps
  // their normal text colour.
  for (const QString& always : {tr("Время и дата"), tr("Координаты"), tr("Скорость"), tr("Дискретные входы и выходы"),
                                tr("Технологические параметры")}) {
    auto* box = new QCheckBox(always, report);
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    reportLayout->addWidget(box);
  }
  altitude_ = new QCheckBox(tr("Высота"), report);
  altitude_->setObjectName(QStringLiteral("altitude"));
  course_ = new QCheckBox(tr("Курс"), report);
  course_->setObjectName(QStringLiteral("course"));
  counter_ = new QCheckBox(tr("Счетчик IN1"), report);
  counter_->setObjectName(QStringLiteral("counter"));
  for (QCheckBox* box : {altitude_, course_, counter_}) reportLayout->addWidget(box);
  for (int n = 0; n < 3; ++n) {
    auto* box = new AnReportBox(AnText(n, false), report);
    box->setObjectName(QStringLiteral("an%1").arg(n + 1));
    box->setTristate(true);
    // Checked matches the initial sensors_, where no sensor is connected: it is the state
    // SetFuelSensors gives a box whose sensor has gone.
    box->setCheckState(Qt::Checked);
    an_[size_t(n)] = box;
    reportLayout->addWidget(box);
  }
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(tr("Объем отчета:"), report));
  size_ = new QLabel(report);
  size_->setObjectName(QStringLiteral("reportSize"));
  QFont bold = size_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  size_->setFont(bold);
  sizeRow->addWidget(size_);
  sizeRow->addStretch();
  reportLayout->addLayout(sizeRow);
  reportLayout->addStretch();
  columns->addWidget(report, 2);
  page->addLayout(columns);

  warning_ = new QLabel(tr("Внимание! В настройках программы установлен флаг \"Запрещать GPRS "
                                       "соединение при конфигурации\", поэтому контроллер не будет пытаться "
                                       "установить GPRS соединение до окончания работы с программой."),
                        this);
  warning_->setObjectName(QStringLiteral("gprsWarning"));
  warning_->setWordWrap(true);
  warning_->hide();
  page->addWidget(warning_);
  page->addStretch();

  const auto changed = [this] { emit changedByUser(); };
  for (QLineEdit* edit : {apn_, login_, password_, session_, port_}) OnUserEdit(edit, this, changed);
  // This connection is made directly to the edit's own signal, so it has to test for the program's
  // changes itself. Without the test, loading a record could mark it as changed.
  connect(ip_, &IpAddressEdit::edited, this, [this] {
    if (!OwnChangeRunning()) emit changedByUser();
  });
  OnUserSelect(protocol_, this, [this] {
    {
      // Applying a provider rewrites the address and the port. The scope keeps those follow-up
      // changes from being reported as edits of their own, and it ends before the emit, so one
      // choice gives one signal, sent when the fields are already filled.
      const OwnChange follows(this);
      ApplyProtocolSelection();
    }
    emit changedByUser();
  });
  // The AN boxes have three states: their state, not only checked or not,
  // is what counts.
  for (QCheckBox* box : {altitude_, course_, counter_, an_[0], an_[1], an_[2]}) {
    // During a load the boxes change one after another, so the handler leaves early and LoadConfig
    // updates the size once at its end.
    connect(box, &QCheckBox::stateChanged, this, [this] {
      if (OwnChangeRunning()) return;
      UpdateReportSize();
      emit changedByUser();
    });
  }

  // The list starts with the built-in provider, and the empty path makes LoadProviders fill the
  // combo box without reading a file, so the page is usable before a provider file is given.
  providers_ = {BuiltInProvider()};
  LoadProviders({});
}

void GprsPage::LoadProviders(const std::filesystem::path& providerFile) {
  if (!providerFile.empty()) providers_ = LoadProviderFile(providerFile);
  // Clearing and refilling moves the selection, which must not look like a user's choice.
  // Afterwards the first entry is selected, until a record is loaded or the user picks another.
  const QSignalBlocker block(protocol_);
  protocol_->clear();
  protocol_->addItem(tr("Система \"Верента\""));
  protocol_->addItem(tr("Произвольный провайдер"));
  // Built-in provider names are the core's texts; names from provider.ini pass as they are.
  for (const ProviderInfo& provider : providers_) protocol_->addItem(CoreText(provider.name));
}

void GprsPage::ShowGprsWarning(bool show) { warning_->setVisible(show); }

// Blocking the box's signals keeps this from being counted as a user change even when the caller
// holds no OwnChange scope, as in SetFuelSensors. The size label is therefore not updated here;
// the callers do that once after their loop.
void GprsPage::SetAnBox(int n, AnBox state) {
  QCheckBox* box = an_[size_t(n)];
  const QSignalBlocker block(box);
  box->setCheckState(state == AnBox::Greyed ? Qt::PartiallyChecked
                                            : state == AnBox::Checked ? Qt::Checked : Qt::Unchecked);
  box->setText(AnText(n, state == AnBox::Greyed));
}

void GprsPage::SetFuelSensors(bool sensor1, bool sensor2, bool sensor3) {
  const std::array<bool, 3> sensors{sensor1, sensor2, sensor3};
  for (int n = 0; n < 3; ++n) {
    // Only a sensor whose state differs from the last call touches its box. With sensors_ at
    // {true, false, false} and a call of (false, false, true), box 1 becomes checked, box 2 keeps
    // the user's choice and box 3 turns grey.
    if (sensors[size_t(n)] == sensors_[size_t(n)]) continue;
    SetAnBox(n, sensors[size_t(n)] ? AnBox::Greyed : AnBox::Checked);
  }
  sensors_ = sensors;
  UpdateReportSize();
}

void GprsPage::ApplyProtocolSelection() {
  // The fixed entries come before the providers, so subtracting their number gives the index into
  // providers_. A negative result means a fixed entry, or no selection: the address is then free
  // to type and keeps its present text.
  const int provider = protocol_->currentIndex() - kFirstProviderIndex;
  const bool free = provider < 0;
  ip_->setEnabled(free);
  port_->setEnabled(free);
  if (!free && size_t(provider) < providers_.size()) {
    ip_->SetText(Qs(providers_[size_t(provider)].ip));
    port_->setText(QString::number(providers_[size_t(provider)].port));
  }
}

// The size is computed from the controls as they stand, so this has to run after the boxes have
// their final state.
void GprsPage::UpdateReportSize() { size_->setText(tr("%1 байт").arg(ReportSize(ReadForm()))); }

bool GprsPage::LoadConfig(const DeviceConfig& config) {
  const OwnChange loading(this);
  const GprsPageForm form = LoadGprsPage(config, providers_);
  apn_->setText(Qs(form.apn));
  login_->setText(Qs(form.login));
  password_->setText(Qs(form.password));
  ip_->SetText(Qs(form.ipText));
  session_->setText(Qs(form.sessionText));
  port_->setText(Qs(form.portText));
  SetChecked(altitude_, form.altitude);
  SetChecked(course_, form.course);
  SetChecked(counter_, form.counter1);
  for (int n = 0; n < 3; ++n) {
    SetAnBox(n, form.an[size_t(n)]);
    // A greyed box in the form stands for a connected sensor. Recording that here lets the next
    // SetFuelSensors compare against this record and not the one before it.
    sensors_[size_t(n)] = form.an[size_t(n)] == AnBox::Greyed;
  }
  SetIndex(protocol_, form.protocol);
  // Has to follow both the address fields and the selection: for a provider entry it replaces the
  // address and port just loaded with the provider's, for a fixed entry it leaves them and unlocks
  // the fields.
  ApplyProtocolSelection();
  UpdateReportSize();
  return true;
}

GprsPageForm GprsPage::ReadForm() const {
  GprsPageForm form;
  form.apn = Utf8(apn_->text());
  form.login = Utf8(login_->text());
  form.password = Utf8(password_->text());
  form.ipText = Utf8(ip_->Text());
  form.portText = Utf8(port_->text());
  form.sessionText = Utf8(session_->text());
  form.protocol = protocol_->currentIndex();
  form.altitude = altitude_->isChecked();
  form.course = course_->isChecked();
  form.counter1 = counter_->isChecked();
  for (size_t n = 0; n < 3; ++n) {
    // isChecked() is also true for a partially checked box, so the greyed state can only be told
    // apart through checkState().
    const Qt::CheckState state = an_[n]->checkState();
    form.an[n] = state == Qt::PartiallyChecked ? AnBox::Greyed : state == Qt::Checked ? AnBox::Checked : AnBox::Cleared;
  }
  return form;
}

bool GprsPage::StoreConfig(DeviceConfig& config) { return StoreGprsPage(ReadForm(), providers_, &config); }

}  // namespace orvanta::gui
