// The main window against the simulated controller on a pseudo-terminal: the
// start-up read, the poll, a controller that goes away, the password prompt,
// the start dialog, a write round trip, password and ID changes, and the
// extended-mode key.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <cstring>

#include "app/access_flow.h"
#include "app/app_test_support.h"
#include "link/link_service.h"
#include "app/password_dialog.h"
#include "app/start_dialog.h"
#include "common/gui_test_support.h"
#include "common/terminal_program.h"
#include "config/general_page.h"
#include "config/wire_blocks.h"
#include "diagnostics/diagnostics_window.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::sim::Controller;

namespace {
// Drives a real main window over a pseudo-terminal and checks both ends: what the window shows and
// what the simulated controller holds. A test starts the controller, queues its answers to dialogs
// and message boxes, then starts the window, because the start-up read can already open a prompt.
// Exchanges end later than the click or call that begins them, so results are awaited with QTRY
// macros up to kLimitMs. The fixture's members hold the controller, data directory, window and
// message script for one test, and cleanup takes them down in a fixed order.
constexpr int kLimitMs = 30000;  // sanitizer builds on a loaded machine are slow
const QString kIdentity = QString::fromUtf8("Контроллер \"Орванта\", ID=4. Версия ПО: m07.12 p03.05 (GPS)");

QString U(const char* text) { return QString::fromUtf8(text); }

// Without the suspend-GPRS requests the poll shows no message of its own, so
// a test's queued answers go to the questions it asks about.
const std::string kQuietSettings = "StopGPRSmode=0\r\n";

// The controller holds exactly this configuration (compared as it travels).
bool ControllerHolds(orvanta::sim::PtyHost& host, const DeviceConfig& config) {
  // Both sides are compared as encoded blocks, so a difference in the structure that does not
  // travel to the controller does not count.
  std::array<uint8_t, kNetworkBlockSize> network{};
  std::array<uint8_t, kEventsBlockSize> events{};
  EncodeNetworkBlock(config, network.data(), network.size());
  EncodeEventsBlock(config, events.data(), events.size());
  // The simulated controller is only reached through Inspect, which hands it to the function
  // given; both blocks must match byte for byte.
  return host.Inspect([&](const Controller& c) { return c.NetworkBlock() == network && c.EventsBlock() == events; });
}
}  // namespace

class MainWindowSimTest : public QObject {
  Q_OBJECT

  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<MainWindow> window_;
  // Lives longer than the window, whose workers may still show a message
  // while it closes.
  std::unique_ptr<MessageBoxScript> boxes_;

  void StartController(const orvanta::sim::Options& options = {}) {
    host_ = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    QVERIFY2(host_->Start(&error), error.c_str());
  }
  // The window on the controller's port; returns once the start-up read has ended.
  void StartWindow(const std::string& port, const std::string& settings = "") {
    data_ = std::make_unique<DataDirectory>();
    data_->AddProfile("alpha", DistinctRecord(1001, "alpha.apn"));
    if (!settings.empty()) data_->WriteSettings(settings);
    window_ = ShowMainWindow(*data_, port, true);
    QSignalSpy finished(window_.get(), &MainWindow::startupFinished);
    QVERIFY(finished.wait(kLimitMs));
  }
  QPushButton* Button(const char* name) const { return window_->findChild<QPushButton*>(QString::fromLatin1(name)); }
  QString Status(int part) const { return window_->StatusBar()->Text(part); }
  uint32_t ControllerRequests() { return host_->Inspect([](const Controller& c) { return c.Count().requests; }); }
  uint32_t Silenced() { return host_->Inspect([](const Controller& c) { return c.Count().silenced; }); }
  // Waits for `count` more polls of a port that is gone (each one a failed
  // exchange).
  bool PollsGoOn(int count) {
    int failed = 0;
    const auto counting = connect(&window_->Link(), &LinkService::exchangeStateChanged, this,
                                  [&failed](orvanta::ExchangeNotice notice) {
                                    if (notice == orvanta::ExchangeNotice::kFailed) ++failed;
                                  });
    const bool went = QTest::qWaitFor([&] { return failed >= count; }, kLimitMs);
    disconnect(counting);
    return went;
  }

