// A change is the user's however it is made: the pages react to a value set
// through the accessibility interface (a screen reader's "set text",
// "toggle", "set value", or automation setting a list) as they do to typing
// and clicking, and only the program's own loading of a record is silent.
// Also: a stored number longer than what can be typed survives a read and a
// write untouched.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <functional>

#include "config/edge_icons.h"
#include "config/field_groups.h"
#include "config/text_fields.h"
#include "config_pages_fixture.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

namespace {

// One way of changing a control, as a table row.
struct Change {
  std::function<void(const ConfigPageSet&)> run;
};

template <class T>
T* Child(QWidget* page, const char* name) {
  T* child = page->findChild<T*>(QLatin1String(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

QAccessibleInterface* Face(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (!face) qFatal("no accessible interface");
  return face;
}

// What a screen reader does: sets an edit's text, runs a button's toggle
// action, sets a slider's value.
void SetTextByAccessibility(QWidget* edit, const QString& text) { Face(edit)->setText(QAccessible::Value, text); }
void ToggleByAccessibility(QWidget* button) {
  Face(button)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}
void SetValueByAccessibility(QWidget* slider, int value) { Face(slider)->valueInterface()->setCurrentValue(value); }

}  // namespace

Q_DECLARE_METATYPE(Change)

class UserChangesTest : public QObject {
  Q_OBJECT
 private slots:
  void ChangesOutsideLoadingMarkTheProfile_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("marks");
    QTest::newRow("text of the PIN") << Change{[](const ConfigPageSet& p) {
      SetTextByAccessibility(Child<QLineEdit>(p.general, "pinEdit"), QStringLiteral("4321"));
    }} << 1;
    QTest::newRow("text of the APN") << Change{[](const ConfigPageSet& p) {
      SetTextByAccessibility(Child<QLineEdit>(p.gprs, "apn"), QStringLiteral("other.apn"));
    }} << 1;
    QTest::newRow("one part of the server address") << Change{[](const ConfigPageSet& p) {
      SetTextByAccessibility(p.gprs->findChild<QLineEdit*>(QStringLiteral("ipField3")), QStringLiteral("9"));
    }} << 1;
    QTest::newRow("text of an SMS number") << Change{[](const ConfigPageSet& p) {
      SetTextByAccessibility(Child<QLineEdit>(p.sms, "number2"), QStringLiteral("79005550000"));
    }} << 1;
    QTest::newRow("toggle of coordinate freezing") << Change{[](const ConfigPageSet& p) {
      ToggleByAccessibility(Child<QCheckBox>(p.general, "freezeCheck"));
    }} << 1;
    QTest::newRow("toggle of the speed trigger") << Change{[](const ConfigPageSet& p) {
      ToggleByAccessibility(Child<QCheckBox>(p.logging, "speedOn"));
    }} << 1;
    QTest::newRow("toggle of a report part") << Change{[](const ConfigPageSet& p) {
      ToggleByAccessibility(Child<QCheckBox>(p.gprs, "altitude"));
    }} << 1;
    QTest::newRow("a navigation choice") << Change{[](const ConfigPageSet& p) {
      for (const char* name : {"nav0", "nav1", "nav2"}) {
        auto* radio = Child<QRadioButton>(p.general, name);
        if (!radio->isChecked()) return radio->setChecked(true);
      }
    }} << 1;
    QTest::newRow("value of the volume") << Change{[](const ConfigPageSet& p) {
      SetValueByAccessibility(Child<QSlider>(p.voice, "volume"), 7);
    }} << 1;
    QTest::newRow("selection of an input mode") << Change{[](const ConfigPageSet& p) {
      Child<QComboBox>(p.inputs, "inputMode1")->setCurrentIndex(1);
    }} << 1;
    QTest::newRow("selection of the SMS format") << Change{[](const ConfigPageSet& p) {
      Child<QComboBox>(p.sms, "format2")->setCurrentIndex(1);
    }} << 1;
  }
  void ChangesOutsideLoadingMarkTheProfile() {
    QFETCH(Change, change);
    QFETCH(int, marks);
    ConfigPages set;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    QCOMPARE(set.ProfileChanges(), 0);
    change.run(set.pages);
    QCOMPARE(set.ProfileChanges(), marks);
    // Loading a record again is the program's own doing: no mark.
    set.ResetProfileChanges();
    LoadAllPages(set.pages, TypicalRecord(), 4);
    LoadAllPages(set.pages, FilledRecord(0xFF), 4);
    QCOMPARE(set.ProfileChanges(), 0);
  }

  // Ticking "ДУЖ №2" through its accessible action runs the same relays as
  // a click: the AN2 list shows the sensor and locks, the GPRS page's AN2
  // box greys, IN5 is taken on the logging page.
  void AccessibleToggleRunsTheRelays() {
    ConfigPages set;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    auto* an2 = Child<QComboBox>(set.pages.inputs, "anFilter2");
    QVERIFY(an2->isEnabled());
    ToggleByAccessibility(Child<QCheckBox>(set.pages.inputs, "fuel2"));
    QCOMPARE(an2->currentText(), QStringLiteral("ДУЖ №2"));
    QVERIFY(!an2->isEnabled());
    QCOMPARE(Child<QComboBox>(set.pages.inputs, "inputMode5")->currentText(), QStringLiteral("Цифровой ДУЖ"));
    auto* gprsAn2 = Child<QCheckBox>(set.pages.gprs, "an2");
    QCOMPARE(gprsAn2->checkState(), Qt::PartiallyChecked);
    QCOMPARE(gprsAn2->text(), QStringLiteral("ДУЖ №2"));
    QVERIFY(set.pages.logging->Edges()->In5Locked());
    QVERIFY(set.ProfileChanges() > 0);

    // An input mode set from outside reaches the edge pictures.
    Child<QComboBox>(set.pages.inputs, "inputMode3")->setCurrentIndex(1);
    QVERIFY(set.pages.sms->Edges(1)->Picture(2, true).contains(QStringLiteral("pulse")));
  }

  // A stored number of 16 digits (one more than can be typed) comes back
  // whole after a plain read and write; once the user edits the field the
  // typing limit is back.
  void StoredSixteenDigitNumbersSurvive_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("edit");
    QTest::newRow("SMS centre") << int(PhoneField::SmsCenter) << QStringLiteral("center");
    QTest::newRow("stream 1") << int(PhoneField::SmsNumber1) << QStringLiteral("number1");
    QTest::newRow("stream 2") << int(PhoneField::SmsNumber2) << QStringLiteral("number2");
  }
  void StoredSixteenDigitNumbersSurvive() {
    QFETCH(int, field);
    QFETCH(QString, edit);
    const std::string sixteen = "7900123456789012";
    DeviceConfig record = TypicalRecord();
    QVERIFY(SetPhone(&record, PhoneField(field), sixteen));
    ConfigPages set;
    LoadAllPages(set.pages, record, 4);
    auto* number = set.pages.sms->findChild<QLineEdit*>(edit);
    QCOMPARE(number->text(), QString::fromStdString(sixteen));
    DeviceConfig stored = record;
    QCOMPARE(StoreAllPages(set.pages, stored, nullptr), 0);
    QCOMPARE(FormatPhone(stored, PhoneField(field)), sixteen);
    QCOMPARE(set.ProfileChanges(), 0);

    // The user shortens it by one digit: 15 is then the most that fits.
    number->setFocus();
    number->end(false);
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, "12");
    QCOMPARE(number->text(), QString::fromStdString(sixteen.substr(0, 15)));
  }
};

QTEST_MAIN(UserChangesTest)
#include "user_changes_test.moc"
