// The production-line window against simulated controllers plugged in one
// after another through the run's port-source seam: units set up and listed
// in order, a dry run that changes nothing, "Стоп" that ends the run after
// the step at hand, the journal's CSV export, and the main window's port
// released for the run and opened again after it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui_test_support.h"
#include "provisioning/journal.h"
#include "provisioning/port_choice.h"
#include "provisioning/production_line_fixture.h"
#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#include "provisioning/unit_table.h"
#include "provisioning/run_form.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {
constexpr int kLimitMs = 60000;  // sanitizer builds on a loaded machine are slow

// Turns the UTF-8 literals with the window's Russian texts into QString for comparison.
QString U(const char* text) { return QString::fromUtf8(text); }

// Taken from the simulated controller's own counter, so it shows what really arrived there and not
// what the window believes it sent.
uint32_t StatusRequests(orvanta::sim::PtyHost& host) {
  return host.Inspect([](const orvanta::sim::Controller& c) { return c.Count().itemsByCode[kCodeStatus]; });
}

// A cell without an item reads as empty text, so a missing row fails a comparison instead of
// following a null pointer.
QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}
}  // namespace

// Qt Test calls init and cleanup around each slot, so every test has a fresh line, data directory
// and journal. A test first makes its units, then opens the window on them, presses the buttons by
// object name and checks both sides: what the window lists and what the controllers hold.
class ProvisioningWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MessageBoxScript> boxes_;
  // Owns the simulated controllers. The references that Unit returns stay valid until cleanup,
  // also when more units are added.
  std::unique_ptr<ProductionLine> line_;
  // Made by each test itself, since the units or files it depends on have to exist first.
  std::unique_ptr<ProvisioningWindow> window_;

  // The units are handed over in the order they will be plugged in. None is started here: the
  // scripted source does that when the run asks for its next port.
  void OpenWindow(const std::vector<orvanta::sim::PtyHost*>& units) {
    window_ = std::make_unique<ProvisioningWindow>(line_->MainLink(), line_->DataDirectory());
    window_->SetPortSource(line_->Plug(units));
    window_->show();
  }
  // Looks the button up anew on each call, so it always belongs to the window now open.
  QPushButton* Button(const char* name) const { return Child<QPushButton>(window_.get(), name); }
  QTableWidget* Table() const { return window_->Display().Table(); }
  QPlainTextEdit* Details() const { return window_->Display().Units().Details(); }
  QString State() const { return window_->Display().StateText(); }
  // Presses "Старт" and waits for the run to end.
  void RunToTheEnd() {
    // The spy is set up before the click, so even a run that ends quickly cannot finish unseen.
    QSignalSpy finished(window_.get(), &ProvisioningWindow::runFinished);
    Button("startButton")->click();
    // The run must count as running as soon as the click returns, before any controller has
    // answered.
    QVERIFY(window_->Running());
    QVERIFY(finished.wait(kLimitMs));
  }

 private slots:
  // The message box script comes first, so it is in place before anything that could open a box.
  void init() {
    boxes_ = std::make_unique<MessageBoxScript>();
    line_ = std::make_unique<ProductionLine>();
  }
  // Reverse order of creation: the window uses the line's link service and data directory, so it
  // has to go before the line.
  void cleanup() {
    window_.reset();
    line_.reset();
    boxes_.reset();
  }

  // Three units go through a whole run, and row n of the table is matched with the n-th unit
  // plugged in.
  void UnitsAreSetUpAndListedInOrder() {
    auto& a = line_->Unit("356789012345671");
    auto& b = line_->Unit("356789012345672");
    auto& c = line_->Unit("356789012345673");
    OpenWindow({&a, &b, &c});
    QCOMPARE(State(), U("Нажмите \"Старт\""));
    // The run closes the main window's port and opens it again afterwards.
    QVERIFY(line_->MainLink().Session().IsOpen());
    // The range holds ten IDs for three units; they must get the first three in order, 1040, 1041
    // and 1042.
    Child<QSpinBox>(window_.get(), "firstIdSpin")->setValue(1040);
    Child<QSpinBox>(window_.get(), "lastIdSpin")->setValue(1049);
    RunToTheEnd();
    QCOMPARE(boxes_->Count(), 0);
    QCOMPARE(Table()->rowCount(), 3);
    const char* const imeis[] = {"356789012345671", "356789012345672", "356789012345673"};
    orvanta::sim::PtyHost* const hosts[] = {&a, &b, &c};
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(Cell(Table(), row, UnitTable::kPort), QString::fromStdString(hosts[row]->DevicePath()));
      QCOMPARE(Cell(Table(), row, UnitTable::kImei), QString::fromLatin1(imeis[row]));
      QCOMPARE(Cell(Table(), row, UnitTable::kId), QString::number(1040 + row));
      QCOMPARE(Cell(Table(), row, UnitTable::kFirmware), QStringLiteral("m07.12 p03.05"));
      QVERIFY2(Cell(Table(), row, UnitTable::kResult).contains(U("настроен")),
               qPrintable(Cell(Table(), row, UnitTable::kResult)));
      // Asks the controller itself, so a row that says "настроен" over an unchanged unit would
      // fail. The configurations are compared in the form the wire carries.
      QVERIFY(ProductionLine::HoldsFleetConfig(*hosts[row]));
      QCOMPARE(ProductionLine::IdOf(*hosts[row]), uint16_t(1040 + row));
    }
    QCOMPARE(State(), U("Готово"));
    QVERIFY(Button("startButton")->isEnabled());
    QVERIFY(!Button("stopButton")->isEnabled());
    // The port may be opened again only after runFinished, so this waits instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(line_->MainLink().Session().IsOpen(), kLimitMs);
    // The journal is read back from its file by a separate object, which shows that the units were
    // really written there.
    QCOMPARE(orvanta::provisioning::Journal(window_->JournalPath()).Units().size(), size_t(3));
  }

  void DryRunChangesNothing() {
    auto& a = line_->Unit("356789012345681");
    auto& b = line_->Unit("356789012345682");
    OpenWindow({&a, &b});
    Child<QCheckBox>(window_.get(), "dryRunCheck")->setChecked(true);
    RunToTheEnd();
    QCOMPARE(Table()->rowCount(), 2);
    for (orvanta::sim::PtyHost* host : {&a, &b}) {
      // No changing request may even reach the controller; an unchanged configuration alone would
      // not rule out a write of equal values.
      QCOMPARE(ProductionLine::ChangingRequests(*host), 0u);
      QVERIFY(!ProductionLine::HoldsFleetConfig(*host));
      // 4 is the ID a simulated unit has before it is set up, so it shows that no new one was
      // given.
      QCOMPARE(ProductionLine::IdOf(*host), uint16_t(4));
    }
    for (int row = 0; row < 2; ++row) {
      const QString result = Cell(Table(), row, UnitTable::kResult);
      // The count is 2 because the fleet profile differs from a fresh unit in just the server port
      // and the logging distance.
      QVERIFY2(result.contains(U("пробный прогон, полей к записи: 2")), qPrintable(result));
      // The fields it would write, in the pages' words, in the details of the row.
      Table()->setCurrentCell(row, UnitTable::kTime);
      const QString details = Details()->toPlainText();
      // The leading line break makes sure the field starts a line of its own. The old value is the
      // fresh unit's 0, the new one FleetConfig's 31337.
      QVERIFY2(details.contains(U("\nTCP/IP GPRS: Порт диспетчерского компьютера: 0 -> 31337")), qPrintable(details));
      QVERIFY2(details.contains(U("\nРегистратор: Запись не реже, чем через: ")), qPrintable(details));
    }
    // Two units, two different IDs it would give.
    QCOMPARE(Cell(Table(), 0, UnitTable::kId), QStringLiteral("1000"));
    QCOMPARE(Cell(Table(), 1, UnitTable::kId), QStringLiteral("1001"));
    // A dry run names IDs in the table but leaves no unit in the journal, unlike the real run
    // above.
    QVERIFY(orvanta::provisioning::Journal(window_->JournalPath()).Units().empty());
  }

  void StopEndsTheRunAfterTheCurrentStep() {
    // A slow line, so the configuration step lasts while "Стоп" is pressed.
    orvanta::sim::Options slow;
    // At 2400 baud the configuration takes long enough for the test to see the step and press the
    // button within it.
    slow.baud = 2400;
    auto& a = line_->Unit("356789012345691", slow);
    auto& b = line_->Unit("356789012345692");
    OpenWindow({&a, &b});
    QSignalSpy finished(window_.get(), &ProvisioningWindow::runFinished);
    Button("startButton")->click();
    auto* step = Child<QLabel>(window_.get(), "stepLabel");
    // Waits for the step itself, as pressing earlier would stop the run before the configuration
    // and the checks below would not hold.
    QTRY_VERIFY_WITH_TIMEOUT(step->text().startsWith(U("конфигурация")), kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(State(), U("Идет настройка: ID 1000..."), kLimitMs);
    Button("stopButton")->click();
    // The button goes grey at once, while the run is still finishing its step.
    QVERIFY(!Button("stopButton")->isEnabled());
    QVERIFY(finished.wait(kLimitMs));
    // The configuration step ended as it would have; the ID step never began.
    QVERIFY(ProductionLine::HoldsFleetConfig(a));
    // Still the ID of a fresh unit: together with the fleet configuration above, it places the
    // stop exactly between the two steps.
    QCOMPARE(ProductionLine::IdOf(a), uint16_t(4));
    QCOMPARE(Table()->rowCount(), 1);
    QVERIFY2(Cell(Table(), 0, UnitTable::kResult).contains(U("остановлено")),
             qPrintable(Cell(Table(), 0, UnitTable::kResult)));
    // The second unit is still in the source's queue, so the run never asked for another port.
    QCOMPARE(line_->Ports()->NotPlugged(), size_t(1));
    QCOMPARE(ProductionLine::ChangingRequests(b), 0u);
    QCOMPARE(State(), U("Остановлено"));
  }

  void ClosingDuringARunStopsItWithoutWaiting() {
    orvanta::sim::Options slow;
    slow.baud = 2400;
    auto& a = line_->Unit("356789012345695", slow);
    OpenWindow({&a});
    Button("startButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(Child<QLabel>(window_.get(), "stepLabel")->text().startsWith(U("конфигурация")),
                             kLimitMs);
    // Closing has to return at once and hide the window even though the slow configuration is
    // still on the line.
    window_->reject();
    QVERIFY(window_->isHidden());
    // The run ends on the line by itself; nothing more reaches the window.
    QTRY_VERIFY_WITH_TIMEOUT(!line_->MainLink().Busy(), kLimitMs);
    // The ID step comes after the configuration, so an unchanged ID shows that closing stopped the
    // run and did not let it go on unseen.
    QCOMPARE(ProductionLine::IdOf(a), uint16_t(4));
  }

  void ExportWritesTheJournalAsCsv() {
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("production.csv"));
    auto& a = line_->Unit("356789012345701");
    OpenWindow({&a});
    // Nothing journalled yet: told, and no file.
    QVERIFY(!window_->ExportJournal(csv));
    QCOMPARE(boxes_->Count(), 1);
    QVERIFY(!QFile::exists(csv));
    RunToTheEnd();
    QVERIFY(window_->ExportJournal(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first entry is the header. If the file ends with a line break, split adds an empty last
    // entry, which the count below passes over.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 2);
    QVERIFY(lines[0].contains("imei"));
    int steps = 0;
    for (const QByteArray& line : lines.mid(1))
      if (line.contains("356789012345701") && line.contains("fleet")) ++steps;
    // A row counts only if it names both this IMEI and the profile. At least four are required, so
    // additional journalled steps would not break the test.
    QVERIFY2(steps >= 4, qPrintable(QString::number(steps)));  // identify, access, configuration, id
  }

  void WrongInputsAreToldBeforeAnythingStarts() {
    auto& a = line_->Unit("356789012345711");
    OpenWindow({&a});
    // First 20, last 10: a range that holds no ID at all.
    Child<QSpinBox>(window_.get(), "firstIdSpin")->setValue(20);
    Child<QSpinBox>(window_.get(), "lastIdSpin")->setValue(10);
    Button("startButton")->click();
    QVERIFY(!window_->Running());
    // Comparing the whole list also shows that there was just one box.
    QCOMPARE(boxes_->Texts(), QStringList{U("Первый ID диапазона больше последнего.")});
    QCOMPARE(line_->Ports()->NotPlugged(), size_t(1));  // no controller was asked for
  }

  void ChosenPortsWithoutAPortAreToldBeforeAnythingStarts() {
    // No scripted source is set here, unlike in OpenWindow, so the window's own choice of ports is
    // what gets tested.
    window_ = std::make_unique<ProvisioningWindow>(line_->MainLink(), line_->DataDirectory());
    window_->show();
    Child<QRadioButton>(window_.get(), "chosenPortsRadio")->click();
    Button("startButton")->click();
    QVERIFY(!window_->Running());
    QCOMPARE(boxes_->Texts(),
             QStringList{U("Добавьте порт, к которому будут подключаться контроллеры, или выберите новые порты.")});
  }

  void AChosenPortGetsOneControllerAfterAnotherSwappedBehindIt() {
    auto& a = line_->Unit("356789012345721");
    auto& b = line_->Unit("356789012345722");
    // The test starts both controllers itself, as there is no scripted source to plug them in.
    // Each needs its device path before a link can point to it.
    QVERIFY(a.Start());
    QVERIFY(b.Start());
    // A USB adapter that stays plugged in (present before "Старт"), with a behind it.
    const QString adapter = QString::fromStdString((line_->DataDirectory() / "ttyUSB0").string());
    // The link plays the adapter: its name stays the same while the controller behind it is
    // exchanged.
    QVERIFY(QFile::link(QString::fromStdString(a.DevicePath()), adapter));
    window_ = std::make_unique<ProvisioningWindow>(line_->MainLink(), line_->DataDirectory());
    window_->show();
    // Adding a port must also select "chosen ports", which the next line checks; the radio button
    // is never clicked here.
    window_->Form().Ports().AddPort(adapter.toStdString());
    QVERIFY(Child<QRadioButton>(window_.get(), "chosenPortsRadio")->isChecked());
    QSignalSpy finished(window_.get(), &ProvisioningWindow::runFinished);
    Button("startButton")->click();
    QVERIFY(window_->Running());
    // The window says which choice is in force.
    QCOMPARE(window_->Display().SourceText(),
             U("Контроллеры: на портах ") + adapter + U("; следующий - когда предыдущий перестал отвечать"));

    QTRY_COMPARE_WITH_TIMEOUT(State(), U("Отключите контроллер"), kLimitMs);
    // Still connected, a is asked after again and again, and not set up twice.
    const uint32_t asked = StatusRequests(a);
    // Three more status requests prove that the run keeps asking. Only then does the single row
    // mean that the known unit was recognised and not set up again.
    QTRY_VERIFY_WITH_TIMEOUT(StatusRequests(a) >= asked + 3, kLimitMs);
    QCOMPARE(Table()->rowCount(), 1);
    QCOMPARE(State(), U("Отключите контроллер"));
    // Taken away: the port is free for the next one, which comes behind it.
    a.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(State(), U("Подключите контроллер"), kLimitMs);
    // QFile::link does not replace an existing name, so the old link has to go before the same
    // name can point to b.
    QVERIFY(QFile::remove(adapter));
    QVERIFY(QFile::link(QString::fromStdString(b.DevicePath()), adapter));
    QTRY_VERIFY_WITH_TIMEOUT(Table()->rowCount() == 2 && Cell(Table(), 1, UnitTable::kResult).contains(U("настроен")),
                             kLimitMs);
    // With chosen ports the run goes on waiting for the next controller, so it has to be told to
    // end.
    window_->Stop();
    QVERIFY(finished.wait(kLimitMs));
    QCOMPARE(Cell(Table(), 0, UnitTable::kImei), QStringLiteral("356789012345721"));
    QCOMPARE(Cell(Table(), 1, UnitTable::kImei), QStringLiteral("356789012345722"));
    // Asking the first unit over and over used up no further ID: a has 1000 and b the very next
    // one.
    QCOMPARE(ProductionLine::IdOf(a), uint16_t(1000));
    QCOMPARE(ProductionLine::IdOf(b), uint16_t(1001));
    QVERIFY(ProductionLine::HoldsFleetConfig(b));
  }

  void AProfileThePagesCannotHoldIsRefusedWithItsFields() {
    auto& a = line_->Unit("356789012345712");
    const QString random = QString::fromStdString((line_->DataDirectory() / "random.bin").string());
    QFile file(random);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RandomProfileBytes());
    // Closing writes out what is buffered, so the form reads the complete profile.
    file.close();
    OpenWindow({&a});
    window_->Form().TakeProfileFile(random);
    Button("startButton")->click();
    QVERIFY(!window_->Running());
    // value(0) gives empty text if no box appeared, so the check below fails with a message
    // instead of reading past the list.
    const QString text = boxes_->Texts().value(0);
    QVERIFY2(text.startsWith(U("Профиль ") + random + U(" нельзя записать в контроллеры")), qPrintable(text));
    // Each value in the pages' words: the tab, the setting, what it holds.
    QVERIFY2(text.contains(U("\nОбщие: Рабочая навигационная система: 3 (допустимо: 0-2)")), qPrintable(text));
    // The refusal comes before the run asks for a port, so the unit is still waiting in the queue.
    QCOMPARE(line_->Ports()->NotPlugged(), size_t(1));
  }

  void ABlankProfileNameIsNotOffered() {
    // Written before the window opens, next to the fleet.ovp that the line creates. Its name
    // without the extension is three spaces, which would be an unreadable entry in the list.
    WriteProfileFile(line_->DataDirectory() / "   .ovp", FleetConfig());
    auto& a = line_->Unit("356789012345713");
    OpenWindow({&a});
    auto* profiles = Child<QComboBox>(window_.get(), "profileCombo");
    // Two profile files are in the directory, yet only one is offered.
    QCOMPARE(profiles->count(), 1);
    QCOMPARE(profiles->currentText(), QStringLiteral("fleet"));
  }
};

QTEST_MAIN(ProvisioningWindowTest)
#include "provisioning_window_test.moc"
