// The main window follows a change made through the accessibility
// interface as it follows typing: the profile is marked " *" and leaving
// the program asks first. Loading a profile marks nothing.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/app_test_support.h"
#include "common/gui_test_support.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

class AccessibleChangesTest : public QObject {
  Q_OBJECT

  static QString StateText(QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("profileState"))->text();
  }

 private slots:
  void ChangeMarksAndExitAsks_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("set text") << QStringLiteral("apn");
    QTest::newRow("toggle") << QStringLiteral("freezeCheck");
  }
  void ChangeMarksAndExitAsks() {
    QFETCH(QString, control);
    MessageBoxScript boxes;
    DataDirectory data;
    data.AddProfile("alpha", DistinctRecord(1001, "alpha.apn"));
    data.AddProfile("beta", DistinctRecord(2002, "beta.apn"));
    data.WriteSettings("LastProfile=alpha\r\n");
    auto window = ShowMainWindow(data, "/dev/orvanta-test-no-such-port", false);
    QVERIFY(!StateText(window.get()).endsWith(QStringLiteral(" *")));

    // Loading the other profile is the program's own change.
    auto* profiles = window->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    profiles->setCurrentIndex(profiles->findText(QStringLiteral("beta")));
    emit profiles->activated(profiles->currentIndex());
    QCOMPARE(window->CurrentConfiguration().serverPort, uint16_t(2002));
    QVERIFY(!StateText(window.get()).endsWith(QStringLiteral(" *")));
    QVERIFY2(window->close(), "nothing changed: no question");
    QCOMPARE(boxes.Count(), 0);
    window->show();

    QWidget* widget = window->findChild<QWidget*>(control);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (qobject_cast<QLineEdit*>(widget))
      face->setText(QAccessible::Value, QStringLiteral("changed.apn"));
    else
      face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(StateText(window.get()).endsWith(QStringLiteral(" *")));

    // "Выход" asks whether to save; Cancel keeps the window.
    boxes.Answer(MessageAnswer::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(window->isVisible());
  }
};

QTEST_MAIN(AccessibleChangesTest)
#include "accessible_changes_test.moc"
