// The audio test dialog: what it hands its opener for a melody and a call.
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "common/gui_test_support.h"
#include "diagnostics/audio_test_dialog.h"
#include "widgets/filtered_edit.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::testing::MessageBoxScript;

// Exercises the audio test dialog on its own, with no controller behind it: the controls are set
// as a user would set them, the buttons are clicked, and signal spies catch what the dialog hands
// on. Each test builds a fresh dialog, so no selection or number carries over. A request leaves
// the dialog only as a signal, so a refused number shows as an unchanged spy count together with
// one message box.
class AudioTestDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void OpensWithTheFirstItemsAndAnEmptyNumber() {
    AudioTestDialog dlg;
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Тестирование аудио"));
    QCOMPARE(dlg.MelodyCombo()->count(), 10);
    QCOMPARE(dlg.MelodyCombo()->itemText(0), QStringLiteral("0"));
    QCOMPARE(dlg.VolumeCombo()->count(), 8);
    QCOMPARE(dlg.VolumeCombo()->itemText(7), QStringLiteral("7"));
    QCOMPARE(dlg.MelodyCombo()->currentIndex(), 0);
    QCOMPARE(dlg.VolumeCombo()->currentIndex(), 0);
    QVERIFY(dlg.NumberEdit()->text().isEmpty());
  }

  void PlayHandsVolumeTimesHundredPlusMelody() {
    AudioTestDialog dlg;
    QSignalSpy spy(&dlg, &AudioTestDialog::melodyTestRequested);
    dlg.VolumeCombo()->setCurrentIndex(3);
    // Volume 3 with melody 0 gives 3 * 100 + 0 = 300. The volume stays selected after the click,
    // so melody 9 then gives 309.
    dlg.findChild<QPushButton*>(QStringLiteral("play"))->click();  // melody item "0"
    dlg.MelodyCombo()->setCurrentIndex(9);
    dlg.findChild<QPushButton*>(QStringLiteral("play"))->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[0][0].toInt(), 300);
    QCOMPARE(spy[1][0].toInt(), 309);
  }

  void DialHandsTheNumberOrSaysWhyNot() {
    MessageBoxScript boxes;
    AudioTestDialog dlg;
    dlg.show();
    QSignalSpy spy(&dlg, &AudioTestDialog::testCallRequested);
    dlg.NumberEdit()->setFocus();
    QTest::keyClicks(dlg.NumberEdit(), QStringLiteral("+7916a1234567"));  // digits only
    QCOMPARE(dlg.NumberEdit()->text(), QStringLiteral("79161234567"));
    dlg.findChild<QPushButton*>(QStringLiteral("dial"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("79161234567"));

    // Digits alone pass the typing filter, so this number is refused only at the click.
    dlg.NumberEdit()->setText(QStringLiteral("123"));
    dlg.findChild<QPushButton*>(QStringLiteral("dial"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(boxes.Count(), 1);
  }
};

QTEST_MAIN(AudioTestDialogTest)
#include "audio_test_dialog_test.moc"
