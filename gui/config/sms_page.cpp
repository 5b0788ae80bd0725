#include "config/sms_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/edge_icons.h"
#include "config/inputs_page_form.h"
#include "config/page_controls.h"
#include "config/page_text.h"
#include "widgets/buddy_label.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

namespace {

// The digits a number edit takes when typed. A stored number may hold one
// more (the record keeps up to 16): the limit then grows to show it whole.
constexpr int kNumberLength = 15;

// The limit is never below the text's own length, so setting it cuts nothing. A stored number of
// 16 digits gets 16; once one digit is deleted the limit is 15 again, and a sixteenth can no
// longer be typed.
void FitNumberLimit(QLineEdit* edit, const QString& text) {
  edit->setMaxLength(std::max(kNumberLength, int(text.size())));
}

// Shows a stored number as it is, however long. Once the user edits the
// field, the limit shrinks with the text back to what can be typed.
void ShowStoredNumber(QLineEdit* edit, const QString& text) {
  // Has to come before setText, because QLineEdit cuts a text to the maximum length in force when
  // it is set.
  FitNumberLimit(edit, text);
  edit->setText(text);
}

// The button's parent is taken from the layout, so the layout must already be installed on its
// group box. The id is the value of the choice's enum, which checkedId() later gives back.
QRadioButton* AddRadio(QButtonGroup* group, QVBoxLayout* layout, const QString& text, int id, const QString& name) {
  auto* radio = new QRadioButton(text, layout->parentWidget());
  radio->setObjectName(name);
  group->addButton(radio, id);
  layout->addWidget(radio);
  return radio;
}

}  // namespace

