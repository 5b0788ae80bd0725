// The production-line window's list of units on its own: the newest row
// stays whole in view as the table fills, unless the user scrolled away;
// the selected row's details (the full result line, a dry run's every
// field) are in a pane the keyboard and a screen reader reach, which
// scrolls instead of growing; a unit that refused the password shows what
// is known of it.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "common/gui_test_support.h"
#include "provisioning/unit_table.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

provisioning::UnitOutcome Done(int id) {
  provisioning::UnitOutcome outcome;
  outcome.port = "/dev/ttyUSB0";
  outcome.identified = true;
  outcome.imei = "35678901234" + std::to_string(5000 + id);
  outcome.id = id;
  outcome.reportedId = 4;
  outcome.firmware = "m07.12 p03.05";
  outcome.succeeded = true;
  return outcome;
}

}  // namespace

class UnitTableTest : public QObject {
  Q_OBJECT

  std::unique_ptr<UnitTable> units_;

  void AddUnit(int id) {
    units_->Add(QStringLiteral("/dev/ttyUSB0"));
    units_->Identified("35678901234" + std::to_string(5000 + id), QStringLiteral("m07.12 p03.05"));
    units_->IdKnown(id);
    units_->Ended(Done(id));
  }
  // Whether the last row is wholly inside the table's view.
  bool NewestRowWhole() const {
    QTableWidget* table = units_->Table();
    const QRect row = table->visualItemRect(table->item(table->rowCount() - 1, UnitTable::kTime));
    return table->viewport()->rect().contains(row);
  }

 private slots:
  void init() {
    units_ = std::make_unique<UnitTable>();
    units_->resize(700, 320);
    units_->show();
    QVERIFY(QTest::qWaitForWindowExposed(units_.get()));
  }
  void cleanup() { units_.reset(); }

  void TheTableFollowsTheNewestRowUnlessTheUserScrolledAway() {
    for (int id = 1040; id < 1080; ++id) {
      AddUnit(id);
      QTRY_VERIFY2(NewestRowWhole(), qPrintable(QString::number(id)));
    }
    QScrollBar* bar = units_->Table()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Scrolled up to look at an earlier unit: the view stays there.
    bar->setValue(0);
    AddUnit(1080);
    QTRY_COMPARE(units_->Table()->rowCount(), 41);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
    QVERIFY(!NewestRowWhole());
    // Back at the bottom, it follows again.
    bar->setValue(bar->maximum());
    AddUnit(1081);
    QTRY_VERIFY(NewestRowWhole());
  }

  void TheSelectedRowsDetailsAreInAPaneTheKeyboardReachesAndThatScrolls() {
    QPlainTextEdit* pane = units_->Details();
    QVERIFY(pane->focusPolicy() & Qt::TabFocus);
    QVERIFY(pane->isReadOnly());
    QCOMPARE(pane->accessibleName(), U("Подробности о контроллере"));
    const int height = pane->height();

    provisioning::UnitOutcome outcome = Done(1040);
    provisioning::DryRunFindings found;
    found.id = 1040;
    for (int i = 0; i < 88; ++i) found.differences.push_back({"logDistance", std::to_string(i), "375 метров"});
    outcome.dryRun = found;
    units_->Add(QStringLiteral("/dev/ttyUSB0"));
    units_->Ended(outcome);
    units_->Table()->setCurrentCell(0, UnitTable::kResult);

    const QString text = pane->toPlainText();
    QVERIFY2(text.startsWith(U("ID 1040, IMEI 356789012346040: пробный прогон, полей к записи: 88\n")), qPrintable(text));
    QCOMPARE(text.count(U("Регистратор: Запись не реже, чем через: ")), 88);
    QCOMPARE(pane->accessibleDescription(), U("ID 1040, IMEI 356789012346040: пробный прогон, полей к записи: 88"));
    // The 88 lines scroll inside the pane; the pane does not grow.
    QCOMPARE(pane->height(), height);
    QTRY_VERIFY(pane->verticalScrollBar()->maximum() > 0);
    // The result cell tells a screen reader the whole line too.
    QCOMPARE(units_->Table()->item(0, UnitTable::kResult)->data(Qt::AccessibleDescriptionRole).toString(),
             U("ID 1040, IMEI 356789012346040: пробный прогон, полей к записи: 88"));
  }

  void AUnitThatRefusedThePasswordShowsItsPortTimeAndTheIdItsFramesCarried() {
    provisioning::UnitOutcome refused;
    refused.port = "/dev/ttyUSB3";
    refused.reportedId = 517;
    refused.failedStep = provisioning::Step::kAccess;
    refused.failure = {"контроллер не принял пароль", {}};
    units_->Add(QStringLiteral("/dev/ttyUSB3"));
    units_->Ended(refused);
    QTableWidget* table = units_->Table();
    QCOMPARE(table->item(0, UnitTable::kPort)->text(), QStringLiteral("/dev/ttyUSB3"));
    QCOMPARE(table->item(0, UnitTable::kImei)->text(), U("не прочитан"));
    QCOMPARE(table->item(0, UnitTable::kId)->text(), QStringLiteral("517"));
    QVERIFY(!table->item(0, UnitTable::kTime)->text().isEmpty());
    table->setCurrentCell(0, UnitTable::kTime);
    const QString text = units_->Details()->toPlainText();
    QVERIFY2(text.contains(U("\nПорт: /dev/ttyUSB3\n")), qPrintable(text));
    QVERIFY2(text.contains(U("\nIMEI: не прочитан\n")), qPrintable(text));
    QVERIFY2(text.contains(U("\nID при подключении: 517")), qPrintable(text));
    QVERIFY2(text.contains(U("\nВремя: ")), qPrintable(text));
  }
};

QTEST_MAIN(UnitTableTest)
#include "unit_table_test.moc"
