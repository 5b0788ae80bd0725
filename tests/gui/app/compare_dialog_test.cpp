// "Сравнить с контроллером" in the main window against the simulated
// controller: the changed fields listed in the pages' words and written on
// "Записать" through the window's own write, "nothing would change" for a
// configuration the controller already holds, and no write after
// "Отмена". Also the field names the dialog shows for the core's fields.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "app/app_test_support.h"
#include "app/compare_dialog.h"
#include "app/config_field_words.h"
#include "common/gui_test_support.h"
#include "config/wire_blocks.h"
#include "link/link_service.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::sim::Controller;

namespace {
constexpr int kLimitMs = 30000;  // sanitizer builds on a loaded machine are slow
const std::string kQuietSettings = "StopGPRSmode=0\r\n";

QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

class CompareDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<MessageBoxScript> boxes_;

  void StartWindow() {
    host_ = std::make_unique<orvanta::sim::PtyHost>(orvanta::sim::Options{});
    std::string error;
    QVERIFY2(host_->Start(&error), error.c_str());
    data_ = std::make_unique<DataDirectory>();
    data_->AddProfile("alpha", DistinctRecord(1001, "alpha.apn"));
    data_->WriteSettings(kQuietSettings);
    window_ = ShowMainWindow(*data_, host_->DevicePath(), true);
    QSignalSpy finished(window_.get(), &MainWindow::startupFinished);
    QVERIFY(finished.wait(kLimitMs));
  }
  void ShowProfileAlpha() {
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    combo->setCurrentIndex(1);  // "alpha" under "---"
    emit combo->activated(1);
  }
  // Presses the button beside the write button and waits for the dialog.
  CompareDialog* Compare() {
    window_->findChild<QPushButton*>(QStringLiteral("compareButton"))->click();
    if (!QTest::qWaitFor([this] { return window_->findChild<CompareDialog*>() != nullptr; }, kLimitMs))
      qFatal("no compare dialog");
    return window_->findChild<CompareDialog*>();
  }
  uint32_t Writes() {
    const auto items = host_->Inspect([](const Controller& c) { return c.Count().itemsByCode; });
    return items[kCodeWriteNetwork] + items[kCodeWriteEvents] + items[kCodeWriteServer];
  }
  bool ControllerHoldsAlpha() {
    const DeviceConfig held = host_->Inspect([](const Controller& c) { return c.Config(); });
    return held.serverPort == 1001;
  }

 private slots:
  void init() { boxes_ = std::make_unique<MessageBoxScript>(); }
  void cleanup() {
    window_.reset();
    boxes_.reset();
    if (host_) host_->Stop();
    host_.reset();
    data_.reset();
  }

  void ChangedFieldsAreListedAndWrittenOnWrite() {
    StartWindow();
    ShowProfileAlpha();
    CompareDialog* dialog = Compare();
    QVERIFY(dialog->isVisible());
    QTableWidget* table = dialog->Table();
    QVERIFY(table);
    int portRow = -1;
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, CompareDialog::kField)->text() == U("Порт диспетчерского компьютера")) portRow = row;
    QVERIFY(portRow >= 0);
    QCOMPARE(table->item(portRow, CompareDialog::kPage)->text(), QStringLiteral("TCP/IP GPRS"));
    QCOMPARE(table->item(portRow, CompareDialog::kWritten)->text(), QStringLiteral("1001"));
    QCOMPARE(Writes(), 0u);
    Child<QPushButton>(dialog, "writeButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ControllerHoldsAlpha(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    // The main window's own write, with its own message.
    QVERIFY(boxes_->Texts().contains(U("Профиль был успешно записан в контроллер.")));
  }

  void NothingToChangeIsSaidInsteadOfAWrite() {
    StartWindow();
    // The write always stores the volume's copy and the standing speed the
    // pages give; once the controller holds what the pages write, a second
    // write would change nothing.
    window_->findChild<QPushButton*>(QStringLiteral("writeButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    const uint32_t written = Writes();
    CompareDialog* dialog = Compare();
    QVERIFY(!dialog->Table());
    QCOMPARE(Child<QLabel>(dialog, "summaryLabel")->text(),
             U("Запись ничего не изменит: контроллер уже хранит эту конфигурацию."));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("writeButton")));
    Child<QPushButton>(dialog, "closeButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->findChild<CompareDialog*>(), kLimitMs);
    QCOMPARE(Writes(), written);
  }

  void CancelSendsNoWrite() {
    StartWindow();
    ShowProfileAlpha();
    CompareDialog* dialog = Compare();
    Child<QPushButton>(dialog, "cancelButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->findChild<CompareDialog*>(), kLimitMs);
    // Past a few polls: nothing was queued behind the dialog.
    const uint32_t requests = host_->Inspect([](const Controller& c) { return c.Count().requests; });
    QTRY_VERIFY_WITH_TIMEOUT(host_->Inspect([](const Controller& c) { return c.Count().requests; }) >= requests + 2,
                             kLimitMs);
    QCOMPARE(Writes(), 0u);
    QVERIFY(!ControllerHoldsAlpha());
    QVERIFY(!boxes_->Texts().contains(U("Профиль был успешно записан в контроллер.")));
  }

  void FieldsAreNamedInThePagesWords_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << "apn" << "TCP/IP GPRS" << U("Точка доступа (APN)");
    QTest::newRow("sms stream") << "sms2.period" << "SMS" << U("SMS на номер 2: не реже, чем каждые");
    QTest::newRow("sms mode") << "sms.stream1MinInterval" << "SMS" << U("SMS на номер 1: не чаще, чем 1 раз в");
    QTest::newRow("sms edge") << "sms1.events.edges.IN3.falling" << "SMS"
                              << U("SMS на номер 1: при выключении входа IN3");
    QTest::newRow("log edge") << "log.edges.IN1.rising" << U("Регистратор") << U("Запись: при включении входа IN1");
    QTest::newRow("analog filter") << "log.analog.2.filter" << U("Настройка входов")
                                   << U("Фильтрация аналогового входа AN3");
    QTest::newRow("input mode") << "hwMode.inputMode.0" << U("Настройка входов") << U("Режим работы входа IN1");
    QTest::newRow("no page") << "voice.reserved" << QString() << "voice.reserved";
  }
  void FieldsAreNamedInThePagesWords() {
    QFETCH(QString, field);
    QFETCH(QString, page);
    QFETCH(QString, label);
    const FieldWords words = DescribeField(field.toStdString());
    QCOMPARE(words.page, page);
    QCOMPARE(words.label, label);
  }

  void PlainValuesAreSaidAsThePagesSayThem() {
    QCOMPARE(ShownValue("true"), U("да"));
    QCOMPARE(ShownValue("set, another value"), U("задан, другое значение"));
    QCOMPARE(ShownValue("375 метров"), U("375 метров"));
  }
};

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