SmsPage::SmsPage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->setSpacing(4);

  auto* centerRow = new QHBoxLayout;
  auto* centerLabel = new QLabel(tr("Номер SMS центра оператора связи: +"), this);
  centerRow->addWidget(centerLabel);
  center_ = NewDigitEdit(this, kNumberLength);
  centerLabel->setBuddy(center_);
  center_->setObjectName(QStringLiteral("center"));
  center_->setMaximumWidth(140);
  centerRow->addWidget(center_);
  centerRow->addStretch();
  page->addLayout(centerRow);

  auto* outgoing = new QGroupBox(tr("Исходящие SMS"), this);
  auto* streamsRow = new QHBoxLayout(outgoing);
  streamsRow->setContentsMargins(4, 2, 4, 2);
  // BuildStream connects the number edits to UpdateNumberTexts, which writes to the incoming and
  // reply buttons created further down. Nothing may change a number's text before those exist.
  for (int s = 0; s < 2; ++s) streamsRow->addWidget(BuildStream(s));
  page->addWidget(outgoing);

  auto* lower = new QHBoxLayout;
  auto* incomingBox = new QGroupBox(tr("Обработка входящих SMS"), this);
  auto* incomingLayout = new QVBoxLayout(incomingBox);
  incomingLayout->setSpacing(0);
  incomingLayout->setContentsMargins(6, 2, 6, 2);
  incoming_ = new QButtonGroup(this);
  AddRadio(incoming_, incomingLayout, tr("Запретить обработку входящих SMS"), int(IncomingChoice::Refuse),
           QStringLiteral("incomingRefuse"));
  // The pointer is kept because UpdateNumberTexts puts the first stream's number into this label.
  // The text given here is replaced before the constructor ends; the same goes for
  // replyOnlyNumber1_ and replyToNumber1_.
  incomingOnlyNumber1_ = AddRadio(incoming_, incomingLayout, tr("Разрешить обработку SMS только с номера..."),
                                  int(IncomingChoice::OnlyNumber1), QStringLiteral("incomingOnlyNumber1"));
  AddRadio(incoming_, incomingLayout, tr("Разрешить обработку всех SMS"), int(IncomingChoice::All),
           QStringLiteral("incomingAll"));
  incomingLayout->addStretch();
  lower->addWidget(incomingBox);

  auto* replyBox = new QGroupBox(tr("Ответы на входящие SMS"), this);
  auto* replyLayout = new QVBoxLayout(replyBox);
  replyLayout->setSpacing(0);
  replyLayout->setContentsMargins(6, 2, 6, 2);
  reply_ = new QButtonGroup(this);
  AddRadio(reply_, replyLayout, tr("Запретить"), int(ReplyChoice::Forbid), QStringLiteral("replyForbid"));
  replyOnlyNumber1_ = AddRadio(reply_, replyLayout, tr("Отвечать на SMS, отправленные только с номера 1"),
                               int(ReplyChoice::OnlyNumber1), QStringLiteral("replyOnlyNumber1"));
  AddRadio(reply_, replyLayout, tr("Отвечать на все SMS"), int(ReplyChoice::All), QStringLiteral("replyAll"));
  replyToSender_ = new QCheckBox(tr("Направлять ответы на номер отправителя"), replyBox);
  replyToSender_->setObjectName(QStringLiteral("replyToSender"));
  replyToNumber1_ = new QCheckBox(tr("Направлять ответы на номер 1"), replyBox);
  replyToNumber1_->setObjectName(QStringLiteral("replyToNumber1"));
  for (QCheckBox* box : {replyToSender_, replyToNumber1_}) {
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(box);
    replyLayout->addLayout(indented);
  }
  lower->addWidget(replyBox);
  page->addLayout(lower);
  page->addStretch();

  const auto changed = [this] { emit changedByUser(); };
  OnUserEdit(center_, this, changed);
  // Reacts to the user's input only. When a record is loaded, ShowStoredNumber sets the limit
  // itself.
  connect(center_, &QLineEdit::textEdited, this, [this](const QString& text) { FitNumberLimit(center_, text); });
  OnUserChoose(incoming_, this, [this] {
    {
      // ApplyReplyEnabling may move the reply choice. SelectRadio blocks the signals of the
      // buttons but not those of the group, so the OwnChange keeps the reply handler from taking
      // that move for the user's. The block ends before the emit, which then reports one change
      // with the reply controls already settled.
      const OwnChange follows(this);
      ApplyReplyEnabling();
    }
    emit changedByUser();
  });
  OnUserChoose(reply_, this, [this] {
    {
      const OwnChange follows(this);
      // Replying to all messages with neither box ticked would leave the replies without a
      // destination, so the sender is chosen. A box that is already ticked is left as it is.
      if (reply_->checkedId() == int(ReplyChoice::All) && !replyToSender_->isChecked() &&
          !replyToNumber1_->isChecked()) {
        SetChecked(replyToSender_, true);
      }
      ApplyReplyEnabling();
    }
    emit changedByUser();
  });
  for (QCheckBox* box : {replyToSender_, replyToNumber1_}) {
    // The captured box is the one just clicked. With both ticked, either can be cleared; clearing
    // the second one ticks it again at once, with its signals blocked so that this handler does
    // not run a second time.
    OnUserToggle(box, this, [this, box] {
      // One of the two destinations always stays.
      if (!replyToSender_->isChecked() && !replyToNumber1_->isChecked()) SetChecked(box, true);
      emit changedByUser();
    });
  }
  // No number has changed yet, so the titles and labels that depend on the numbers get their first
  // text here.
  UpdateNumberTexts();
}

