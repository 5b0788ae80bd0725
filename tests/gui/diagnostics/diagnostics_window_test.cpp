// The diagnostics window against the simulated controller: values and
// colours, the no-link state (not for one lost frame), every service action
// after its question (and nothing after "Нет"), the extended-mode buttons,
// the report viewer with the current time settings and the polling paused
// while it is up, closing, the charts and the saved snapshot.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "common/gui_test_support.h"
#include "common/tile_server.h"
#include "diagnostics/diagnostics_charts.h"
#include "diagnostics/diagnostics_panel.h"
#include "diagnostics/state_drawings.h"
#include "diagnostics/diagnostics_window.h"
#include "diagnostics/position_map.h"
#include "reports/track_view.h"
#include "diagnostics/value_label.h"
#include "link/commands.h"
#include "reports/report_window.h"
#include "widgets/filtered_edit.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::diagnostics;
using orvanta::gui::testing::MessageBoxScript;
using orvanta::gui::testing::SimulatedController;

namespace {
// In milliseconds, so 20 s for one wait. The waits end as soon as their condition holds, so the
// long limit costs time only when a test fails.
constexpr int kTurns = 20000;  // enough for a few turns on a loaded machine
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Returns by value, so a test gets a copy of what the callable read: a configuration obtained this
// way can be edited without changing the controller.
template <class F>
auto Sim(SimulatedController& sim, F&& f) {
  return sim.Host().Inspect(std::forward<F>(f));
}
}  // namespace

