#include "config/voice_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/page_controls.h"
#include "widgets/buddy_label.h"
#include "widgets/filtered_edit.h"

namespace orvanta::gui {

namespace {

// Only a leading "+" survives when the number edit loses the focus.
class HangUpNumberCheck : public FieldCheck {
 public:
  // Rewrites the edit's text in place through the reference; the returned string stays empty
  // whatever was typed.
  QString Check(QString& text) override {
    text = Qs(NormalisedHangUpNumber(Utf8(text)));
    return QString();
  }
};

// All three level sliders share the range 0-7. The page step is set to 1 because Qt's default of
// 10 would throw the handle from one end to the other on a single click in the groove.
QSlider* NewLevelSlider(QWidget* parent, const char* name) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QLatin1String(name));
  slider->setRange(0, 7);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  return slider;
}

}  // namespace

VoicePage::VoicePage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);

  auto* general = new QGroupBox(tr("Общие параметры"), this);
  auto* generalGrid = new QGridLayout(general);
  volume_ = NewLevelSlider(general, "volume");
  microphone_ = NewLevelSlider(general, "microphone");
  generalGrid->addWidget(BuddyLabel(tr("Громкость:"), volume_), 0, 0);
  generalGrid->addWidget(volume_, 0, 1);
  generalGrid->addWidget(BuddyLabel(tr("Чувствительность микрофона:"), microphone_), 1, 0);
  generalGrid->addWidget(microphone_, 1, 1);
  page->addWidget(general);

  auto* echoBox = new QGroupBox(tr("Подавление эхо"), this);
  auto* echoGrid = new QGridLayout(echoBox);
  attenuation_ = NewLevelSlider(echoBox, "attenuation");
  echo_ = new QComboBox(echoBox);
  echo_->setObjectName(QStringLiteral("echo"));
  echo_->addItems({tr("Запрещен"), tr("Алгоритм 1"), tr("Алгоритм 2"),
                   tr("Алгоритм 3")});
  echo_->setEnabled(false);  // extended mode only
  echoGrid->addWidget(BuddyLabel(tr("Ослабление обратного аудио канала:"), attenuation_), 0, 0);
  echoGrid->addWidget(attenuation_, 0, 1);
  echoGrid->addWidget(BuddyLabel(tr("Режим эхо компенсации в звуковом тракте контроллера:"), echo_), 1, 0);
  echoGrid->addWidget(echo_, 1, 1);
  page->addWidget(echoBox);

  auto* outgoing = new QGroupBox(tr("Исходящие вызовы"), this);
  auto* outgoingLayout = new QVBoxLayout(outgoing);
  hangUpOn_ = new QCheckBox(tr("Разрешить исходящий вызов по кнопке \"HANG UP\" на номер:"), outgoing);
  hangUpOn_->setObjectName(QStringLiteral("hangUpOn"));
  outgoingLayout->addWidget(hangUpOn_);
  auto* numberRow = new QHBoxLayout;
  number_ = new FilteredEdit(outgoing);
  number_->setObjectName(QStringLiteral("hangUpNumber"));
  number_->SetAllowedCharacters(QStringLiteral("0123456789+"));
  numberCheck_ = std::make_unique<HangUpNumberCheck>();
  number_->check = numberCheck_.get();
  number_->setMaximumWidth(180);
  number_->setAccessibleName(tr("Номер для вызова по кнопке \"HANG UP\""));
  call_ = new QPushButton(tr("Позвонить"), outgoing);
  call_->setObjectName(QStringLiteral("callButton"));
  numberRow->addSpacing(20);
  numberRow->addWidget(number_);
  numberRow->addWidget(call_);
  numberRow->addStretch();
  outgoingLayout->addLayout(numberRow);
  page->addWidget(outgoing);

  auto* incoming = new QGroupBox(tr("Входящие вызовы"), this);
  auto* incomingGrid = new QGridLayout(incoming);
  melodyOn_ = new QCheckBox(tr("Воспроизводить мелодию"), incoming);
  melodyOn_->setObjectName(QStringLiteral("melodyOn"));
  melody_ = new QComboBox(incoming);
  melody_->setObjectName(QStringLiteral("melody"));
  for (int i = 1; i <= 10; ++i) melody_->addItem(QString::number(i));
  melody_->setAccessibleName(tr("Номер мелодии"));
  play_ = new QToolButton(incoming);
  play_->setObjectName(QStringLiteral("playButton"));
  play_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  play_->setToolTip(tr("Прослушать мелодию"));
  play_->setAccessibleName(play_->toolTip());
  autoAnswerOn_ = new QCheckBox(tr("Автоматически поднимать трубку"), incoming);
  autoAnswerOn_->setObjectName(QStringLiteral("autoAnswerOn"));
  rings_ = new QComboBox(incoming);
  rings_->setObjectName(QStringLiteral("rings"));
  for (int i = 1; i <= 7; ++i) rings_->addItem(tr("%1-го гудка").arg(i));
  rings_->setAccessibleName(tr("Поднимать трубку после гудка"));
  // Each list has a label of its own beside its box: "№ 3", "после 2-го гудка".
  incomingGrid->addWidget(melodyOn_, 0, 0);
  incomingGrid->addWidget(BuddyLabel(tr("№"), melody_), 0, 1, Qt::AlignRight);
  incomingGrid->addWidget(melody_, 0, 2);
  incomingGrid->addWidget(play_, 0, 3);
  incomingGrid->addWidget(autoAnswerOn_, 1, 0);
  incomingGrid->addWidget(BuddyLabel(tr("после"), rings_), 1, 1, Qt::AlignRight);
  incomingGrid->addWidget(rings_, 1, 2);
  incomingGrid->setColumnStretch(4, 1);
  page->addWidget(incoming);
  page->addStretch();

  const auto changed = [this] { emit changedByUser(); };
  for (QSlider* slider : {volume_, microphone_, attenuation_}) OnUserSlide(slider, this, changed);
  for (QComboBox* combo : {echo_, melody_, rings_}) OnUserSelect(combo, this, changed);
  OnUserEdit(number_, this, changed);
  // The HANG UP box is stored too, so it marks the profile like the others.
  for (QCheckBox* box : {melodyOn_, autoAnswerOn_, hangUpOn_}) {
    OnUserToggle(box, this, [this] {
      ApplyEnablingRules();
      emit changedByUser();
    });
  }
  connect(play_, &QToolButton::clicked, this,
          [this] { emit melodyTestRequested(MelodyTestCode(volume_->value(), melody_->currentIndex())); });
  connect(call_, &QPushButton::clicked, this, [this] { emit testCallRequested(number_->text()); });
  ApplyEnablingRules();
}

