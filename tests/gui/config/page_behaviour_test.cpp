// What each page does while the user works on it: enabling rules, texts that
// follow other controls, normalisation when a field is left, the requests
// the general and voice pages send, and which changes mark the profile.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "config/edge_icons.h"
#include "config/field_groups.h"
#include "config/ip_address_edit.h"
#include "config_pages_fixture.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

namespace {

// Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the helper
// sends it by hand after the index has changed.
void UserSelect(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// The event goes straight to the field, so no shown window or real focus is needed. sendEvent
// returns after the handlers have run, so the caller can check the normalised text at once.
void LeaveField(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

// Finds a control at any depth by type and object name, so renaming a control in a page breaks
// these tests. A miss ends the whole program, since callers use the pointer without checking it.
template <class T>
T* Child(QWidget* page, const char* name) {
  T* child = page->findChild<T*>(QLatin1String(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

}  // namespace

// Each test builds its own ConfigPages, so no state passes from one to the next, and loads a
// record before it acts. The host window is never shown here, which is why the tests ask isHidden
// and isEnabled: isVisible would be false for every control.
class PageBehaviourTest : public QObject {
  Q_OBJECT
 private slots:
  void GeneralPagePasswordAndIdRequests() {
    ConfigPages set;
    GeneralPage* page = set.pages.general;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    QCOMPARE(Child<QLabel>(page, "passwordState")->text(), QStringLiteral("Доступ к контроллеру не защищен паролем"));
    QCOMPARE(Child<QPushButton>(page, "passwordButton")->text(), QStringLiteral("Установить пароль"));
    page->SetPasswordState(QStringLiteral("1234"));
    QCOMPARE(Child<QLabel>(page, "passwordState")->text(), QStringLiteral("Доступ к контроллеру защищен паролем"));
    QCOMPARE(Child<QPushButton>(page, "passwordButton")->text(), QStringLiteral("Изменить (удалить) пароль"));

    // The page announces the request; the owner runs the dialog and the
    // exchange and sets the state once the controller took the password.
    QSignalSpy passwordRequests(page, &GeneralPage::passwordChangeRequested);
    Child<QPushButton>(page, "passwordButton")->click();
    QCOMPARE(passwordRequests.count(), 1);
    QCOMPARE(Child<QLabel>(page, "passwordState")->text(), QStringLiteral("Доступ к контроллеру защищен паролем"));

    auto* changeId = Child<QPushButton>(page, "changeIdButton");
    QVERIFY(changeId->isHidden());
    page->SetChangeIdButtonVisible(true);
    QVERIFY(!changeId->isHidden());
    QSignalSpy idRequests(page, &GeneralPage::idChangeRequested);
    changeId->click();
    QCOMPARE(idRequests.count(), 1);
    QCOMPARE(page->IdText(), QStringLiteral("4"));
    // The text is kept as given, leading zeros included; only StoreConfig turns it into a number,
    // so "0042" comes back as 42 below.
    page->SetIdText(QStringLiteral("0042"));
    QCOMPARE(Child<QLineEdit>(page, "idEdit")->text(), QStringLiteral("0042"));
    // Nothing so far belongs to the profile: setting the password state, sending the two requests
    // and replacing the ID text leave the count at 0.
    QCOMPARE(set.ProfileChanges(), 0);

    // The navigation and battery choices are stored, so they mark the profile.
    Child<QRadioButton>(page, "nav1")->click();
    Child<QRadioButton>(page, "battery2")->click();
    // Two clicks, two notices: a button that loses its check because another was chosen must not
    // send one as well.
    QCOMPARE(set.ProfileChanges(), 2);
    DeviceConfig stored = TypicalRecord();
    int id = 0;
    QVERIFY(page->StoreConfig(stored, &id));
    QCOMPARE(id, 42);
    // The number in a button's name is not the stored value: nav1 stores 2 and battery2 stores 3.
    QCOMPARE(GetHwMode(stored).navSystem, uint8_t(2));
    QCOMPARE(GetHwMode(stored).batteryCharging, uint8_t(3));
  }

  void DigitEditsTakeDigitsAndLetThePlaceholderBeDeleted() {
    ConfigPages set;
    LoadAllPages(set.pages, FilledRecord(0xFF), 4);
    auto* pin = Child<QLineEdit>(set.pages.general, "pinEdit");
    QCOMPARE(pin->text(), QStringLiteral("---"));
    pin->setCursorPosition(3);
    QTest::keyClick(pin, Qt::Key_Backspace);
    // Backspace has left two dashes. The letters and the space are refused and the digits are
    // added behind the dashes, which gives "--12".
    QTest::keyClicks(pin, "a1 2x");
    QCOMPARE(pin->text(), QStringLiteral("--12"));
    DeviceConfig stored = FilledRecord(0xFF);
    // The store succeeds although the text is no usable PIN; the field in the record is just left
    // alone.
    QVERIFY(set.pages.general->StoreConfig(stored, nullptr));
    QCOMPARE(stored.simPin, 0xFFFFFFFFu);  // not digits only: the PIN stays
    pin->selectAll();
    // The first digit replaces the selected text and the ninth is dropped, as the field holds
    // eight characters.
    QTest::keyClicks(pin, "123456789");
    QCOMPARE(pin->text(), QStringLiteral("12345678"));
    QVERIFY(set.pages.general->StoreConfig(stored, nullptr));
    // The PIN is stored with one hexadecimal digit for each decimal digit, so the text 12345678
    // becomes 0x12345678.
    QCOMPARE(stored.simPin, 0x12345678u);
    // One Backspace, two accepted digits and then eight more make 11. Refused keys count for
    // nothing.
    QCOMPARE(set.ProfileChanges(), 11);
  }

  void LoggingPageMinimumPeriodBox() {
    ConfigPages set;
    LoggingPage* page = set.pages.logging;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    auto* box = Child<QCheckBox>(page, "minPeriodOn");
    auto* edit = Child<QLineEdit>(page, "minPeriod");
    QVERIFY(box->isChecked() && edit->isEnabled());
    // The record holds logSpeed 10 while the page shows 19: the field is a converted value, not a
    // copy.
    QCOMPARE(Child<QLineEdit>(page, "speed")->text(), QStringLiteral("19"));
    // Clearing the box overwrites the period of 10 with 0. Ticking it again only enables the
    // field; the old value does not come back.
    box->click();
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(!edit->isEnabled());
    box->click();
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // Only the two clicks count. The 0 the page wrote into the field by itself adds no change.
    QCOMPARE(set.ProfileChanges(), 2);
    Child<QCheckBox>(page, "counterOn")->click();
    QVERIFY(!Child<QLineEdit>(page, "counter")->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(page, "course"), "5");
    QCOMPARE(set.ProfileChanges(), 4);
  }

  void GprsPageProvidersAndReportSize() {
    ConfigPages set;
    GprsPage* page = set.pages.gprs;
    DeviceConfig record = TypicalRecord();
    record.flags = 0x2;
    record.gprsOmit = 0;
    SetServerIp(&record, "1.2.3.4");
    LoadAllPages(set.pages, record, 4);
    auto* protocol = Child<QComboBox>(page, "protocol");
    auto* ip = Child<IpAddressEdit>(page, "ip");
    auto* port = Child<QLineEdit>(page, "port");
    // Two fixed entries come first and the two providers of the fixture's file follow, so provider
    // A has index 2 and B index 3.
    QCOMPARE(protocol->count(), 4);
    QCOMPARE(protocol->itemText(0), QStringLiteral("Система \"Верента\""));
    QCOMPARE(protocol->itemText(1), QStringLiteral("Произвольный провайдер"));
    QCOMPARE(protocol->itemText(3), QStringLiteral("B"));
    // no provider has this address
    QCOMPARE(protocol->currentIndex(), 1);
    QVERIFY(ip->isEnabled() && port->isEnabled());

    UserSelect(protocol, 2);
    QVERIFY(!ip->isEnabled() && !port->isEnabled());
    QCOMPARE(ip->Text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(port->text(), QStringLiteral("5000"));
    // Choosing a provider also fills in the address and the port, yet the whole choice counts as
    // one change.
    QCOMPARE(set.ProfileChanges(), 1);
    DeviceConfig stored = record;
    QVERIFY(page->StoreConfig(stored));
    QCOMPARE(stored.serverIp, 0x0A000001u);
    QCOMPARE(stored.serverPort, uint16_t(5000));

    // Going back to the free choice unlocks the fields but keeps provider A's address, which the
    // typing below extends.
    UserSelect(protocol, 1);
    QVERIFY(ip->isEnabled());
    QTest::keyClicks(ip->Field(3), "9");  // "19"
    QCOMPARE(ip->Text(), QStringLiteral("10.0.0.19"));
    QTest::keyClicks(ip->Field(0), ".");
    QVERIFY(page->StoreConfig(stored));
    QCOMPARE(stored.serverIp, 0x0A000013u);
    ip->Field(2)->clear();
    QVERIFY2(!page->StoreConfig(stored), "an empty address part is refused");

    auto* size = Child<QLabel>(page, "reportSize");
    QCOMPARE(size->text(), QStringLiteral("26 байт"));
    // Nothing was omitted in the loaded record, so both boxes start ticked. Clearing them takes 5
    // bytes off the 26 together.
    Child<QCheckBox>(page, "altitude")->click();
    Child<QCheckBox>(page, "counter")->click();
    QCOMPARE(size->text(), QStringLiteral("21 байт"));

    // The internet password shows only while it is being typed.
    QCOMPARE(Child<QLineEdit>(page, "password")->echoMode(), QLineEdit::PasswordEchoOnEdit);

    auto* warning = Child<QLabel>(page, "gprsWarning");
    QVERIFY(warning->isHidden());
    page->ShowGprsWarning(true);
    QVERIFY(!warning->isHidden());
  }

  void SmsPageStreamsAndReplies() {
    ConfigPages set;
    SmsPage* page = set.pages.sms;
    DeviceConfig record = FilledRecord(0xFF);
    record.sms = 0u | (1u << 2);  // commands from anyone, replies to all to number 1
    LoadAllPages(set.pages, record, 4);
    auto* number1 = Child<QLineEdit>(page, "number1");
    // Both numbers are loaded from bytes of 0xFF, but number 1 appears empty while number 2 shows
    // the placeholder.
    QCOMPARE(number1->text(), QString());
    QCOMPARE(Child<QLineEdit>(page, "number2")->text(), QStringLiteral("---"));
    // An empty number switches off its whole stream: format, interval and edge icons. The
    // placeholder in number 2 does not count as empty, so format2 stays enabled.
    QVERIFY(!Child<QComboBox>(page, "format1")->isEnabled());
    QVERIFY(!Child<QLineEdit>(page, "minInterval1")->isEnabled());
    QVERIFY(!page->Edges(0)->Icon(0, true)->isEnabled());
    QVERIFY(Child<QComboBox>(page, "format2")->isEnabled());
    QCOMPARE(Child<QRadioButton>(page, "replyOnlyNumber1")->text(), QStringLiteral("Отвечать на SMS только с номера +"));

    // Typing the number enables the stream at once and completes the titles and button texts that
    // quote it, without leaving the field.
    QTest::keyClicks(number1, "79001112233");
    QVERIFY(Child<QComboBox>(page, "format1")->isEnabled());
    QVERIFY(page->Edges(0)->Icon(0, true)->isEnabled());
    QCOMPARE(Child<QGroupBox>(page, "stream1")->title(), QStringLiteral("SMS сообщения для номера +79001112233"));
    QCOMPARE(Child<QRadioButton>(page, "incomingOnlyNumber1")->text(),
             QStringLiteral("Разрешить обработку SMS только с номера +79001112233"));
    QCOMPARE(Child<QGroupBox>(page, "stream2")->title(), QString());

    auto* interval = Child<QLineEdit>(page, "minInterval1");
    // Zero is allowed while the field is being edited and becomes 1 when it is left. One unit is 5
    // seconds, hence "x5 = 5".
    interval->setText(QStringLiteral("0"));
    LeaveField(interval);
    QCOMPARE(interval->text(), QStringLiteral("1"));
    QCOMPARE(Child<QLabel>(page, "seconds1")->text(), QStringLiteral("x5 = 5 секунд"));

    auto* replyAll = Child<QRadioButton>(page, "replyAll");
    auto* toSender = Child<QCheckBox>(page, "replyToSender");
    auto* toNumber1 = Child<QCheckBox>(page, "replyToNumber1");
    QVERIFY(replyAll->isChecked() && toNumber1->isChecked() && toNumber1->isEnabled());
    toNumber1->click();
    QVERIFY2(toNumber1->isChecked(), "the last destination cannot be cleared");
    // Taking commands from number 1 alone also moves the reply choice to number 1 and disables the
    // wider choices.
    Child<QRadioButton>(page, "incomingOnlyNumber1")->click();
    QVERIFY(Child<QRadioButton>(page, "replyOnlyNumber1")->isChecked());
    QVERIFY(!replyAll->isEnabled() && !toSender->isEnabled());
    Child<QRadioButton>(page, "incomingRefuse")->click();
    QVERIFY(!Child<QRadioButton>(page, "replyForbid")->isEnabled());
    // This enables "reply to all" again but does not select it. The choice stays on number 1, so
    // the destinations remain disabled and the stored reply mode is 0.
    Child<QRadioButton>(page, "incomingAll")->click();
    QVERIFY(replyAll->isEnabled());
    QVERIFY2(!toSender->isEnabled(), "the destinations follow \"reply to all\" only");

    DeviceConfig stored = record;
    QVERIFY(page->StoreConfig(stored));
    QCOMPARE(GetSms(stored).replyMode, uint8_t(0));
    QCOMPARE(GetSms(stored).stream1MinInterval, uint8_t(1));
    QCOMPARE(FormatPhone(stored, PhoneField::SmsNumber1), std::string("79001112233"));

    // A number that is too short makes the whole store fail, while an empty one is accepted.
    Child<QLineEdit>(page, "center")->setText(QStringLiteral("12345"));
    QVERIFY(!page->StoreConfig(stored));
    Child<QLineEdit>(page, "center")->clear();
    QVERIFY(page->StoreConfig(stored));
  }

  void VoicePageNumberTestsAndModes() {
    ConfigPages set;
    VoicePage* page = set.pages.voice;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    auto* number = Child<QLineEdit>(page, "hangUpNumber");
    QCOMPARE(number->text(), QStringLiteral("+79001234567"));
    number->setText(QStringLiteral("12+34"));
    // Leaving the field drops a plus that is not at the front. The rewritten text is a change of
    // its own, so two texts set and two rewritten give the 4 below.
    LeaveField(number);
    QCOMPARE(number->text(), QStringLiteral("1234"));
    DeviceConfig stored = TypicalRecord();
    QVERIFY(!page->StoreConfig(stored));
    QVERIFY2(SameRecord(stored, TypicalRecord()), "nothing of the page is written");
    number->setText(QStringLiteral("+7+9001234567"));
    LeaveField(number);
    QCOMPARE(number->text(), QStringLiteral("+79001234567"));

    // Text set from outside (as the accessibility layer does) is a user
    // change: the four settings above marked the profile.
    QCOMPARE(set.ProfileChanges(), 4);
    set.ResetProfileChanges();

    auto* volume = Child<QSlider>(page, "volume");
    QCOMPARE(page->Volume(), 4);
    QTest::keyClick(volume, Qt::Key_Right);
    QCOMPARE(page->Volume(), 5);
    // a keyboard step counts
    QCOMPARE(set.ProfileChanges(), 1);

    QSignalSpy melodies(page, &VoicePage::melodyTestRequested);
    QSignalSpy calls(page, &VoicePage::testCallRequested);
    Child<QToolButton>(page, "playButton")->click();
    Child<QPushButton>(page, "callButton")->click();
    QCOMPARE(melodies.count(), 1);
    // The request packs both values into one number, volume times 100 plus melody: 5 * 100 + 3.
    QCOMPARE(melodies.at(0).at(0).toInt(), 503);  // volume 5, melody 3
    QCOMPARE(calls.count(), 1);
    QCOMPARE(calls.at(0).at(0).toString(), QStringLiteral("+79001234567"));

    page->SetLinkReady(false);
    QVERIFY(!Child<QPushButton>(page, "callButton")->isEnabled());
    auto* echo = Child<QComboBox>(page, "echo");
    // The echo list looks at the link only inside SetExtendedMode. A later SetLinkReady changes
    // nothing for it in either direction, so the mode has to be set again before a restored link
    // enables the list.
    page->SetExtendedMode(true);
    QVERIFY2(!echo->isEnabled(), "the link is not ready");
    page->SetLinkReady(true);
    QVERIFY2(!echo->isEnabled(), "decided when the mode switches");
    page->SetExtendedMode(true);
    QVERIFY(echo->isEnabled());
    page->SetLinkReady(false);
    QVERIFY(echo->isEnabled());
    page->SetExtendedMode(false);
    QVERIFY(!echo->isEnabled());

    Child<QCheckBox>(page, "hangUpOn")->click();
    QVERIFY(!number->isEnabled());
    Child<QCheckBox>(page, "melodyOn")->click();
    QVERIFY(!Child<QComboBox>(page, "melody")->isEnabled());
    // The volume step and the two boxes make 3. The melody and call buttons, the link state and
    // the mode do not mark the profile.
    QCOMPARE(set.ProfileChanges(), 3);
  }
};

// Supplies main with a QApplication, which widgets need. The moc file is included after the class
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PageBehaviourTest)
#include "page_behaviour_test.moc"