// Each test builds its own simulator, message box script and window, usually through Open, and
// cleanup takes them down in the opposite order. The tests then look at both ends: what the window
// shows and has pending, and what the simulated controller has really received. Since the window
// polls in the background, effects on the controller are waited for, while effects of a click on
// the window's own state are checked at once.
class DiagnosticsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulatedController> sim;
  // Stands in for the person at the message boxes and records them. The tests queue a "No" where
  // they want one and otherwise count on "Yes".
  std::unique_ptr<MessageBoxScript> boxes;
  // Works on the link owned by sim, so it must be destroyed before sim.
  std::unique_ptr<DiagnosticsWindow> dlg;

  // Opens the window on a fresh controller and waits for its first status.
  void Open(bool extended = false, int volume = 5, bool stopGprs = false) {
    sim = std::make_unique<SimulatedController>();
    QVERIFY2(sim->Start(), sim->Error().c_str());
    // The script is in place before the window exists, so no question can come up without an
    // answer.
    boxes = std::make_unique<MessageBoxScript>();
    dlg = std::make_unique<DiagnosticsWindow>(sim->Link(), extended, volume, stopGprs);
    dlg->show();
    // Waits for a status and the statistics both, so the tests can dereference LastStatus()
    // straight after Open.
    QTRY_VERIFY_WITH_TIMEOUT(dlg->LastStatus().has_value() && dlg->LastStats().has_value(), kTurns);
  }
  // A misspelt or renamed control stops the program with its name instead of failing later on a
  // null pointer.
  template <class T>
  T* Find(const char* name) {
    T* w = dlg->findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  ValueLabel* Value(const char* name) { return Find<ValueLabel>(name); }
  // click() does nothing on a disabled button, so a test that uses it also depends on the button
  // being enabled in that state.
  void Click(const char* name) { Find<QPushButton>(name)->click(); }
  // The action returns to kNone both when it was carried out and when the worker's question was
  // answered "No", so callers check the controller for which of the two happened.
  void WaitActionDone() {
    QTRY_VERIFY_WITH_TIMEOUT(dlg->Requests().PendingAction().action == ServiceAction::kNone, kTurns);
  }
  // Counted at the controller's end, so it covers whatever was sent over the link, not just what
  // the window knows of.
  uint32_t Requests() {
    return Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Count().requests; });
  }
  // Runs `exchange` as a job on the window's link and waits for its result.
  int RunOnLink(const std::function<int(LinkEngine&)>& exchange) {
    // Shared with the callback: if the wait below times out, a result that comes later still has
    // somewhere to go after this function has returned.
    auto result = std::make_shared<std::optional<int>>();
    const orvanta::gui::Job job = [exchange](orvanta::ControllerSession& session, JobControl&) {
      return exchange(session.Engine());
    };
    sim->Link().Submit(job, this, [result](int r) { *result = r; });
    // A timeout gives 0, which the caller's check for a result above 0 treats as a failed
    // exchange.
    if (!QTest::qWaitFor([&] { return result->has_value(); }, kTurns)) return 0;
    return **result;
  }
  // Clicks `button` in the middle of a turn: right after a status has come,
  // with a melody and a statistics reset pending, so that a turn that went
  // on would send three more requests (statistics, melody, reset).
  // `requestsAtClick`: the controller's request count at the click.
  void StopRightAfterAStatus(const char* button, uint32_t* requestsAtClick) {
    // The history grows by a sample with each status, so a larger size marks the moment just after
    // one has arrived.
    const size_t statuses = dlg->History().Samples().size();
    QTRY_VERIFY_WITH_TIMEOUT(dlg->History().Samples().size() > statuses, kTurns);
    Click("play");
    Click("statsReset3");  // answered "Да"
    *requestsAtClick = Requests();
    Click(button);
  }
  // The report viewer the window has opened.
  ReportWindow* Viewer() { return dlg->findChild<ReportWindow*>(); }

 private slots:
  // Qt Test runs this after every test, failed ones too, hence the null check on the window.
  // Rejecting first stops the polling; the window then goes before the simulator whose link it
  // uses.
  void cleanup() {
    if (dlg) dlg->reject();
    dlg.reset();
    boxes.reset();
    sim.reset();
  }

  // "Карта" shows the position of every status on a map that follows it;
  // the window's map reaches the report viewer it opens.
  void MapFollowsThePositionAndReachesTheViewer() {
    Open();
    auto* map = dlg->Map();
    QVERIFY(map->isHidden());
    Click("mapButton");
    QVERIFY(map->isVisible());
    // Reads the latest status on each try, since a newer one may have moved the position between
    // two tries. The tolerance of 1e-12 leaves room for rounding only.
    const auto placed = [&] {
      const ControllerStatus& s = *dlg->LastStatus();
      if (!map->Position()) return false;
      const maps::WorldPoint expected = maps::ToWorld(s.latitude, s.longitude);
      return std::abs(map->Position()->x - expected.x) < 1e-12 && std::abs(map->Position()->y - expected.y) < 1e-12;
    };
    QTRY_VERIFY_WITH_TIMEOUT(placed(), kTurns);
    // Following means that the position stays in the middle of the view, here to within half a
    // pixel.
    const maps::ScreenPoint middle = map->Viewport().ToScreen(*map->Position());
    QVERIFY(std::abs(middle.x - map->width() / 2.0) < 0.5 && std::abs(middle.y - map->height() / 2.0) < 0.5);
    QCOMPARE(map->Note(), U("Карта отключена"));

    testing::TileServer server;
    // The tiles come from a server inside the test, so drawing them does not depend on an outside
    // map service.
    MapSetup setup;
    setup.choice.attribution = "Test tiles";
    setup.choice.online = maps::TileUrlTemplate::Parse(server.UrlTemplate().toStdString());
    dlg->SetMap(setup);
    QCOMPARE(map->Attribution(), U("Test tiles"));
    QTRY_VERIFY_WITH_TIMEOUT(map->TilesDrawn() > 0, kTurns);
    // Opened after SetMap, so the viewer must have been handed the window's current map setup.
    Click("viewReports");
    QTRY_VERIFY_WITH_TIMEOUT(Viewer() != nullptr, kTurns);
    QCOMPARE(Viewer()->Track()->Attribution(), U("Test tiles"));
    // The viewer is closed here, so that cleanup has just the diagnostics window to close.
    Viewer()->reject();
  }

  void ShowsTheControllerLive() {
    Open();
    QCOMPARE(dlg->windowTitle(), U("Контроллер \"Орванта\", ID=4. Диагностика."));
    // A copy, so the labels below are compared with one fixed status even if another arrives.
    const ControllerStatus s = *dlg->LastStatus();
    QCOMPARE(Value("battery")->text(), QString::fromStdString(VoltsText(BatteryVolts(s.batteryRaw))));
    QCOMPARE(Value("flash")->text(), U("M25PE80"));
    QCOMPARE(Value("fram")->text(), U("OK"));
    QCOMPARE(Value("model")->text(), U("Q2686 v644.03"));
    QCOMPARE(Value("gpsPower")->Colour(), TextColour::kGreen);
    QCOMPARE(Find<QLabel>("analogueLabel1")->text(), U("AN1 (0-2.5В)"));
    QVERIFY(Value("analogue1")->text().endsWith(U(" В)")));
    QVERIFY(!Value("latitude")->text().isEmpty());
    QVERIFY(Find<InputIndicator>("inputIcon1")->Icon() != InputIcon::kNoData);
    QVERIFY(Find<QPushButton>("call")->isEnabled());
    // The check boxes show the controller's outputs.
    for (int k = 0; k < 5; ++k) {
      // Output k is bit k of the status byte and its box is named from 1, so out3 shows bit 2,
      // mask 0x04.
      QCheckBox* box = Find<QCheckBox>(QStringLiteral("out%1").arg(k + 1).toLatin1().constData());
      QCOMPARE(box->isChecked(), bool((s.outputs >> k) & 1));
    }
    // No message box for the polling requests.
    QCOMPARE(boxes->Count(), 0);
  }

  void PanelColoursFollowTheStatus() {
    // The window paints what it is given: a weak battery, CSQ 99, fuel sensors.
    DiagnosticsPanel panel;
    ControllerStatus s{};
    s.batteryRaw = 192;  // 7.50 V
    s.extPowerRaw = 70;  // 8.89 V
    s.signalDbm = kSignalUnknown;
    s.navValid = true;
    s.an1 = 40;
    InputConfig fuel;
    fuel.fuelSensor = {true, false, false};
    // The input configuration and the enabling of actions come before the status: AN1 is to be
    // drawn as a fuel sensor, and out5 must stay disabled although the actions are on.
    panel.ShowInputConfig(fuel);
    panel.SetActionsEnabled(true);
    panel.ShowStatus(ViewOfStatus(s, fuel));
    auto* battery = panel.findChild<ValueLabel*>(QStringLiteral("battery"));
    QCOMPARE(battery->text(), U("7.50 В"));
    QCOMPARE(battery->Colour(), TextColour::kAmber);
    QCOMPARE(battery->palette().color(QPalette::WindowText), ToColor(kAmberRgb));
    QCOMPARE(panel.findChild<ValueLabel*>(QStringLiteral("external"))->Colour(), TextColour::kRed);
    using G = GaugeSegment;
    // At 7.50 V two of the four segments are lit, in the same amber as the text.
    QCOMPARE(panel.findChild<BatteryGaugeView*>(QStringLiteral("batteryGauge"))->Segments(),
             (std::array<G, 4>{G::kAmber, G::kAmber, G::kGrey, G::kGrey}));
    QCOMPARE(panel.findChild<ValueLabel*>(QStringLiteral("signal"))->text(), U("не определено"));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("analogueLabel1"))->text(), U("ДУЖ №1"));
    // A sensor reading is shown as its raw number with a verdict, not as volts.
    QCOMPARE(panel.findChild<ValueLabel*>(QStringLiteral("analogue1"))->text(), U("40 (Ошибка)"));
    // Output 5 is not available while a fuel sensor is on; out4 shows that the others are not
    // affected.
    QVERIFY(!panel.findChild<QCheckBox*>(QStringLiteral("out5"))->isEnabled());
    QVERIFY(panel.findChild<QCheckBox*>(QStringLiteral("out4"))->isEnabled());

    // Losing the link must clear values already shown, so that old readings cannot pass for
    // current ones.
    panel.ShowNoLink();
    QVERIFY(battery->text().isEmpty());
    QCOMPARE(panel.findChild<InputIndicator*>(QStringLiteral("inputIcon3"))->Icon(), InputIcon::kNoData);
    QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("batteryOff"))->isEnabled());
  }

  void FuelSensorFromTheControllersConfiguration() {
    Open();
    // The first window is closed before the configuration changes, so what the second one shows
    // must have been read by the second one.
    dlg->reject();
    dlg.reset();
    // ДУЖ1 on in the controller: the window opened afterwards shows the sensor.
    DeviceConfig config = Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Config(); });
    config.Hw_Mode |= 1u << 14;
    // The changed configuration goes to the controller as a real write over the link, not by
    // altering the simulator directly.
    QVERIFY(RunOnLink([config](LinkEngine& port) {
              port.Link()->request.config = config;
              return port.Transact(500, kMaskConfigWrite, true, true);
            }) > 0);
    dlg = std::make_unique<DiagnosticsWindow>(sim->Link(), false, 5, false);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg->LastStatus().has_value(), kTurns);
    QCOMPARE(Find<QLabel>("analogueLabel1")->text(), U("ДУЖ №1"));
    QVERIFY(Value("analogue1")->text().endsWith(U(" (Ок)")));
    QVERIFY(!Find<QCheckBox>("out5")->isEnabled());
  }

  void NoLinkStateWhileTheControllerIsSilent() {
    Open();
    // With 1 as the second argument the controller leaves every request unanswered; the lost frame
    // test below passes 2 to lose every second one.
    sim->Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });
    QTRY_COMPARE_WITH_TIMEOUT(dlg->windowTitle(), U("Нет связи с контроллером."), kTurns);
    QVERIFY(Value("battery")->text().isEmpty());
    QVERIFY(!Find<QPushButton>("call")->isEnabled());
    QCOMPARE(Find<InputIndicator>("inputIcon1")->Icon(), InputIcon::kNoData);
    // The answers come back and nothing is clicked: the window has to recover through its own
    // polling.
    sim->Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 0, 0, false); });
    QTRY_COMPARE_WITH_TIMEOUT(dlg->windowTitle(), U("Контроллер \"Орванта\", ID=4. Диагностика."), kTurns);
    // Lost contact is told by the title and the emptied values alone; a message box on each failed
    // poll would bury the user.
    QCOMPARE(boxes->Count(), 0);
  }

  void NoAnswerSendsNothing() {
    Open();
    // The answer is queued before the click because the question is asked and answered inside it.
    boxes->Answer(MessageAnswer::No);
    Click("resetCounter");
    boxes->Answer(MessageAnswer::No);
    Click("deleteReports");
    // Buttons 3 to 6 are the resets visible outside the extended mode.
    for (int i = 3; i < 7; ++i) {
      boxes->Answer(MessageAnswer::No);
      Find<QPushButton>(QStringLiteral("statsReset%1").arg(i).toLatin1().constData())->click();
    }
    QCOMPARE(boxes->Texts(), (QStringList{U("Вы уверены, что хотите сбросить счетчик?"),
                                          U("Вы уверены, что хотите удалить отчеты?"),
                                          U(kStatsResetButtons[3].question), U(kStatsResetButtons[4].question),
                                          U(kStatsResetButtons[5].question), U(kStatsResetButtons[6].question)}));
    // With no action pending and an empty reset mask, the worker has nothing to send later either.
    QCOMPARE(dlg->Requests().PendingAction().action, ServiceAction::kNone);
    QCOMPARE(dlg->Requests().StatsResetMask(), 0u);
  }

  void CounterResetAfterYes() {
    Open();
    const uint32_t before = Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Vehicle().counter; });
    const uint8_t outputs = Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; });
    Click("resetCounter");
    // The click only notes the action; the worker sends it in its own time. That is why it can be
    // seen pending here and has to be waited for below.
    QCOMPARE(dlg->Requests().PendingAction().action, ServiceAction::kResetCounter);
    WaitActionDone();
    // Lower than before rather than exactly 0, so the check still holds if the vehicle has counted
    // on since the reset.
    QVERIFY(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Vehicle().counter; }) < before);
    QCOMPARE(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; }), outputs);
  }

  void DeleteReportsAfterYes() {
    Open();
    // Without unread reports at the start, the final "0 (0%)" would prove nothing.
    QVERIFY(dlg->LastStatus()->unreadCount > 0);
    Click("deleteReports");
    WaitActionDone();
    // The label changes with a status read after the deletion, so the finished action alone is not
    // enough to check it.
    QTRY_COMPARE_WITH_TIMEOUT(Value("unreadCount")->text(), U("0 (0%)"), kTurns);
  }

  void TwoStatisticsResetsInOneRequest() {
    Open();
    Click("statsReset4");  // outgoing SMS, 0x02
    Click("statsReset3");  // incoming SMS, 0x05
    QCOMPARE(boxes->Count(), 2);
    // Resets gather in one mask until the worker takes them: 0x02 | 0x05 = 0x07.
    QCOMPARE(dlg->Requests().StatsResetMask(), 0x07u);
    QTRY_COMPARE_WITH_TIMEOUT(dlg->Requests().StatsResetMask(), 0u, kTurns);
    // The request buffer is shared with the worker, so the session stays locked while it is read.
    // Finding the full 0x07 there shows that both resets went together, not as 0x02 and 0x05 one
    // after the other.
    auto hold = sim->Link().Session().Lock();
    QCOMPARE(sim->Link().Session().Engine().Link()->request.value32, 0x07u);
  }

  void BatteryQuestionFromTheWorker() {
    Open();
    // Queued for a question that comes later from the worker, not from within the click.
    boxes->Answer(MessageAnswer::No);
    Click("batteryOff");
    QCOMPARE(boxes->Count(), 0);  // the worker asks, with the supply it knows
    WaitActionDone();
    QCOMPARE(boxes->Count(), 1);
    QVERIFY(boxes->Texts()[0].startsWith(U("Присутствует внешнее питание")));
    QCOMPARE(boxes->Boxes()[0].icon, orvanta::MessageIcon::kWarning);
    QVERIFY(!Sim(*sim, [](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));

    // The same action again, now with the script's "Yes": this time the battery must really be
    // disconnected.
    Click("batteryOff");
    WaitActionDone();
    QVERIFY(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));
  }

  void TestCallWithOneLeadingPlus() {
    Open();
    // Typing and the loss of focus below need an active window; without one the field might not
    // get the focus at all.
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    auto* phone = Find<FilteredEdit>("phone");
    phone->setFocus();
    // Both pluses are accepted while typing. They are reduced to one when the field loses the
    // focus, which the next step brings about.
    QTest::keyClicks(phone, QStringLiteral("++7916 1234567x"));  // the space and the letter are refused
    QCOMPARE(phone->text(), QStringLiteral("++79161234567"));
    Find<QComboBox>("melody")->setFocus();  // the field loses the focus
    QCOMPARE(phone->text(), QStringLiteral("+79161234567"));
    Click("call");
    WaitActionDone();
    // Compares the number the controller was told to dial, so a plus lost on the way to it would
    // show up.
    QCOMPARE(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.LastCall(); }), std::string("+79161234567"));
    QCOMPARE(dlg->Phone(), QStringLiteral("+79161234567"));
  }

  void TestCallNumberRefusedWithItsReason() {
    Open();
    // Five digits pass the field's character filter, so the refusal has to come from the check
    // made at the click.
    Find<FilteredEdit>("phone")->setText(QStringLiteral("12345"));
    Click("call");
    QCOMPARE(boxes->Count(), 1);
    QCOMPARE(boxes->Boxes()[0].icon, orvanta::MessageIcon::kWarning);
    QCOMPARE(boxes->Texts()[0], QString::fromStdString(*CallNumberProblem("12345")));
    // The refused number must not leave a call waiting for the worker.
    QCOMPARE(dlg->Requests().PendingAction().action, ServiceAction::kNone);
  }

  void MelodyNineWithTheVoiceVolume() {
    // Volume 6 differs from Open's default of 5, so the value found in the controller must be the
    // one given to the window.
    Open(false, 6);
    // The list counts from 0 and the melodies from 1, so item 8 is sent as melody 9.
    Find<QComboBox>("melody")->setCurrentIndex(8);  // "9"
    Click("play");
    WaitActionDone();
    QCOMPARE(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.LastMelody(); }), 9);
    QCOMPARE(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.LastVolume(); }), 6);
  }

  void OutputLabelTogglesItsBoxAndTheOutputFollows() {
    Open();
    auto* box = Find<QCheckBox>("out3");
    const bool was = box->isChecked();
    // A label does not toggle a check box by itself, so this checks the window's own handling of
    // the click.
    QTest::mouseClick(Find<QLabel>("outLabel3"), Qt::LeftButton);
    QCOMPARE(box->isChecked(), !was);
    // The box changes at once, the controller's output after a request. Output 3 is bit 2, hence
    // 0x04.
    QTRY_COMPARE_WITH_TIMEOUT(
        bool(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; }) & 0x04), !was, kTurns);
  }

  void ExtendedModeButtons() {
    Open();
    for (int i = 0; i < 7; ++i) {
      auto* b = Find<QPushButton>(QStringLiteral("statsReset%1").arg(i).toLatin1().constData());
      // The window opens in the normal mode, where the first three resets are hidden.
      QCOMPARE(b->isVisible(), i >= 3);
    }
    dlg->SetExtendedMode(true);
    for (int i = 0; i < 3; ++i)
      QVERIFY(Find<QPushButton>(QStringLiteral("statsReset%1").arg(i).toLatin1().constData())->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(dlg->windowTitle(),
                              U("Контроллер \"Орванта\", ID=4. Диагностика. Расширенный режим."), kTurns);
    Click("statsReset0");
    QCOMPARE(boxes->Texts().last(), U("Вы уверены, что хотите сбросить время работы контроллера?"));
    // Nothing else was pending, so the mask holds just this button's bit.
    QCOMPARE(dlg->Requests().StatsResetMask(), 0x80u);
    dlg->SetExtendedMode(false);
    QVERIFY(!Find<QPushButton>("statsReset1")->isVisible());
  }

  void ReportViewerGetsTheCurrentTimeSettingsWhileTheWorkerPauses() {
    Open();
    dlg->SetTimeSettings(2, orvanta::TimeOfDay{1, 0, 0});
    QSignalSpy relayed(dlg.get(), &DiagnosticsWindow::timeSettingsChanged);
    // Recorded in the timer's slot and checked after it: a failed check inside the lambda would
    // leave the lambda only and not the test.
    bool pausedWhileOpen = false;
    bool sawViewer = false;
    // Looks for the viewer until it runs, then answers it.
    QTimer poll;
    // Keeps looking until the viewer is the active modal window, then plays the user's part: a
    // time change followed by closing.
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* viewer = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
      if (!viewer) return;
      poll.stop();
      sawViewer = true;
      // Polling is sampled before the viewer is rejected, since closing it starts the polling
      // again.
      pausedWhileOpen = !dlg->Polling();
      emit viewer->timeSettingsChanged(-3, orvanta::TimeOfDay{2, 30, 0});
      viewer->reject();
    });
    poll.start(20);
    Click("viewReports");
    QTRY_VERIFY_WITH_TIMEOUT(sawViewer, kTurns);
    QVERIFY(pausedWhileOpen);
    // The viewer tells its settings as it opens (the ones it was given),
    // then the user's change.
    QCOMPARE(relayed.count(), 2);
    QCOMPARE(relayed[0][0].toInt(), 2);
    QCOMPARE(relayed[1][0].toInt(), -3);
    // The window has taken over the viewer's last settings, so a viewer opened next would start
    // from them.
    QCOMPARE(dlg->TimeParam(), -3);
    QCOMPARE(dlg->TimeBias(), std::optional<orvanta::TimeOfDay>(orvanta::TimeOfDay{2, 30, 0}));
    QVERIFY(dlg->Polling());  // a new poll after the viewer
  }

  void NothingIsReadWhileTheReportViewerIsUpThePollingResumesAfter() {
    Open();
    uint32_t atClick = 0;
    StopRightAfterAStatus("viewReports", &atClick);
    // Becomes null when the viewer is destroyed, which lets the test wait for that without
    // touching a dead object.
    QPointer<ReportWindow> viewer = Viewer();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(!dlg->Polling());
    // The turn under way ends after its step; the idle viewer sends nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!sim->Link().Busy(), kTurns);
    const uint32_t requests = Requests();
    // One request at most may follow the click, the step already under way. A turn that ran on
    // would have sent the statistics, melody and reset requests too.
    QVERIFY2(requests - atClick <= 1, qPrintable(QString::number(requests - atClick)));
    const size_t statuses = dlg->History().Samples().size();
    // Nothing comes over two turns' pauses (an absence: no state to wait for).
    QTest::qWait(10 * DiagnosticsWindow::kPauseMs);
    QCOMPARE(Requests(), requests);
    QCOMPARE(dlg->History().Samples().size(), statuses);

    // Polling is on again as soon as the viewer is rejected; the viewer itself is destroyed a
    // little later, hence the wait.
    viewer->reject();
    QVERIFY(dlg->Polling());
    QTRY_VERIFY_WITH_TIMEOUT(viewer.isNull(), kTurns);
    QTRY_VERIFY_WITH_TIMEOUT(dlg->History().Samples().size() > statuses, kTurns);
    // What was pending is carried out by the resumed polling.
    WaitActionDone();
    QTRY_COMPARE_WITH_TIMEOUT(dlg->Requests().StatsResetMask(), 0u, kTurns);
  }

  void ClosingStopsThePollingAfterItsCurrentStep() {
    Open();
    uint32_t atClose = 0;
    StopRightAfterAStatus("close", &atClose);
    // The window is gone at once; the line is left alone after the step
    // under way.
    QVERIFY(!dlg->Polling());
    QVERIFY(!dlg->isVisible());
    // Closing with the button ends the dialog the same way as rejecting it.
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QTRY_VERIFY_WITH_TIMEOUT(!sim->Link().Busy(), kTurns);
    const uint32_t after = Requests();
    QVERIFY2(after - atClose <= 1, qPrintable(QString::number(after - atClose)));
    // Nothing comes over two turns' pauses (an absence: no state to wait for).
    QTest::qWait(10 * DiagnosticsWindow::kPauseMs);
    QCOMPARE(Requests(), after);
    // The melody is still pending, so the worker stopped before reaching it and did not finish its
    // list first.
    QCOMPARE(dlg->Requests().PendingAction().action, ServiceAction::kMelody);
  }

  void OneLostFrameDoesNotShowNoLink() {
    Open();
    QStringList titles;
    // The connection's context. Declared after titles, it is destroyed first and takes the
    // connection with it, so the slot cannot run on a list that is gone.
    QObject scope;
    connect(dlg.get(), &QWidget::windowTitleChanged, &scope, [&](const QString& title) { titles << title; });
    // Every second request is lost from now on: every read takes a second
    // attempt, and none takes a third.
    sim->Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 2, 0, false); });
    const size_t statuses = dlg->History().Samples().size();
    // Three new statuses under the fault, each needing a second attempt, give the no-link title
    // several chances to appear.
    QTRY_VERIFY_WITH_TIMEOUT(dlg->History().Samples().size() >= statuses + 3, kTurns);
    // Proves that frames really were lost; otherwise the test would pass on a healthy line.
    QVERIFY(Sim(*sim, [](const orvanta::sim::Controller& c) { return c.Count().silenced; }) >= 3);
    // Looks through all the titles recorded, since a no-link title shown briefly would be missed
    // by checking the current one.
    QVERIFY2(!titles.contains(U("Нет связи с контроллером.")), qPrintable(titles.join(QLatin1Char('|'))));
    QVERIFY(!Value("battery")->text().isEmpty());
    QVERIFY(dlg->LastStats().has_value());
    QCOMPARE(boxes->Count(), 0);
  }

  void ChartsFollowTheStatuses() {
    Open();
    auto* charts = dlg->Charts();
    QVERIFY(!charts->isVisible());
    Find<QPushButton>("chartsButton")->click();
    QVERIFY(charts->isVisible());
    // Checked right after the charts are shown, with no turn in between, so the statuses received
    // while they were hidden must already be in them.
    QVERIFY(charts->PointCount(0) >= 1);
    const int points = charts->PointCount(1);
    QTRY_VERIFY_WITH_TIMEOUT(charts->PointCount(1) > points, kTurns);
    // The charts are fed from the same statuses and must not drift apart in length.
    QCOMPARE(charts->PointCount(3), charts->PointCount(0));
  }

  void SavesTheStatusAndStatisticsWithATimeStamp() {
    Open();
    // Removes itself with its contents when the test ends, so no snapshot is left behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diag.json"));
    QVERIFY(dlg->SaveDiagnostics(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject j = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(j[QStringLiteral("controllerId")].toInt(), 4);
    QVERIFY(!j[QStringLiteral("savedAt")].toString().isEmpty());
    QCOMPARE(j[QStringLiteral("status")][QStringLiteral("version")].toString(), QStringLiteral("m07.12 p03.05"));
    QVERIFY(j[QStringLiteral("stats")].isObject());

    // The folder does not exist, so the file cannot be created. The failure must reach both the
    // caller, as false, and the user, as an error box.
    QVERIFY(!dlg->SaveDiagnostics(dir.filePath(QStringLiteral("no/such/folder/diag.json"))));
    QCOMPARE(boxes->Boxes().back().icon, orvanta::MessageIcon::kError);
  }
};

// Supplies main with a QApplication and runs the private slots as tests. The .moc file included
// after it holds the meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_MAIN(DiagnosticsWindowTest)
#include "diagnostics_window_test.moc"
