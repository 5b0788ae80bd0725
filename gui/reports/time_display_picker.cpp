/*
 * Keeps a ReportTimeDisplay in step with a mode combo, a sign button and an offset editor. User
 * actions change the display first, then refresh the controls where needed, and end in
 * displayChanged. SetDisplay goes the other way, from a given display to the controls, and stays
 * silent.
 */
#include "reports/time_display_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orvanta::gui {

namespace {
// The manual offset's combo index.
constexpr int kManualIndex = 2;
}  // namespace

TimeDisplayPicker::TimeDisplayPicker(QWidget* parent) : QWidget(parent) {
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("timeModeCombo"));
  // The order is a contract: the positions are passed to ChooseComboIndex and set from ComboIndex,
  // and the last must stay at kManualIndex.
  mode_->addItems({tr("Всемирное"), tr("Как в Windows"), tr("Локальное")});
  signButton_ = new QPushButton(QStringLiteral("+"), this);
  signButton_->setObjectName(QStringLiteral("signButton"));
  signButton_->setAccessibleName(tr("Знак смещения времени"));
  signButton_->setFixedWidth(signButton_->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 24);
  offsetPicker_ = new QTimeEdit(this);
  offsetPicker_->setObjectName(QStringLiteral("offsetPicker"));
  offsetPicker_->setDisplayFormat(QStringLiteral("HH:mm"));
  offsetPicker_->setAccessibleName(tr("Смещение времени"));
  auto* row = new QHBoxLayout;
  row->addWidget(mode_);
  row->addWidget(signButton_);
  row->addWidget(offsetPicker_);
  auto* label = new QLabel(tr("Отображение времени:"), this);
  label->setBuddy(mode_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addLayout(row);
  layout->addStretch();

  // The activated signal comes from the user's choice, not from setCurrentIndex, and also when the
  // same entry is picked again.
  connect(mode_, &QComboBox::activated, this, &TimeDisplayPicker::OnModeChosen);
  connect(signButton_, &QPushButton::clicked, this, &TimeDisplayPicker::OnSignClicked);
  connect(offsetPicker_, &QTimeEdit::timeChanged, this, &TimeDisplayPicker::OnOffsetPicked);
}

void TimeDisplayPicker::SetDisplay(const orvanta::ReportTimeDisplay& display) {
  display_ = display;
  // setTime makes the editor emit timeChanged; unblocked, loading the settings would look like a
  // change by the user.
  const QSignalBlocker blockCombo(mode_), blockPicker(offsetPicker_);
  mode_->setCurrentIndex(display_.ComboIndex());
  const TimeOfDay& offset = display_.ManualOffset();
  offsetPicker_->setTime(QTime(offset.hour, offset.minute, offset.second));
  // Reads both the display's sign and the combo's index, so it has to follow their setting.
  ShowSignAndOffset();
}

// Runs the same path as a real choice, so displayChanged is emitted even if the mode stays the
// same.
void TimeDisplayPicker::ChooseShownMode() { OnModeChosen(mode_->currentIndex()); }

void TimeDisplayPicker::OnModeChosen(int index) {
  TakePickedOffset();
  display_.ChooseComboIndex(index);
  ShowSignAndOffset();
  emit displayChanged();
}

void TimeDisplayPicker::OnSignClicked() {
  // The offset needs no reading here: OnOffsetPicked has already stored its edits.
  display_.ToggleSign();
  ShowSignAndOffset();
  emit displayChanged();
}

void TimeDisplayPicker::OnOffsetPicked() {
  TakePickedOffset();
  emit displayChanged();
}

// The editor holds a time of day, which can't be negative; the direction is kept apart, in the
// display's sign.
void TimeDisplayPicker::TakePickedOffset() {
  const QTime picked = offsetPicker_->time();
  display_.SetManualOffset(TimeOfDay{picked.hour(), picked.minute(), picked.second()});
}

// The sign and the offset show only for the manual offset.
void TimeDisplayPicker::ShowSignAndOffset() {
  signButton_->setText(display_.Negative() ? QStringLiteral("-") : QStringLiteral("+"));
  // Follows the combo rather than the display, so the combo must already show the new mode.
  const bool manual = mode_->currentIndex() == kManualIndex;
  signButton_->setVisible(manual);
  offsetPicker_->setVisible(manual);
}

}  // namespace orvanta::gui
