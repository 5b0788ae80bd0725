// The production line and the commissioning window opened from the main
// window: two units set up behind the chosen ports COM7 and COM8, and a
// vehicle commissioned with its certificate written as PDF.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/widget_input.h"
#include "peer.h"
#include "provisioning/port_choice.h"
#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#include "provisioning/run_form.h"
#include "provisioning/unit_table.h"
#ifdef ORVANTA_COMMISSIONING
#include "commissioning/commissioning_window.h"
#include "commissioning/record.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

namespace {

QString Cell(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

class ProductionChecks : public QObject {
  Q_OBJECT

 private slots:
  // The data folder holds the fleet profile "fleet". Two units are set up
  // with IDs from 1040; "done" carries the table's rows (port, IMEI, ID),
  // one a line, once the run has been stopped.
  void SetsUpTwoUnitsOnChosenPorts() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenProvisioning();
    auto* line = OpenedTool<ProvisioningWindow>(*window);
    QVERIFY(line);
    QCOMPARE(Child<QComboBox>(line, "profileCombo")->currentText(), QStringLiteral("fleet"));
    for (const std::string& port : {Port(), SecondPort()}) line->Form().Ports().AddPort(port);
    Child<QSpinBox>(line, "firstIdSpin")->setValue(1040);
    Child<QSpinBox>(line, "lastIdSpin")->setValue(1049);
    QSignalSpy finished(line, &ProvisioningWindow::runFinished);
    QTest::mouseClick(Child<QPushButton>(line, "startButton"), Qt::LeftButton);
    QVERIFY2(line->Running(), qPrintable(boxes.Texts().join(QLatin1Char('|'))));

    const QTableWidget& table = *line->Display().Table();
    const auto setUp = [&](int row) { return Cell(table, row, UnitTable::kResult).contains(U("настроен")); };
    QTRY_VERIFY_WITH_TIMEOUT(table.rowCount() == 2 && setUp(0) && setUp(1), 4 * kLimitMs);
    line->Stop();
    QVERIFY(finished.wait(kLimitMs));
    QByteArray rows;
    for (int row = 0; row < table.rowCount(); ++row)
      rows += (QStringList{Cell(table, row, UnitTable::kPort), Cell(table, row, UnitTable::kImei),
                           Cell(table, row, UnitTable::kId)}
                   .join(QLatin1Char('\t')) +
               QLatin1Char('\n'))
                  .toUtf8();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
    QVERIFY(Tell(QStringLiteral("done"), rows));
  }

  // The vehicle's check run through the window's buttons: what the
  // technician does to the vehicle goes to the Linux side as "control-N"
  // (a control command of the simulator), which answers "applied-N" once
  // the controller shows it. The certificate goes to the shared folder's
  // "сертификат.pdf"; "commissioned" carries the run's ID.
  void CommissionsTheVehicle() {
#ifndef ORVANTA_COMMISSIONING
    QSKIP("built without the commissioning window");
#else
    using namespace orvanta::commissioning;
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenCommissioning();
    auto* check = OpenedTool<CommissioningWindow>(*window);
    QVERIFY(check);
    QTest::mouseClick(Child<QPushButton>(check, "startButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(check->Running(), kLimitMs);
    int controls = 0;
    while (check->Running()) {
      QTRY_VERIFY_WITH_TIMEOUT(!check->Running() || check->OpenPrompt(), 3 * kLimitMs);
      if (!check->Running()) break;
      const Prompt prompt = *check->OpenPrompt();
      const std::string& text = prompt.text.pattern;
      switch (prompt.kind) {
        case PromptKind::kWait: break;
        case PromptKind::kAct: {
          const char* command = text == "Включите зажигание"    ? "ignition on"
                                : text == "Выключите зажигание" ? "ignition off"
                                : text == "Пошевелите контроллер" ? "motion on"
                                                                  : nullptr;
          QVERIFY2(command, text.c_str());
          const QString n = QString::number(++controls);
          QVERIFY(Tell(QStringLiteral("control-") + n, command));
          QVERIFY(Heard(QStringLiteral("applied-") + n));
          break;
        }
        case PromptKind::kYesNo: QTest::mouseClick(Child<QPushButton>(check, "yesButton"), Qt::LeftButton); break;
        case PromptKind::kAfterFailure: QFAIL(qPrintable(QStringLiteral("a step failed: ") + QString::fromStdString(text)));
        case PromptKind::kVehicle:
          for (const auto& [name, value] :
               {std::pair{"plateEdit", "А123ВС 77"}, std::pair{"vinEdit", "XTA21099071234567"},
                std::pair{"technicianEdit", "Петров П. П."}}) {
            auto* edit = Child<QLineEdit>(check, name);
            edit->setFocus();
            Type(edit, U(value));
          }
          QTest::mouseClick(Child<QPushButton>(check, "yesButton"), Qt::LeftButton);
          break;
      }
      QTRY_VERIFY_WITH_TIMEOUT(!check->Running() || !check->OpenPrompt() || check->OpenPrompt()->id != prompt.id,
                               3 * kLimitMs);
    }
    QCOMPARE(QString::fromStdString(RunResultKey(check->Record())), QStringLiteral("passed"));
    QSignalSpy saved(check, &CommissioningWindow::certificateSaved);
    check->SaveCertificate(SharedFile(U("сертификат.pdf")));
    QVERIFY(saved.wait(kLimitMs));
    QVERIFY2(saved[0][0].toBool(), qPrintable(saved[0][1].toString()));
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
    QVERIFY(Tell(QStringLiteral("commissioned"), QByteArray::fromStdString(check->Record().runId)));
#endif
  }
};

ORVANTA_WINDOW_CHECKS(ProductionChecks);

#include "production_checks.moc"
