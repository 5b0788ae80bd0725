// The inputs page's choices reaching the other pages through the main
// window's relay: fuel sensors lock the AN and IN5 lists, grey the GPRS
// page's AN boxes and lock the IN5 edge icons; input modes change the icons.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include "config/edge_icons.h"
#include "config/field_groups.h"
#include "config_pages_fixture.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

namespace {

// What the user's choice in a list does: the selection, then its notice.
void UserSelect(QComboBox* combo, int index) {
  // setCurrentIndex raises currentIndexChanged but not activated, which Qt keeps for a choice made
  // by the user, so that signal is emitted by hand. The index is set first, so a slot that reads
  // the list already sees the new item.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// A missing control ends the program through qFatal, so callers use the result without a null
// check.
template <class T>
T* Child(QWidget* page, const char* name) {
  T* child = page->findChild<T*>(QLatin1String(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

// Logging and the two SMS streams have separate icon sets. Checking all three catches a relay that
// reaches one page and misses another.
std::vector<EdgeIcons*> EdgeIconSets(const ConfigPages& set) {
  return {set.pages.logging->Edges(), set.pages.sms->Edges(0), set.pages.sms->Edges(1)};
}

// IN5's two edge bits are 8 and 9, hence the mask 0x300. They start cleared in all three event
// words, so edges found on later must come from the sensor lock.
DeviceConfig RecordWithIn5Pulse() {
  DeviceConfig record = TypicalRecord();  // AN2 filters 30 s
  record.Hw_Mode |= 1u << 9;                // IN5 a pulse detector
  record.log &= ~0x300u;                    // IN5 edges off
  record.sms1Events &= ~0x300u, record.sms2Events &= ~0x300u;
  return record;
}

}  // namespace

class PageRelaysTest : public QObject {
  Q_OBJECT
 private slots:
  // Takes sensor 2 through a whole cycle: tick, store, untick. The record must keep what the user
  // chose before the sensor took the lists over, and unticking must bring those choices back on
  // screen.
  void FuelSensorLocksListsAndReachesTheOtherPages() {
    ConfigPages set;
    const DeviceConfig record = RecordWithIn5Pulse();
    LoadAllPages(set.pages, record, 4);
    auto* an2 = Child<QComboBox>(set.pages.inputs, "anFilter2");
    auto* in5 = Child<QComboBox>(set.pages.inputs, "inputMode5");
    auto* gprsAn2 = Child<QCheckBox>(set.pages.gprs, "an2");
    QCOMPARE(an2->currentText(), QStringLiteral("30 секунд"));

    // click() emits a button's usual signals without a shown window, and the relays run before it
    // returns, so the checks can follow at once.
    Child<QCheckBox>(set.pages.inputs, "fuel2")->click();
    QCOMPARE(an2->currentText(), QStringLiteral("ДУЖ №2"));
    QVERIFY(!an2->isEnabled());
    QCOMPARE(in5->currentText(), QStringLiteral("Цифровой ДУЖ"));
    QVERIFY(!in5->isEnabled());
    // The partial state marks a box taken by a sensor, distinct from the user's own checked and
    // unchecked.
    QCOMPARE(gprsAn2->checkState(), Qt::PartiallyChecked);
    QCOMPARE(gprsAn2->text(), QStringLiteral("ДУЖ №2"));
    for (EdgeIcons* icons : EdgeIconSets(set)) {
      QVERIFY(icons->In5Locked());
      // Index 4 is IN5. Both edges were off in the record, so the lock itself has turned them on.
      QVERIFY(icons->Edges().rising[4] && icons->Edges().falling[4]);
      QVERIFY(!icons->Icon(4, true)->isEnabled() && !icons->Icon(4, false)->isEnabled());
      // IN4, the neighbour, must stay usable: a lock applied to the whole row would fail here.
      QVERIFY(icons->Icon(3, true)->isEnabled());
    }
    QVERIFY(set.ProfileChanges() > 0);

    DeviceConfig stored = record;
    // A result of 0 means that no page was found invalid. The store works on a copy of the loaded
    // record, which stays untouched for comparison.
    QCOMPARE(StoreAllPages(set.pages, stored, nullptr), 0);
    QVERIFY(GetHwMode(stored).fuelSensor[1]);
    QCOMPARE(GetLog(stored).anFilter[1], uint8_t(1));  // 30 s, not the sensor item
    QCOMPARE(GetHwMode(stored).inputMode[4], uint8_t(1));  // the IN5 mode chosen before
    QVERIFY(GetLog(stored).edges.rising[4] && GetLog(stored).edges.falling[4]);
    // A greyed box must not be stored as a report part the user has left out.
    QCOMPARE(GetGprsOmit(stored).an2, false);

    Child<QCheckBox>(set.pages.inputs, "fuel2")->click();
    QCOMPARE(an2->currentText(), QStringLiteral("30 секунд"));
    QVERIFY(an2->isEnabled());
    // The item that showed the sensor is gone again, leaving the four filter choices.
    QCOMPARE(an2->count(), 4);
    QCOMPARE(in5->currentText(), QStringLiteral("Детектор импульсов"));
    QVERIFY(in5->isEnabled());
    QCOMPARE(gprsAn2->checkState(), Qt::Checked);
    QCOMPARE(gprsAn2->text(), QStringLiteral("Состояние AN2"));
    for (EdgeIcons* icons : EdgeIconSets(set)) {
      QVERIFY(!icons->In5Locked());
      QVERIFY(icons->Edges().rising[4]);  // unlocking keeps the values
      QVERIFY(icons->Icon(4, true)->isEnabled());
    }
  }

  void In5IconsIgnoreClicksWhileLocked() {
    ConfigPages set;
    DeviceConfig record = RecordWithIn5Pulse();
    // Bit 14 is sensor 1, so here IN5 is locked by loading alone, with no click on the inputs
    // page.
    record.Hw_Mode |= 1u << 14;
    LoadAllPages(set.pages, record, 4);
    // The simulated mouse click is delivered to a position in a window, so the host is shown and
    // exposed first.
    set.Host().show();
    QVERIFY(QTest::qWaitForWindowExposed(&set.Host()));
    EdgeIcons* icons = set.pages.logging->Edges();
    QVERIFY(icons->In5Locked());
    const QString before = icons->Picture(4, true);
    QTest::mouseClick(icons->Icon(4, true), Qt::LeftButton);
    QCOMPARE(icons->Picture(4, true), before);
    QVERIFY(icons->Edges().rising[4]);
    // Neither the load, the lock it caused nor the ignored click may count as a user's change.
    QCOMPARE(set.ProfileChanges(), 0);

    // Another input's icon toggles, redraws and marks the profile.
    QVERIFY(!icons->Edges().falling[2]);
    QTest::mouseClick(icons->Icon(2, false), Qt::LeftButton);
    QVERIFY(icons->Edges().falling[2]);
    QVERIFY(icons->Picture(2, false).endsWith(QStringLiteral("discrete-falling-on.png")));
    QCOMPARE(set.ProfileChanges(), 1);
  }

  void OneOfTwoSensorsKeepsIn5Locked() {
    ConfigPages set;
    LoadAllPages(set.pages, RecordWithIn5Pulse(), 4);
    // The sensors on are 1, then 1 and 3, then 3 alone. Turning sensor 1 off frees AN1, but IN5
    // must stay locked while sensor 3 remains.
    Child<QCheckBox>(set.pages.inputs, "fuel1")->click();
    Child<QCheckBox>(set.pages.inputs, "fuel3")->click();
    Child<QCheckBox>(set.pages.inputs, "fuel1")->click();
    QVERIFY(!Child<QComboBox>(set.pages.inputs, "inputMode5")->isEnabled());
    QVERIFY(Child<QComboBox>(set.pages.inputs, "anFilter1")->isEnabled());
    for (EdgeIcons* icons : EdgeIconSets(set)) QVERIFY(icons->In5Locked());
    QCOMPARE(Child<QCheckBox>(set.pages.gprs, "an1")->checkState(), Qt::Checked);
    QCOMPARE(Child<QCheckBox>(set.pages.gprs, "an3")->checkState(), Qt::PartiallyChecked);
  }

  void ASensorChangeKeepsTheOtherAnReportChoices() {
    ConfigPages set;
    LoadAllPages(set.pages, RecordWithIn5Pulse(), 4);
    auto* gprsAn1 = Child<QCheckBox>(set.pages.gprs, "an1");
    // AN1 is unticked by the user before sensor 2 is turned on. A relay that refreshed all the AN
    // boxes from the loaded record would tick it again.
    gprsAn1->click();
    QCOMPARE(gprsAn1->checkState(), Qt::Unchecked);
    Child<QCheckBox>(set.pages.inputs, "fuel2")->click();
    QCOMPARE(gprsAn1->checkState(), Qt::Unchecked);
    // A greyed box ignores clicks.
    auto* gprsAn2 = Child<QCheckBox>(set.pages.gprs, "an2");
    gprsAn2->click();
    QCOMPARE(gprsAn2->checkState(), Qt::PartiallyChecked);
  }

  void InputModeChangesTheEdgeIcons() {
    ConfigPages set;
    LoadAllPages(set.pages, TypicalRecord(), 4);
    // Watches the inputs page's signal itself, so a failure can be placed either before the relay
    // or after it.
    QSignalSpy relayed(set.pages.inputs, &InputsPage::inputModeChanged);
    for (EdgeIcons* icons : EdgeIconSets(set)) QVERIFY(icons->Picture(2, true).contains(QStringLiteral("/discrete-")));
    // The control names count from 1 and the signal from 0: inputMode3 set to item 1 must arrive
    // as input 2, mode 1. One signal is expected although UserSelect raises two notices on the
    // list.
    UserSelect(Child<QComboBox>(set.pages.inputs, "inputMode3"), 1);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toInt(), 2);
    QCOMPARE(relayed.at(0).at(1).toInt(), 1);
    for (EdgeIcons* icons : EdgeIconSets(set)) {
      QVERIFY(icons->Picture(2, true).contains(QStringLiteral("/pulse-rising-")));
      QVERIFY(icons->Picture(2, false).contains(QStringLiteral("/pulse-falling-")));
      // The picture names are put together from mode, edge and state, so both edges of all five
      // inputs are looked up to catch a name with no picture behind it.
      for (int k = 0; k < 5; ++k) {
        QVERIFY2(QFile::exists(icons->Picture(k, true)), qPrintable(icons->Picture(k, true)));
        QVERIFY2(QFile::exists(icons->Picture(k, false)), qPrintable(icons->Picture(k, false)));
      }
    }
    QVERIFY(set.ProfileChanges() > 0);
  }
};

QTEST_MAIN(PageRelaysTest)
#include "page_relays_test.moc"