 private slots:
  void init() { boxes_ = std::make_unique<MessageBoxScript>(); }
  void cleanup() {
    // The window goes first, while the controller, the data directory and the message script it
    // may still use exist. The host is tested for null because a test can end before it has
    // started a controller.
    window_.reset();
    boxes_.reset();
    if (host_) host_->Stop();
    host_.reset();
    data_.reset();
  }

  void StartupReadFillsThePagesAndTheIdentityLine() {
    StartController();
    StartWindow(host_->DevicePath());
    // The identity line may be filled in after startupFinished, so it is awaited; the plain checks
    // below need it to have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
    // The entry "---" stands for the configuration read from the controller, as opposed to a
    // stored profile such as "alpha".
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("profileCombo"))->currentText(), QStringLiteral("---"));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("profileState"))->text(), U("Профиль считан из контроллера"));
    QVERIFY(Status(1).endsWith(U(": ОК")));
    QVERIFY(Button("readButton")->isEnabled());
    QVERIFY(Button("writeButton")->isEnabled());
  }

  void PollKeepsTheButtonsEnabled() {
    StartController();
    StartWindow(host_->DevicePath());
    QVERIFY(window_->PollRunning());
    // The counter already includes the start-up exchanges, so only growth proves polling: with 10
    // requests counted here, the test waits until there are 13.
    const uint32_t before = ControllerRequests();
    QTRY_VERIFY_WITH_TIMEOUT(ControllerRequests() >= before + 3, kLimitMs);
    QVERIFY(window_->LinkUp());
    QVERIFY(Button("readButton")->isEnabled());
    QVERIFY(Button("writeButton")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(window_->StatusBar()->Icon(1), StatusIcon::kExchangeGreen, kLimitMs);  // between polls
  }

  // One pulled cable shows one notice, whatever the poll was doing when it
  // went: here the poll's own GPRS suspension at link-up goes unanswered, as
  // when the cable is pulled while it is under way. That tells nobody; the
  // lost port is told once.
  void ControllerGoneDisablesTheButtonsAtTheNextPoll() {
    orvanta::sim::Options options;
    options.silentCode = kCodeSuspendGprs;
    StartController(options);
    StartWindow(host_->DevicePath());
    // The start-up read's own suspension has said it failed; the poll starts
    // with the link up, and its suspension goes unanswered.
    boxes_->Clear();
    QVERIFY(Button("readButton")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(host_->Inspect([](const Controller& c) {
      return c.Count().itemsByCode[kCodeSuspendGprs] > uint32_t(ControllerSession::kAttempts);
    }), kLimitMs);
    const uint32_t polled = ControllerRequests();
    QTRY_VERIFY_WITH_TIMEOUT(ControllerRequests() > polled, kLimitMs);  // the poll went on past it
    QVERIFY2(boxes_->Count() == 0, qPrintable(boxes_->Texts().join(QLatin1Char('|'))));
    host_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!Button("readButton")->isEnabled(), kLimitMs);
    QVERIFY(!Button("writeButton")->isEnabled());
    QVERIFY(!window_->LinkUp());
    QTRY_VERIFY_WITH_TIMEOUT(Status(1).endsWith(U(": Ошибка")), kLimitMs);
    QCOMPARE(Status(0), U("Нет связи с контроллером"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes_->Count(), 1, kLimitMs);
    QVERIFY(PollsGoOn(3));  // and tell nothing more
    // The one notice is the lost port's, and it says the device has gone.
    const QString device = QString::fromStdString(host_->DevicePath());
    QVERIFY2(boxes_->Count() == 1 && boxes_->Texts().first().contains(device) &&
                 boxes_->Texts().first().contains(U("не найдено")),
             qPrintable(boxes_->Texts().join(QLatin1Char('|'))));
    QVERIFY(window_->PollRunning());
  }

  // On a line that drops one request in three the poll's next request is
  // answered each time: the status bar keeps the controller's identity. A
  // controller that falls silent is "no link" after two unanswered polls in
  // a row, not after the first.
  void OneLostPollIsNotALostLink() {
    orvanta::sim::Options options;
    options.silentEvery = 3;
    StartController(options);
    StartWindow(host_->DevicePath(), kQuietSettings);
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QStringList shown;
    std::vector<uint32_t> silencedWhenShown;
    connect(window_->StatusBar(), &MainStatusBar::textChanged, this, [&](int part, const QString& text) {
      if (part != 0) return;
      shown << text;
      silencedWhenShown.push_back(Silenced());
    });
    const uint32_t dropped = Silenced();
    QTRY_VERIFY_WITH_TIMEOUT(Silenced() >= dropped + 4, kLimitMs);
    const uint32_t polled = ControllerRequests();
    QTRY_VERIFY_WITH_TIMEOUT(ControllerRequests() > polled, kLimitMs);  // the poll after the last drop
    QVERIFY2(!shown.contains(U("Нет связи с контроллером")), qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(Status(0), kIdentity);

    host_->Modify([](Controller& c) { c.SetFaults(0, 1, 0, false); });
    const uint32_t silentFrom = Silenced();
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), U("Нет связи с контроллером"), kLimitMs);
    QVERIFY(!silencedWhenShown.empty() && silencedWhenShown.back() >= silentFrom + 2);
    QCOMPARE(boxes_->Count(), 0);  // the poll's own business
    host_->Modify([](Controller& c) { c.SetFaults(0, 0, 0, false); });
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
  }

  // The cable pulled and plugged back: one notice that waits for nobody, the
  // poll goes on, and the controller is found again without a click.
  void PortRemovedAndRecreatedReconnectsWithoutAClick() {
    testutil::TempDir links;
    const std::filesystem::path port = links.path() / "controller.tty";
    StartController();
    std::filesystem::create_symlink(host_->DevicePath(), port);
    StartWindow(port.string(), kQuietSettings);
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    boxes_->Clear();

    host_->Stop();
    std::filesystem::remove(port);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->LinkUp(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Status(1).endsWith(U(": Ошибка")), kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes_->Count(), 1, kLimitMs);
    QVERIFY(PollsGoOn(3));  // several polls of the lost port: still one notice
    const auto notices = boxes_->Boxes();
    QCOMPARE(int(notices.size()), 1);
    // The cause is known: its own words instead of "Выбранный COM-порт не найден или занят.".
    QCOMPARE(notices[0].text, QString::fromStdString("Устройство " + port.string() +
                                                     " не найдено: контроллер не подключен или порт назван неверно."));
    QVERIFY(notices[0].buttons == MessageButtons::Notice);
    QVERIFY(window_->PollRunning());

    StartController();
    std::filesystem::create_symlink(host_->DevicePath(), port);
    QTRY_VERIFY_WITH_TIMEOUT(window_->LinkUp(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Status(1).endsWith(U(": ОК")), kLimitMs);
    QCOMPARE(boxes_->Count(), 1);
  }

  void ControllerWithAPasswordPromptsUntilRight() {
    orvanta::sim::Options options;
    options.password = "1234";
    StartController(options);
    // Both answers are queued before StartWindow, because the prompts open while it waits for the
    // start-up read to end. The first is wrong on purpose, and the second prompt must offer that
    // text again.
    ModalAnswers<PasswordDialog> prompt;
    prompt.Then([](PasswordDialog* dialog) {
      dialog->SetPassword(QStringLiteral("0000"));
      dialog->accept();
    });
    prompt.Then([](PasswordDialog* dialog) {
      QCOMPARE(dialog->Password(), QStringLiteral("0000"));  // the text typed before
      dialog->SetPassword(QStringLiteral("1234"));
      dialog->accept();
    });
    StartWindow(host_->DevicePath());
    // No waiting is needed here: startupFinished comes only after the prompts have been answered.
    QCOMPARE(prompt.Answered(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QCOMPARE(window_->PasswordText(), QStringLiteral("1234"));
    QCOMPARE(window_->StatusBar()->Icon(0), StatusIcon::kPadlock);
    QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
  }

  void RefusedPromptShowsTheAuthorizationErrorWithoutTheStartDialog() {
    orvanta::sim::Options options;
    options.password = "1234";
    StartController(options);
    ModalAnswers<PasswordDialog> prompt;
    prompt.Then([](PasswordDialog* dialog) { dialog->reject(); });
    // The poll then finds the port usable and asks the controller to suspend
    // its GPRS connection (the default), which prompts once more.
    prompt.Then([](PasswordDialog* dialog) { dialog->reject(); });
    // This answer is there to be left unused: a refused password is not a missing port, so the
    // count for the start dialog must stay at zero.
    ModalAnswers<StartDialog> startDialog;
    startDialog.Then([](StartDialog* dialog) { dialog->reject(); });
    StartWindow(host_->DevicePath());
    // The second prompt comes from the poll, after StartWindow has returned, so it is awaited
    // instead of compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(prompt.Answered(), 2, kLimitMs);
    QCOMPARE(startDialog.Answered(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), U("Ошибка авторизации"), kLimitMs);
    QCOMPARE(window_->StatusBar()->Icon(0), StatusIcon::kPadlock);
    QVERIFY(window_->PollRunning());
  }

  void StartDialogClosesByItselfWhenTheControllerIsPluggedIn() {
    testutil::TempDir links;
    const std::filesystem::path port = links.path() / "controller.tty";
    ModalAnswers<StartDialog> startDialog;
    int boxesBeforeTheDialog = -1;
    // The answer neither accepts nor rejects the dialog. It only makes the port appear, so
    // StartWindow can get past the dialog only if that closes by itself.
    startDialog.Then([&](StartDialog*) {
      boxesBeforeTheDialog = boxes_->Count();
      // Plugged in while the dialog waits: the port appears and answers.
      StartController();
      std::filesystem::create_symlink(host_->DevicePath(), port);
    });
    StartWindow(port.string());
    QCOMPARE(startDialog.Answered(), 1);
    QCOMPARE(boxesBeforeTheDialog, 0);  // a missing port: the start dialog without a message
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
    QVERIFY(window_->PollRunning());
  }

  // A port another program holds: the start dialog says it is busy, not
  // missing, and finds the controller by itself once the port is let go.
  void StartDialogSaysAHeldPortIsBusy() {
    StartController();
    const std::string port = host_->DevicePath();
    auto terminal = std::make_unique<testutil::TerminalProgram>(port);
    QVERIFY(terminal->Holds());
    ModalAnswers<StartDialog> startDialog;
    QString reason;
    startDialog.Then([&](StartDialog* dialog) {
      reason = dialog->findChild<QLabel*>(QStringLiteral("reason"))->text();
      terminal.reset();
    });
    StartWindow(port);
    QCOMPARE(startDialog.Answered(), 1);
    QVERIFY2(reason.startsWith(QString::fromStdString("Порт " + port + " занят программой ")), qPrintable(reason));
    QTRY_COMPARE_WITH_TIMEOUT(Status(0), kIdentity, kLimitMs);
    QVERIFY(window_->PollRunning());
  }

  void WriteRoundTrip() {
    StartController();
    StartWindow(host_->DevicePath(), kQuietSettings);
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    // Setting the index from code does not emit activated, which Qt sends for a choice by the
    // user, so the signal is emitted by hand to make the window load the profile.
    combo->setCurrentIndex(1);  // "alpha" under "---"
    emit combo->activated(1);
    QVERIFY(SameRecord(window_->CurrentConfiguration(), DistinctRecord(1001, "alpha.apn")));
    // The two must differ before the write, otherwise the same check after it would pass even if
    // nothing had been sent.
    QVERIFY(!ControllerHolds(*host_, window_->CurrentConfiguration()));
    Button("writeButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    QVERIFY(boxes_->Texts().contains(U("Профиль был успешно записан в контроллер.")));
    QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
    // Once written, the profile is what the controller holds, so the selection moves from "alpha"
    // back to "---".
    QCOMPARE(combo->currentText(), QStringLiteral("---"));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("profileState"))->text(), U("Профиль считан из контроллера"));
    QVERIFY(window_->PollRunning());
  }

  void SwitchingAfterChangesToTheControllersConfiguration_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("written");
    // The flags separate two outcomes: Yes gives both, No gives the switch without a write, and
    // Cancel gives neither, leaving "---" selected with the configuration that was read.
    QTest::newRow("Yes writes, then switches") << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No switches") << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel keeps ---") << int(MessageAnswer::Cancel) << false << false;
  }
  void SwitchingAfterChangesToTheControllersConfiguration() {
    QFETCH(int, answer);
    QFETCH(bool, switched);
    QFETCH(bool, written);
    StartController();
    StartWindow(host_->DevicePath(), kQuietSettings);
    const DeviceConfig read = window_->CurrentConfiguration();
    // Only the signal of an edit is sent and no value changes, so the window counts as modified
    // while its configuration still equals the one in read.
    emit window_->GeneralTab()->changedByUser();
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    // The answer is queued first because the question is asked while activated is being handled.
    boxes_->Answer(MessageAnswer(answer));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    QVERIFY(boxes_->Texts().contains(U("Вы не сохранили изменения в профиле? Записать изменения в контроллер?")));
    QCOMPARE(boxes_->Texts().contains(U("Профиль был успешно записан в контроллер.")), written);
    QCOMPARE(combo->currentText(), switched ? QStringLiteral("alpha") : QStringLiteral("---"));
    // The entry "---" leaves the list after a switch to a stored profile and stays when the switch
    // is cancelled.
    QCOMPARE(combo->findText(QStringLiteral("---")) >= 0, !switched);
    QVERIFY(SameRecord(window_->CurrentConfiguration(), switched ? DistinctRecord(1001, "alpha.apn") : read));
    // Without a write the controller must still hold what was read at the start, also after No has
    // put "alpha" on the pages.
    if (!written) QVERIFY(ControllerHolds(*host_, read));
  }

  void ExitAfterChangesToTheControllersConfiguration() {
    StartController();
    StartWindow(host_->DevicePath(), kQuietSettings);
    emit window_->GeneralTab()->changedByUser();
    // The first close is cancelled and must leave the window working, so that the second close
    // starts from the same unsaved change and asks again.
    boxes_->Answer(MessageAnswer::Cancel);
    QVERIFY(!window_->close());
    QVERIFY(boxes_->Texts().contains(
        U("Изменения в профиле не были записаны в контроллер.\r\nзаписать изменения в контроллер?")));
    QVERIFY(window_->PollRunning());  // Cancel: polling goes on
    boxes_->Answer(MessageAnswer::Yes);
    // The call returns false although the answer was Yes, because the write is still running; the
    // window hides itself later, which the next line awaits.
    QVERIFY(!window_->close());  // closes once the controller took the write
    QTRY_VERIFY_WITH_TIMEOUT(!window_->isVisible(), kLimitMs);
    QVERIFY(boxes_->Texts().contains(U("Профиль был успешно записан в контроллер.")));
    QVERIFY(!window_->PollRunning());
  }

  void FailedWriteKeepsTheProfileAndTheMark() {
    StartController();
    StartWindow(host_->DevicePath(), kQuietSettings);
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The edit after loading "alpha" sets the mark, the asterisk in the state text, which a failed
    // write must not clear.
    emit window_->GeneralTab()->changedByUser();
    // The fault is set only now, since the start-up read needs a controller that answers.
    host_->Modify([](Controller& c) {
      c.SetFaults(0, 1, 0, false);  // silent from now on
      return 0;
    });
    Button("writeButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    QVERIFY(boxes_->Texts().contains(U("Нет связи с контроллером.")));
    QCOMPARE(combo->currentText(), QStringLiteral("alpha"));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("profileState"))->text(), U("Профиль считан из файла *"));
    QVERIFY(window_->PollRunning());
  }

  void PasswordAndIdChangesTakeEffectOnlyWhenAccepted() {
    StartController();
    StartWindow(host_->DevicePath());
    window_->Access().ChangeId(4321);
    // The controller's own value is awaited first and the status line after it, so the change is
    // seen to have arrived before the window shows it.
    QTRY_COMPARE_WITH_TIMEOUT(host_->Inspect([](const Controller& c) { return int(c.Id()); }), 4321, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Status(0).contains(QStringLiteral("ID=4321.")), kLimitMs);
    window_->Access().ChangePassword("secret");
    QTRY_COMPARE_WITH_TIMEOUT(window_->PasswordText(), QStringLiteral("secret"), kLimitMs);
    QCOMPARE(window_->StatusBar()->Icon(0), StatusIcon::kPadlock);

    host_->Modify([](Controller& c) {
      c.SetFaults(0, 1, 0, false);
      return 0;
    });
    // Earlier messages are dropped, so the error text found below belongs to the two unanswered
    // changes.
    boxes_->Clear();
    window_->Access().ChangePassword("");
    window_->Access().ChangeId(77);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);
    // Nothing was confirmed, so the window and the session keep the last accepted values, "secret"
    // and 4321, and not the empty password and 77 just asked for.
    QCOMPARE(window_->PasswordText(), QStringLiteral("secret"));
    QCOMPARE(window_->Link().Session().ControllerId(), 4321);
    QVERIFY(boxes_->Texts().contains(U("Контроллер не отвечает.")));
  }

  void ExtendedModeKeyWorksAlsoInAToolWindow() {
    StartController();
    StartWindow(host_->DevicePath());
    // Key handling depends on the active window, so the test waits for activation before it sends
    // the shortcut.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window_->windowTitle(), U("Orvanta-Setup (расширенный режим)"));
    QVERIFY(window_->findChild<QWidget*>(QStringLiteral("statusPart2"))->isVisible());
    QCOMPARE(Status(2), Status(1));

    // Created after the first key press, so it counts only the switch made from the tool window:
    // one signal, carrying false.
    QSignalSpy toDiagnostics(window_.get(), &MainWindow::extendedModeChanged);
    ModalAnswers<DiagnosticsWindow> diagnostics;
    // Runs while the diagnostics window is open. The same keys pressed there must reach the main
    // window and turn extended mode off, and reject then closes the dialog so that the poll can
    // resume.
    diagnostics.Then([&](DiagnosticsWindow* dialog) {
      QVERIFY(!window_->PollRunning());  // paused while a tool window is open
      QTest::keyClick(dialog, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(window_->windowTitle(), U("Orvanta-Setup"));
      dialog->reject();
    });
    window_->OpenDiagnostics();
    QTRY_COMPARE_WITH_TIMEOUT(diagnostics.Answered(), 1, kLimitMs);
    QCOMPARE(toDiagnostics.count(), 1);
    QCOMPARE(toDiagnostics[0][0].toBool(), false);
    QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("statusPart2"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window_->PollRunning(), kLimitMs);
  }
};

// Builds a full QApplication, which the widgets, dialogs and key events here need.
QTEST_MAIN(MainWindowSimTest)
#include "main_window_sim_test.moc"
