// "Сравнить с контроллером" in the main window against the simulated
// controller: the changed fields listed in the pages' words and written on
// "Записать" through the window's own write, "nothing would change" for a
// configuration the controller already holds, no write after "Отмена", and
// the pages' own rules named on the rows nobody edited. Also the field names
// and values the dialog shows for the core's fields: no code as a bare
// number, and a rule only where the write gives what the rule gives.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <functional>

#include "app/app_test_support.h"
#include "app/compare_dialog.h"
#include "app/compare_rows.h"
#include "app/config_field_words.h"
#include "app/config_value_words.h"
#include "config/config_fields.h"
#include "config/field_groups.h"
#include "config/page_rules.h"
#include "config/text_fields.h"
#include "common/gui_test_support.h"
#include "config/wire_blocks.h"
#include "link/link_service.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::sim::Controller;

using RecordChange = std::function<void(DeviceConfig&)>;
Q_DECLARE_METATYPE(RecordChange)

namespace {
// Drives the real main window against a simulated controller and checks both sides: what the
// compare dialog shows and what the controller received. StartWindow builds the host, the data
// directory and the window, in that order; ShowProfileAlpha picks a profile and Compare opens the
// dialog on it. Writes and ControllerHoldsAlpha then read the controller's own counters and
// configuration through Inspect, so a test need not take the window's word for a write. Each test
// starts with fresh message box handling in init, and cleanup takes everything down again. The
// last two tests need no window and check only the wording functions.
constexpr int kLimitMs = 30000;  // sanitizer builds on a loaded machine are slow
const std::string kQuietSettings = "StopGPRSmode=0\r\n";

QString U(const char* text) { return QString::fromUtf8(text); }

DeviceConfig Filled(uint8_t byte) {
  DeviceConfig record;
  std::memset(&record, byte, sizeof record);
  return record;
}

// A record whose number 1 is set, for the texts that name it.
DeviceConfig WordsRecord() {
  DeviceConfig record = ProfileList::DefaultConfiguration();
  SetPhone(&record, PhoneField::SmsNumber1, "79001112233");
  return record;
}
}  // namespace

class CompareDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::unique_ptr<DataDirectory> data_;
  // Uses the directory and the device path of the members above, so it has to be destroyed before
  // them.
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<MessageBoxScript> boxes_;

  // Returns after the window's startup has finished, so a test begins with the first exchange
  // behind it.
  void StartWindow() {
    host_ = std::make_unique<orvanta::sim::PtyHost>(orvanta::sim::Options{});
    std::string error;
    QVERIFY2(host_->Start(&error), error.c_str());
    data_ = std::make_unique<DataDirectory>();
    data_->AddProfile("alpha", DistinctRecord(1001, "alpha.apn"));
    data_->WriteSettings(kQuietSettings);
    window_ = ShowMainWindow(*data_, host_->DevicePath(), true);
    // The spy sees only signals emitted after this line; wait() runs the event loop in which
    // startupFinished is expected.
    QSignalSpy finished(window_.get(), &MainWindow::startupFinished);
    QVERIFY(finished.wait(kLimitMs));
  }
  void ShowProfileAlpha() {
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand.
    combo->setCurrentIndex(1);  // "alpha" under "---"
    emit combo->activated(1);
  }
  // Presses the button beside the write button and waits for the dialog.
  CompareDialog* Compare() {
    window_->findChild<QPushButton*>(QStringLiteral("compareButton"))->click();
    // The click has returned by now, so the dialog may appear later from the event loop. It is
    // looked up by type among the window's children.
    if (!QTest::qWaitFor([this] { return window_->findChild<CompareDialog*>() != nullptr; }, kLimitMs))
      qFatal("no compare dialog");
    return window_->findChild<CompareDialog*>();
  }
  // Adds up the counters of the three write codes, so one figure shows whether any of those writes
  // reached the controller.
  uint32_t Writes() {
    const auto items = host_->Inspect([](const Controller& c) { return c.Count().itemsByCode; });
    return items[kCodeWriteNetwork] + items[kCodeWriteEvents] + items[kCodeWriteServer];
  }
  // 1001 is the server port StartWindow puts into profile "alpha"; finding it in the controller
  // means the profile was written.
  bool ControllerHoldsAlpha() {
    const DeviceConfig held = host_->Inspect([](const Controller& c) { return c.Config(); });
    return held.serverPort == 1001;
  }

 private slots:
  void init() { boxes_ = std::make_unique<MessageBoxScript>(); }
  // The window goes first, while the message box handling, the host and the data directory it
  // works with still exist. The host is stopped before it is destroyed.
  void cleanup() {
    window_.reset();
    boxes_.reset();
    // Tests that never call StartWindow leave the host null.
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
    // The row is found by its label, so the test does not depend on the order of the fields; -1
    // stays if no row matches.
    int portRow = -1;
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, CompareDialog::kField)->text() == U("Порт диспетчерского компьютера")) portRow = row;
    QVERIFY(portRow >= 0);
    QCOMPARE(table->item(portRow, CompareDialog::kPage)->text(), QStringLiteral("TCP/IP GPRS"));
    QCOMPARE(table->item(portRow, CompareDialog::kWritten)->text(), QStringLiteral("1001"));
    // Listing the differences alone must send no write.
    QCOMPARE(Writes(), 0u);
    Child<QPushButton>(dialog, "writeButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ControllerHoldsAlpha(), kLimitMs);
    // The new port can be in the controller before the exchange has ended, so the success message
    // is looked for only once the link is idle.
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
    QTest::newRow("sms edge") << "sms1.events.edges.IN3.falling" << "SMS" << U("SMS на номер 1: IN3: по спаду фронта");
    QTest::newRow("log edge") << "log.edges.IN1.rising" << U("Регистратор") << U("Запись: IN1: по нарастанию фронта");
    QTest::newRow("sms format") << "sms.stream2Text" << "SMS" << U("SMS на номер 2: в ... формате");
    QTest::newRow("report part") << "gprsOmit.an2" << "TCP/IP GPRS" << U("Состав отчетов по TCP/IP GPRS: Состояние AN2");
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
    // Text that has no wording of its own passes through unchanged.
    QCOMPARE(ShownValue("375 метров"), U("375 метров"));
  }

  // A code in the words of the control that shows it; a code no control
  // offers keeps its number beside the words the page falls back on.
  void CodesAreSaidAsTheirControlsShowThem_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<RecordChange>("change");
    QTest::addColumn<QString>("shown");
    const auto sms = [](unsigned source, unsigned reply) {
      return RecordChange([source, reply](DeviceConfig& cfg) {
        SmsGroup group = GetSms(cfg);
        group.commandSource = uint8_t(source);
        group.replyMode = uint8_t(reply);
        SetSms(&cfg, group);
      });
    };
    QTest::newRow("replies to number 1") << "sms.replyMode" << sms(0, 0)
                                         << U("Отвечать на SMS только с номера +79001112233");
    QTest::newRow("replies to all, to number 1") << "sms.replyMode" << sms(0, 1)
                                                 << U("Отвечать на все SMS; Направлять ответы на номер +79001112233");
    QTest::newRow("replies to all, to the sender") << "sms.replyMode" << sms(0, 2)
                                                   << U("Отвечать на все SMS; Направлять ответы на номер отправителя");
    QTest::newRow("replies to all, both")
        << "sms.replyMode" << sms(0, 3)
        << U("Отвечать на все SMS; Направлять ответы на номер отправителя; Направлять ответы на номер +79001112233");
    QTest::newRow("no replies") << "sms.replyMode" << sms(0, 4) << U("Запретить");
    QTest::newRow("no replies, other code") << "sms.replyMode" << sms(0, 6) << U("Запретить (код 6)");
    QTest::newRow("commands from all") << "sms.commandSource" << sms(0, 0) << U("Разрешить обработку всех SMS");
    QTest::newRow("commands from number 1") << "sms.commandSource" << sms(1, 0)
                                            << U("Разрешить обработку SMS только с номера +79001112233");
    QTest::newRow("no commands") << "sms.commandSource" << sms(2, 0) << U("Запретить обработку входящих SMS");
    QTest::newRow("no commands, other code") << "sms.commandSource" << sms(3, 0)
                                             << U("Запретить обработку входящих SMS (код 3)");
    QTest::newRow("text format") << "sms.stream1Text" << RecordChange([](DeviceConfig& cfg) {
      SmsGroup group = GetSms(cfg);
      group.stream1Text = true;
      SetSms(&cfg, group);
    }) << U("текстовом");
    const auto voice = [](std::function<void(VoiceGroup&)> set) {
      return RecordChange([set](DeviceConfig& cfg) {
        VoiceGroup group = GetVoice(cfg);
        set(group);
        SetVoice(&cfg, group);
      });
    };
    QTest::newRow("volume") << "voice.volume" << voice([](VoiceGroup& v) { v.volume = 5; }) << U("5 из 7");
    QTest::newRow("melody") << "voice.melody" << voice([](VoiceGroup& v) { v.melody = 3; }) << U("№ 3");
    QTest::newRow("no melody") << "voice.melody" << voice([](VoiceGroup& v) { v.melody = 0; }) << U("нет");
    const auto hw = [](std::function<void(HwModeGroup&)> set) {
      return RecordChange([set](DeviceConfig& cfg) {
        HwModeGroup group = GetHwMode(cfg);
        set(group);
        SetHwMode(&cfg, group);
      });
    };
    QTest::newRow("charging above 2 V") << "hwMode.batteryCharging" << hw([](HwModeGroup& h) { h.batteryCharging = 1; })
                                        << U("Только если напряжение сигнала зажигания больше 2 В");
    QTest::newRow("charging, code 2") << "hwMode.batteryCharging" << hw([](HwModeGroup& h) { h.batteryCharging = 2; })
                                      << U("Всегда (код 2)");
    QTest::newRow("navigation") << "hwMode.navSystem" << hw([](HwModeGroup& h) { h.navSystem = 2; }) << U("ГЛОНАСС");
    QTest::newRow("navigation, code 3") << "hwMode.navSystem" << hw([](HwModeGroup& h) { h.navSystem = 3; })
                                        << U("ничего не выбрано (код 3)");
    QTest::newRow("input mode") << "hwMode.inputMode.2" << hw([](HwModeGroup& h) { h.inputMode[2] = 1; })
                                << U("Детектор импульсов");
    QTest::newRow("input mode, code 2") << "hwMode.inputMode.2" << hw([](HwModeGroup& h) { h.inputMode[2] = 2; })
                                        << U("ничего не выбрано (код 2)");
    QTest::newRow("own protocol") << "flags.otherProtocol" << RecordChange([](DeviceConfig& cfg) {
      FlagsGroup flags = GetFlags(cfg);
      flags.otherProtocol = false;
      SetFlags(&cfg, flags);
    }) << U("Система \"Верента\"");
    QTest::newRow("edge") << "log.edges.IN2.falling" << RecordChange([](DeviceConfig& cfg) {
      LogGroup log = GetLog(cfg);
      log.edges.falling[1] = true;
      SetLog(&cfg, log);
    }) << U("включено");
    // The box is on while the reports carry the altitude.
    QTest::newRow("report part") << "gprsOmit.altitude" << RecordChange([](DeviceConfig& cfg) {
      GprsOmitGroup omit = GetGprsOmit(cfg);
      omit.altitude = true;
      SetGprsOmit(&cfg, omit);
    }) << U("нет");
  }
  void CodesAreSaidAsTheirControlsShowThem() {
    QFETCH(QString, field);
    QFETCH(RecordChange, change);
    QFETCH(QString, shown);
    DeviceConfig record = WordsRecord();
    change(record);
    QString described;
    for (const ConfigField& f : DescribeConfig(record, false))
      if (f.name == field.toStdString()) described = QString::fromStdString(f.value);
    QCOMPARE(PageValue(field.toStdString(), record, described.toStdString(), {BuiltInProvider()}), shown);
  }

  // Two records that differ in every field: no value of a code reaches the
  // list as a bare number. Numbers stay where the page shows a number in an
  // edit of its own, and in the fields no page shows.
  void NoCodeIsShownAsABareNumber() {
    const QSet<QString> numbersOnThePage = {QStringLiteral("serverPort"), QStringLiteral("logCounter1"),
                                            QStringLiteral("log.analog.0.value"), QStringLiteral("log.analog.1.value"),
                                            QStringLiteral("log.analog.2.value"), QStringLiteral("unused159")};
    static const QRegularExpression bare(QStringLiteral("^\\d+$"));
    for (const uint8_t byte : {uint8_t(0xA5), uint8_t(0xFF)}) {
      const std::vector<CompareRow> rows = CompareRows(Filled(0), Filled(byte), {BuiltInProvider()});
      QVERIFY(rows.size() > 60);
      for (const CompareRow& row : rows) {
        const QString field = QString::fromStdString(row.field);
        if (numbersOnThePage.contains(field)) continue;
        QVERIFY2(!bare.match(row.held).hasMatch() && !bare.match(row.written).hasMatch(),
                 qPrintable(QStringLiteral("%1: %2 -> %3").arg(field, row.held, row.written)));
      }
    }
  }

  // A row the pages' rule brings about says so; the same field changed to
  // another value than the rule's is the technician's own edit.
  void RowsThePagesRulesBringAboutSaySo() {
    DeviceConfig held = WordsRecord();
    SmsGroup sms = GetSms(held);
    sms.commandSource = 1;  // number 1 only ...
    sms.replyMode = 2;      // ... yet replies to every sender
    SetSms(&held, sms);
    HwModeGroup hw = GetHwMode(held);
    hw.fuelSensor[0] = true;
    SetHwMode(&held, hw);
    LogGroup log = GetLog(held);
    log.edges.rising[4] = log.edges.falling[4] = false;
    SetLog(&held, log);
    const std::vector<ProviderInfo> providers{BuiltInProvider()};
    DeviceConfig written = AsCarriedByTheWire(StoredByThePages(held, providers));
    written.serverPort = 4242;  // edited by the technician
    const auto rowOf = [](const std::vector<CompareRow>& rows, const char* field) {
      for (const CompareRow& row : rows)
        if (row.field == field) return row;
      return CompareRow{};
    };
    const std::vector<CompareRow> rows = CompareRows(held, written, providers);
    const CompareRow replies = rowOf(rows, "sms.replyMode");
    QCOMPARE(replies.held, U("Отвечать на все SMS; Направлять ответы на номер отправителя"));
    QCOMPARE(replies.written, U("Отвечать на SMS только с номера +79001112233"));
    QVERIFY2(replies.rule.startsWith(U("Пока SMS обрабатываются только с номера 1")), qPrintable(replies.rule));
    const CompareRow edge = rowOf(rows, "log.edges.IN5.falling");
    QCOMPARE(edge.written, U("включено"));
    QVERIFY2(edge.rule.startsWith(U("Цифровой ДУЖ подключен к IN5")), qPrintable(edge.rule));
    QVERIFY(rowOf(rows, "serverPort").rule.isEmpty());
    QCOMPARE(rowOf(rows, "serverPort").field, std::string("serverPort"));

    // No replies at all: chosen on the page, not the rule's outcome.
    sms = GetSms(written);
    sms.replyMode = 4;
    SetSms(&written, sms);
    const CompareRow chosen = rowOf(CompareRows(held, written, providers), "sms.replyMode");
    QCOMPARE(chosen.written, U("Запретить"));
    QVERIFY(chosen.rule.isEmpty());

    // The dialog shows the rule beside the values and counts such rows.
    CompareDialog dialog(rows);
    QTableWidget* table = dialog.Table();
    QCOMPARE(table->columnCount(), int(CompareDialog::kColumns));
    bool shown = false;
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, CompareDialog::kRule)->text() == replies.rule) shown = true;
    QVERIFY(shown);
    QVERIFY2(Child<QLabel>(&dialog, "summaryLabel")->text().contains(U("по правилам вкладок")),
             qPrintable(Child<QLabel>(&dialog, "summaryLabel")->text()));
  }

  // A technician who edited nothing: the pages loaded from the controller
  // at start-up, compared at once. Every row the write would change is one
  // of the pages' own rules, and says so.
  void UneditedPagesExplainEveryRow() {
    StartWindow();
    CompareDialog* dialog = Compare();
    QTableWidget* table = dialog->Table();
    QVERIFY(table);
    QVERIFY(table->rowCount() > 0);
    for (int row = 0; row < table->rowCount(); ++row)
      QVERIFY2(!table->item(row, CompareDialog::kRule)->text().isEmpty(),
               qPrintable(table->item(row, CompareDialog::kField)->text()));
    Child<QPushButton>(dialog, "cancelButton")->click();
  }
};

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