QGroupBox* SmsPage::BuildStream(int s) {
  Stream& st = streams_[size_t(s)];
  const QString suffix = QString::number(s + 1);
  st.group = new QGroupBox(this);
  st.group->setObjectName(QStringLiteral("stream") + suffix);
  auto* layout = new QVBoxLayout(st.group);
  layout->setSpacing(1);
  layout->setContentsMargins(6, 2, 6, 2);

  // "Send SMS messages to number +[...] in [binary] format".
  // The stream's controls are named with its number, so that the two
  // streams are told apart by ear.
  const QString stream = tr("Номер %1,").arg(s + 1);
  auto* numberLabel = new QLabel(tr("Отправлять SMS сообщения на номер +"), st.group);
  layout->addWidget(numberLabel);
  auto* numberRow = new QHBoxLayout;
  st.number = NewDigitEdit(st.group, kNumberLength);
  st.number->setAccessibleName(SpokenName({stream, numberLabel->text()}));
  st.number->setObjectName(QStringLiteral("number") + suffix);
  st.number->setFixedWidth(st.number->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")) + 10);
  numberRow->addWidget(st.number);
  st.format = new QComboBox(st.group);
  st.format->setObjectName(QStringLiteral("format") + suffix);
  st.format->addItems({tr("бинарном"), tr("текстовом")});
  st.format->setAccessibleName(SpokenName({stream, tr("формат SMS")}));
  // "в" is the list's label: heard as the list's name.
  numberRow->addWidget(BuddyLabel(tr("в"), st.format));
  numberRow->addWidget(st.format);
  numberRow->addWidget(new QLabel(tr("формате"), st.group));
  numberRow->addStretch();
  layout->addLayout(numberRow);

  auto* triggers = new QGridLayout;
  st.distanceOn = new QCheckBox(tr("не реже, чем каждые "), st.group);
  st.distanceOn->setObjectName(QStringLiteral("distanceOn") + suffix);
  st.distance = NewDigitEdit(st.group);
  st.distance->setObjectName(QStringLiteral("distance") + suffix);
  st.distance->setMaximumWidth(70);
  st.periodOn = new QCheckBox(tr("не реже, чем каждые "), st.group);
  st.periodOn->setObjectName(QStringLiteral("periodOn") + suffix);
  st.period = NewDigitEdit(st.group);
  st.period->setObjectName(QStringLiteral("period") + suffix);
  st.period->setMaximumWidth(70);
  st.distanceOn->setAccessibleName(SpokenName({stream, st.distanceOn->text()}));
  st.periodOn->setAccessibleName(SpokenName({stream, st.periodOn->text()}));
  st.distance->setAccessibleName(SpokenName({stream, st.distanceOn->text(), tr("метров")}));
  st.period->setAccessibleName(SpokenName({stream, st.periodOn->text(), tr("секунд")}));
  triggers->addWidget(st.distanceOn, 0, 0);
  triggers->addWidget(st.distance, 0, 1);
  triggers->addWidget(new QLabel(tr("метров"), st.group), 0, 2);
  triggers->addWidget(st.periodOn, 1, 0);
  triggers->addWidget(st.period, 1, 1);
  triggers->addWidget(new QLabel(tr("секунд"), st.group), 1, 2);
  triggers->setColumnStretch(3, 1);
  triggers->setVerticalSpacing(2);
  layout->addLayout(triggers);

  layout->addWidget(new QLabel(tr("При изменении состояния входов:"), st.group));
  st.edges = new EdgeIcons(st.group);
  layout->addWidget(st.edges);

  auto* intervalRow = new QHBoxLayout;
  auto* intervalLabel = new QLabel(tr("и не чаще, чем 1 раз в"), st.group);
  intervalRow->addWidget(intervalLabel);
  st.minInterval = NewDigitEdit(st.group);
  st.minInterval->setAccessibleName(SpokenName({stream, intervalLabel->text()}));
  st.minInterval->setObjectName(QStringLiteral("minInterval") + suffix);
  st.minInterval->setMaximumWidth(50);
  st.minInterval->installEventFilter(this);
  intervalRow->addWidget(st.minInterval);
  st.seconds = new QLabel(st.group);
  st.seconds->setObjectName(QStringLiteral("seconds") + suffix);
  intervalRow->addWidget(st.seconds);
  intervalRow->addStretch();
  layout->addLayout(intervalRow);

  const auto changed = [this] { emit changedByUser(); };
  for (QLineEdit* edit : {st.number, st.distance, st.period, st.minInterval}) OnUserEdit(edit, this, changed);
  connect(st.number, &QLineEdit::textEdited, this,
          [this, s](const QString& text) { FitNumberLimit(streams_[size_t(s)].number, text); });
  OnUserSelect(st.format, this, changed);
  for (QCheckBox* box : {st.distanceOn, st.periodOn}) {
    OnUserToggle(box, this, [this, s] {
      ApplyStreamRule(s);
      emit changedByUser();
    });
  }
  connect(st.edges, &EdgeIcons::edgeToggled, this, changed);
  // These follow every change of the text, loading included.
  connect(st.number, &QLineEdit::textChanged, this, [this, s] {
    UpdateNumberTexts();
    ApplyStreamRule(s);
  });
  connect(st.minInterval, &QLineEdit::textChanged, this, [this, s](const QString& text) {
    streams_[size_t(s)].seconds->setText(CoreText(MinIntervalSecondsText(Utf8(text))));
  });
  return st.group;
}

bool SmsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (Stream& st : streams_) {
      // An interval of 0 is taken as the shortest one, 5 seconds.
      if (watched == st.minInterval && PageNumber(Utf8(st.minInterval->text())) == 0) {
        {
          // Holds back the report of the edit's own textChanged, so the correction is reported
          // once, after the block. The connection that updates the seconds label has no such check
          // and still follows.
          const OwnChange follows(this);
          st.minInterval->setText(QStringLiteral("1"));
        }
        emit changedByUser();
      }
    }
  }
  // The event goes on to the base class even after a correction, because the edit needs its
  // FocusOut as well.
  return ConfigPage::eventFilter(watched, event);
}

