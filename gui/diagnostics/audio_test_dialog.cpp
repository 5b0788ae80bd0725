/*
 * Lets the user pick a melody with a volume, or type a phone number, and turns the button clicks
 * into signals. The dialog performs no test itself: OnPlay packs both list positions into one
 * code, and OnDial checks the number before passing it on. Neither closes the dialog, so tests can
 * be repeated until it is dismissed.
 */
#include "diagnostics/audio_test_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagnostics/service_requests.h"
#include "widgets/filtered_edit.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

namespace {

// The entries start at 0, so an entry's index equals the number it shows and callers can use
// currentIndex() directly. The combo has no parent until a layout adopts it.
QComboBox* NumberCombo(int last, const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  for (int i = 0; i <= last; ++i) combo->addItem(QString::number(i));
  combo->setCurrentIndex(0);
  return combo;
}
}  // namespace

AudioTestDialog::AudioTestDialog(QWidget* parent)
    : QDialog(parent), melody_(NumberCombo(9, "melody")), volume_(NumberCombo(7, "volume")), number_(new FilteredEdit) {
  setObjectName(QStringLiteral("CSoundTestDlg"));
  setWindowTitle(tr("Тестирование аудио"));

  auto* play = new QPushButton(tr("Проиграть"));
  play->setObjectName(QStringLiteral("play"));
  auto* melodyRow = new QHBoxLayout;
  // The labels name their lists for a screen reader too.
  auto* melodyLabel = new QLabel(tr("Номер мелодии: "));
  melodyLabel->setBuddy(melody_);
  auto* volumeLabel = new QLabel(tr("громкость:"));
  volumeLabel->setBuddy(volume_);
  melodyRow->addWidget(melodyLabel);
  melodyRow->addWidget(melody_);
  melodyRow->addWidget(volumeLabel);
  melodyRow->addWidget(volume_);
  melodyRow->addStretch();
  melodyRow->addWidget(play);
  auto* melodyGroup = new QGroupBox(tr("Мелодия"));
  melodyGroup->setLayout(melodyRow);

  number_->setObjectName(QStringLiteral("number"));
  number_->SetAllowedCharacters(QStringLiteral("0123456789"));
  auto* dial = new QPushButton(tr("Набрать номер"));
  dial->setObjectName(QStringLiteral("dial"));
  auto* callGrid = new QGridLayout;
  auto* numberLabel = new QLabel(tr("Номер телефона для исходящего голосового вызова: "));
  numberLabel->setBuddy(number_);
  callGrid->addWidget(numberLabel, 0, 0, 1, 2);
  callGrid->addWidget(number_, 1, 0);
  callGrid->addWidget(dial, 1, 1);
  auto* callGroup = new QGroupBox(tr("Звонок"));
  callGroup->setLayout(callGrid);

  auto* close = new QPushButton(tr("Закрыть"));
  close->setObjectName(QStringLiteral("close"));
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(melodyGroup);
  layout->addWidget(callGroup);
  layout->addLayout(closeRow);
  // Keeps Enter in the number edit from pressing a button. The buttons were created without a
  // parent, so this search finds them only after the layouts above have put them into the dialog.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(play, &QPushButton::clicked, this, &AudioTestDialog::OnPlay);
  connect(dial, &QPushButton::clicked, this, &AudioTestDialog::OnDial);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The volume takes the hundreds and the melody the units: volume 5 with melody 3 gives 503, and
// the largest code is 709.
void AudioTestDialog::OnPlay() { emit melodyTestRequested(volume_->currentIndex() * 100 + melody_->currentIndex()); }

void AudioTestDialog::OnDial() {
  const QString number = number_->text();
  // A number the call request cannot carry is refused here, with the reason.
  if (const auto problem = orvanta::diagnostics::CallNumberProblem(number.toStdString())) {
    // The focus returns to the edit once the message has been shown, so the number can be
    // corrected straight away, and no signal is sent.
    ShowMessage(this, orvanta::MessageIcon::kWarning, CoreText(*problem));
    number_->setFocus();
    return;
  }
  emit testCallRequested(number);
}

}  // namespace orvanta::gui