// The members, numberCheck_ among them, are destroyed before the QWidget base deletes the child
// widgets. Without this reset the edit would outlive its check and keep a dangling pointer.
VoicePage::~VoicePage() { number_->check = nullptr; }

// Runs after construction, after each load and on every user toggle. It leaves the echo list and
// the test buttons alone, since those depend on the mode and the link.
void VoicePage::ApplyEnablingRules() {
  melody_->setEnabled(melodyOn_->isChecked());
  rings_->setEnabled(autoAnswerOn_->isChecked());
  number_->setEnabled(hangUpOn_->isChecked());
}

bool VoicePage::LoadConfig(const DeviceConfig& config) {
  // Held until the function returns, so it spans every widget update below.
  const OwnChange loading(this);
  const VoicePageForm form = LoadVoicePage(config);
  volume_->setValue(form.volume);
  SetIndex(echo_, form.echoMode);
  microphone_->setValue(form.microphone);
  attenuation_->setValue(form.attenuation);
  SetChecked(melodyOn_, form.melodyOn);
  SetIndex(melody_, form.melody);
  SetChecked(autoAnswerOn_, form.autoAnswerOn);
  SetIndex(rings_, form.rings);
  number_->setText(Qs(form.numberText));
  SetChecked(hangUpOn_, form.hangUpOn);
  // Runs once all boxes have their loaded state, because that state decides which dependent
  // controls can be edited.
  ApplyEnablingRules();
  return true;
}

// Disabled controls are read as well: a number under an unticked box still reaches the form,
// together with hangUpOn set to false.
VoicePageForm VoicePage::ReadForm() const {
  VoicePageForm form;
  form.volume = volume_->value();
  form.microphone = microphone_->value();
  form.attenuation = attenuation_->value();
  form.echoMode = echo_->currentIndex();
  form.hangUpOn = hangUpOn_->isChecked();
  form.numberText = Utf8(number_->text());
  form.melodyOn = melodyOn_->isChecked();
  form.melody = melody_->currentIndex();
  form.autoAnswerOn = autoAnswerOn_->isChecked();
  form.rings = rings_->currentIndex();
  return form;
}

bool VoicePage::StoreConfig(DeviceConfig& config) { return StoreVoicePage(ReadForm(), &config); }

// The echo list is enabled or disabled only here, from the link state last recorded. If the link
// drops while the list is enabled, the list stays enabled until the next call of this method.
void VoicePage::SetExtendedMode(bool on) {
  extendedMode_ = on;
  echo_->setEnabled(extendedMode_ && linkReady_);
}

// Records the state for the next SetExtendedMode call and switches the two test buttons at once;
// the echo list is deliberately not touched.
void VoicePage::SetLinkReady(bool ready) {
  linkReady_ = ready;
  play_->setEnabled(ready);
  call_->setEnabled(ready);
}

int VoicePage::Volume() const { return volume_->value(); }

}  // namespace orvanta::gui