// A stream without a number is off, and only its number edit stays usable. The distance and period
// edits need both a number and their own ticked box. Disabling clears none of the boxes or edits,
// so their values are there again when a number is typed.
void SmsPage::ApplyStreamRule(int s) {
  Stream& st = streams_[size_t(s)];
  const bool on = !st.number->text().isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{st.format, st.distanceOn, st.periodOn, st.minInterval}) {
    w->setEnabled(on);
  }
  st.edges->SetActive(on);
  st.distance->setEnabled(on && st.distanceOn->isChecked());
  st.period->setEnabled(on && st.periodOn->isChecked());
}

// Brings the reply controls into line with the incoming choice. Refuse disables all three reply
// buttons but keeps the selection. OnlyNumber1 rules out replying to all: a reply choice of All
// moves to OnlyNumber1 and does not move back when all messages are allowed again. The callers
// hold an OwnChange, so such a move is not reported as the user's.
void SmsPage::ApplyReplyEnabling() {
  const int incoming = incoming_->checkedId();
  const bool refuse = incoming == int(IncomingChoice::Refuse);
  const bool onlyNumber1 = incoming == int(IncomingChoice::OnlyNumber1);
  if (onlyNumber1 && reply_->checkedId() == int(ReplyChoice::All)) SelectRadio(reply_, int(ReplyChoice::OnlyNumber1));
  reply_->button(int(ReplyChoice::Forbid))->setEnabled(!refuse);
  reply_->button(int(ReplyChoice::OnlyNumber1))->setEnabled(!refuse);
  reply_->button(int(ReplyChoice::All))->setEnabled(!refuse && !onlyNumber1);
  // Asks for the reply choice again, since the line above may just have moved it.
  const bool boxes = !refuse && !onlyNumber1 && reply_->checkedId() == int(ReplyChoice::All);
  replyToSender_->setEnabled(boxes);
  replyToNumber1_->setEnabled(boxes);
}

// The first stream's number stands in its group title and in three labels of the lower boxes; the
// second's stands in its title only. All of them are written anew on each call, whichever number
// changed.
void SmsPage::UpdateNumberTexts() {
  const std::string number1 = Utf8(streams_[0].number->text());
  for (Stream& st : streams_) st.group->setTitle(CoreText(StreamTitle(Utf8(st.number->text()))));
  incomingOnlyNumber1_->setText(CoreText(IncomingOnlyNumber1Label(number1)));
  replyOnlyNumber1_->setText(CoreText(ReplyOnlyNumber1Label(number1)));
  replyToNumber1_->setText(CoreText(ReplyToNumber1Label(number1)));
}

bool SmsPage::LoadConfig(const DeviceConfig& config) {
  // Keeps the text and choice changes below from being reported as the user's.
  const OwnChange loading(this);
  const SmsPageForm form = LoadSmsPage(config);
  const bool in5Locked = AnyFuelSensor(config);
  for (int s = 0; s < 2; ++s) {
    Stream& st = streams_[size_t(s)];
    const SmsStreamForm& f = form.stream[size_t(s)];
    for (int k = 0; k < 5; ++k) st.edges->SetInputMode(k, InputModeOf(config, k));
    st.edges->SetIn5Locked(in5Locked);
    st.edges->SetEdges(f.edges);
    SetChecked(st.distanceOn, f.distanceOn);
    SetChecked(st.periodOn, f.periodOn);
    SetIndex(st.format, f.format);
    st.distance->setText(Qs(f.distanceText));
    st.period->setText(Qs(f.periodText));
    st.minInterval->setText(Qs(f.minIntervalText));
    // A changed number runs ApplyStreamRule at once through textChanged, so it is set after the
    // boxes which that rule reads.
    ShowStoredNumber(st.number, Qs(f.numberText));
  }
  SelectRadio(reply_, int(form.reply));
  SetChecked(replyToSender_, form.replyToSender);
  SetChecked(replyToNumber1_, form.replyToNumber1);
  SelectRadio(incoming_, int(form.incoming));
  ShowStoredNumber(center_, Qs(form.centerText));
  // Needs both groups set. A record that accepts messages from number 1 only but replies to all is
  // shown with the reply choice moved to number 1, just as after a click.
  ApplyReplyEnabling();
  // Not covered by the number's textChanged: that signal is not sent when the new number equals
  // the old one, and the boxes were set with their signals blocked.
  for (int s = 0; s < 2; ++s) ApplyStreamRule(s);
  UpdateNumberTexts();
  return true;
}

// Reads disabled controls too, so a stream without a number still hands over its format, triggers
// and interval as they stand.
SmsPageForm SmsPage::ReadForm() const {
  SmsPageForm form;
  form.centerText = Utf8(center_->text());
  for (size_t s = 0; s < 2; ++s) {
    const Stream& st = streams_[s];
    SmsStreamForm& f = form.stream[s];
    f.numberText = Utf8(st.number->text());
    f.format = st.format->currentIndex();
    f.distanceOn = st.distanceOn->isChecked();
    f.periodOn = st.periodOn->isChecked();
    f.distanceText = Utf8(st.distance->text());
    f.periodText = Utf8(st.period->text());
    f.minIntervalText = Utf8(st.minInterval->text());
    f.edges = st.edges->Edges();
  }
  // The button ids are the enum's values, so the cast gives the choice back. A new choice needs
  // the same value in AddRadio and in the enum.
  form.incoming = IncomingChoice(incoming_->checkedId());
  form.reply = ReplyChoice(reply_->checkedId());
  form.replyToSender = replyToSender_->isChecked();
  form.replyToNumber1 = replyToNumber1_->isChecked();
  return form;
}

// Unlike the logging page, this one can fail: a false from StoreSmsPage becomes kSmsBit in
// StoreAllPages and ends StorePagesUntilFailure.
bool SmsPage::StoreConfig(DeviceConfig& config) { return StoreSmsPage(ReadForm(), &config); }

// Both streams show the same five inputs, so a mode goes to both sets of icons.
void SmsPage::SetInputMode(int input, int mode) {
  for (Stream& st : streams_) st.edges->SetInputMode(input, mode);
}

// IN5 is one input shared by both streams, so they are locked and unlocked together.
void SmsPage::SetIn5Locked(bool locked) {
  for (Stream& st : streams_) st.edges->SetIn5Locked(locked);
}

}  // namespace orvanta::gui
