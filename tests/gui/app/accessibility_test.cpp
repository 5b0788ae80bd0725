// Every control a screen reader reaches has a name, and the keyboard alone
// reaches every control: the accessibility walk goes through every widget of
// the main window (every page, normal and extended mode), of every dialog and
// of every tool window, in Russian and in English, and reads each control's
// name as the accessibility layer gives it to a screen reader. It fails on an
// interactive control without a name, on two controls of one window with the
// same name whose labels differ (an edit named after its group box instead of
// its own label), on a list (combo box) without a label as buddy, and on a
// window where Tab or Shift+Tab cannot leave a control (a table moving from
// cell to cell) or never reaches one.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>

#include <fstream>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/change_id_dialog.h"
#include "app/compare_dialog.h"
#include "app/settings_dialog.h"
#include "app/port_check_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/profile_name_dialog.h"
#include "app/start_dialog.h"
#include "app/translation.h"
#include "calibration/calibrate_ini.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "chart/chart_widget.h"
#ifdef ORVANTA_COMMISSIONING
#include "commissioning/commissioning_window.h"
#include "commissioning/journal.h"
#endif
#include "common/gui_test_support.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "doctor/fake_machine.h"
#include "firmware/firmware_update_dialog.h"
#include "platform/posix/linux_port_checks.h"
#include "reports/report_list_model.h"
#include "reports/report_window.h"
#include "reports/report_progress_dialog.h"
#include "reports/track_view.h"
#include "support/exchange_log_window.h"
#include "widgets/help_dialog.h"
#include "widgets/table_keys.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/support_bundle_dialog.h"
#endif
#ifdef ORVANTA_PROVISIONING
#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

ReportPoint Report(uint8_t minute) {
  ReportPoint report{};
  report.event = 19;
  report.status = kStatusTimeValid;
  report.time = {2025, 5, 1, 12, minute, 0};
  return report;
}

orvanta::ExchangeEntry Exchange() {
  orvanta::ExchangeEntry entry;
  entry.started = std::chrono::system_clock::now();
  entry.requestBytes = 12;
  entry.answerBytes = 80;
  entry.durationMs = 40;
  entry.result = orvanta::ExchangeResult::kAnswered;
  return entry;
}

QString StripAmpersand(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text.trimmed();
}

// Inner parts of composite controls are named through their owner.
bool InsideComposite(const QWidget* widget) {
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
        qobject_cast<const QTabBar*>(up) || qobject_cast<const QLineEdit*>(up) ||
        qobject_cast<const QAbstractItemView*>(up))
      return true;
  }
  return false;
}

// Controls a person works with, and the pictures that carry information
// (charts and the track), which need a name as well.
bool NeedsName(const QWidget* widget) {
  if (qobject_cast<const QScrollBar*>(widget) || InsideComposite(widget)) return false;
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const ChartWidget*>(widget) || qobject_cast<const TrackView*>(widget);
}

// The name a screen reader gives the control. A list (combo box) reports
// its current item as its name on Linux and its label through the
// "labelled by" relation; its accessible name where it has one.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (!face) return QString();
  if (qobject_cast<QComboBox*>(widget)) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name).trimmed();
  }
  return face->text(QAccessible::Name).trimmed();
}

// The text a person sees as the control's label: the label that has it as
// buddy, else its own text, else its tool tip. Empty when nothing visible
// names it.
QString VisibleLabel(QWidget* window, QWidget* widget) {
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() == widget) return StripAmpersand(label->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
    return StripAmpersand(button->text());
  return widget->toolTip().trimmed();
}

QString Describe(const QWidget* widget) {
  if (!widget) return QStringLiteral("nothing");
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// On Linux a screen reader names a list (combo box) by its current item and
// takes its label from the "labelled by" relation alone, which a label set
// as its buddy gives (a group box around it names the whole group, not the
// list).
bool HasBuddyLabel(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (!face) return false;
  for (const auto& [label, relation] : face->relations(QAccessible::Label))
    if (label && qobject_cast<QLabel*>(label->object())) return true;
  return false;
}

// The controls of `window` that Tab stops at now: shown, enabled, taking
// the focus by Tab (a control with a focus proxy is reached as its proxy).
QList<QWidget*> TabStops(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy() ||
        !(widget->focusPolicy() & Qt::TabFocus))
      continue;
    stops << widget;
  }
  return stops;
}

// Tab stops at one radio button of an exclusive group, the arrows choose
// among them: the group counts as reached with any of its buttons.
bool GroupReached(QWidget* widget, const QSet<QWidget*>& reached) {
  auto* radio = qobject_cast<QRadioButton*>(widget);
  if (!radio) return false;
  for (QWidget* other : reached) {
    auto* peer = qobject_cast<QRadioButton*>(other);
    if (!peer) continue;
    if (radio->group() ? peer->group() == radio->group()
                       : radio->autoExclusive() && peer->autoExclusive() && !peer->group() &&
                             peer->parentWidget() == radio->parentWidget())
      return true;
  }
  return false;
}

// Tab and Shift+Tab pressed through `window` (shown and active) from its
// first control, round to it again. Each press must move the focus to
// another control of the window, and a round must reach every control Tab
// stops at. A table that moves from cell to cell on Tab is a trap: the
// controls after it are never reached again. A table needs rows for the
// walk to see it: one without them is a fault of the walk's own set-up.
QStringList KeyboardFaults(QWidget* window) {
  QStringList faults;
  const QList<QWidget*> stops = TabStops(window);
  for (QWidget* stop : stops) {
    auto* table = qobject_cast<QAbstractItemView*>(stop);
    if (table && table->model() && table->model()->rowCount() == 0)
      faults << QStringLiteral("no rows to walk in %1").arg(Describe(table));
  }
  if (stops.size() < 2) return faults;
  for (const bool forward : {true, false}) {
    const char* key = forward ? "Tab" : "Shift+Tab";
    QWidget* first = stops.front();
    first->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QApplication::focusWidget() != first) {
      faults << QStringLiteral("%1 takes no focus").arg(Describe(first));
      return faults;
    }
    QSet<QWidget*> reached{first};
    QWidget* at = first;
    // Each control once, and a little more to come round.
    for (qsizetype press = 0; press <= stops.size() + 1; ++press) {
      QTest::keyClick(at, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
      QWidget* next = QApplication::focusWidget();
      if (next == at) {
        faults << QStringLiteral("%1 does not leave %2").arg(QString::fromLatin1(key), Describe(at));
        break;
      }
      if (!next || next->window() != window) {
        faults << QStringLiteral("%1 from %2 leaves the window (to %3)")
                      .arg(QString::fromLatin1(key), Describe(at), Describe(next));
        break;
      }
      at = next;
      if (at == first) break;
      reached << at;
    }
    for (QWidget* stop : stops)
      if (!reached.contains(stop) && !GroupReached(stop, reached))
        faults << QStringLiteral("%1 never reaches %2").arg(QString::fromLatin1(key), Describe(stop));
  }
  return faults;
}

// The controls of `window` visible now, with their names, and the Alt keys
// that two visible controls (or menus) share.
struct Walk {
  QHash<QWidget*, QString> names;
  QStringList sharedMnemonics;
  QStringList unlabelledLists;

  void Take(QWidget* window) {
    QHash<QKeySequence, QString> byKey;
    // The Alt key a text gives its control ("&Старт": Alt+С), or none.
    const auto takeKey = [&](const QString& text, const QString& owner) {
      const QKeySequence key = QKeySequence::mnemonic(text);
      if (key.isEmpty()) return;
      const QString other = byKey.value(key);
      if (!other.isEmpty() && other != owner)
        sharedMnemonics << QStringLiteral("one Alt key %1 for %2 and %3").arg(key.toString(), other, owner);
      byKey.insert(key, owner);
    };
    if (auto* main = qobject_cast<QMainWindow*>(window))
      for (const QAction* menu : main->menuBar()->actions()) takeKey(menu->text(), QStringLiteral("menu ") + menu->text());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(window)) continue;
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) takeKey(button->text(), Describe(widget));
      if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) takeKey(label->text(), Describe(widget));
      if (!NeedsName(widget)) continue;
      names.insert(widget, AccessibleName(widget));
      if (qobject_cast<QComboBox*>(widget) && !HasBuddyLabel(widget))
        unlabelledLists << QStringLiteral("no label as buddy: %1").arg(Describe(widget));
    }
  }
  // Every page of every tab widget in turn.
  void TakeEveryPage(QWidget* window) {
    Take(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      const int current = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Take(window);
      }
      tabs->setCurrentIndex(current);
    }
  }

  QStringList Faults(QWidget* window) const {
    QStringList faults = sharedMnemonics + unlabelledLists;
    faults.removeDuplicates();
    QHash<QString, QWidget*> byName;
    for (auto it = names.begin(); it != names.end(); ++it) {
      QWidget* widget = it.key();
      const QString& name = it.value();
      if (name.isEmpty()) {
        faults << QStringLiteral("no name: %1").arg(Describe(widget));
        continue;
      }
      if (QWidget* other = byName.value(name)) {
        const QString label = VisibleLabel(window, widget);
        if (label.isEmpty() || label != VisibleLabel(window, other))
          faults << QStringLiteral("one name \"%1\" for %2 and %3").arg(name, Describe(widget), Describe(other));
      } else {
        byName.insert(name, widget);
      }
    }
    return faults;
  }
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  QTranslator* english_ = nullptr;

  static void ExpectFaultless(QWidget* window, const QStringList& faults) {
    for (const QString& fault : faults) qWarning("%s: %s", window->metaObject()->className(), qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
  }

  // The names of every page, then the keyboard walk through the page shown.
  static void ExpectAccessible(QWidget* window) {
    Walk walk;
    walk.TakeEveryPage(window);
    QVERIFY2(!walk.names.isEmpty(), "no control found");
    ExpectFaultless(window, walk.Faults(window));
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    ExpectFaultless(window, KeyboardFaults(window));
  }

  static void AddLanguages() {
    QTest::addColumn<bool>("english");
    QTest::newRow("ru") << false;
    QTest::newRow("en") << true;
  }

 private slots:
  void init() {
    // Each row draws its windows in its language.
    const char* tag = QTest::currentDataTag();
    const bool english = tag && qstrcmp(tag, "en") == 0;
    if (english && !english_) {
      english_ = new QTranslator(this);
      QVERIFY(english_->load(QString::fromLatin1(kEnglishTranslationResource)));
      QCoreApplication::installTranslator(english_);
    } else if (!english && english_) {
      QCoreApplication::removeTranslator(english_);
      delete english_;
      english_ = nullptr;
    }
    orvanta::text::SetUserLanguage(english ? orvanta::text::Language::kEnglish : orvanta::text::Language::kRussian);
  }

  // The checker itself: an unnamed edit and two edits named after their
  // group box are found; a label as buddy names an edit.
  void CheckerFindsFaults() {
    QWidget window;
    auto* group = new QGroupBox(QStringLiteral("Group"), &window);
    auto* first = new QLineEdit(group);
    auto* second = new QLineEdit(group);
    auto* alone = new QLineEdit(&window);
    Walk walk;
    walk.Take(&window);
    QCOMPARE(walk.names.value(first), QStringLiteral("Group"));
    QCOMPARE(walk.Faults(&window).size(), 2);

    auto* label = new QLabel(QStringLiteral("&Speed:"), group);
    label->setBuddy(first);
    alone->setAccessibleName(QStringLiteral("Alone"));
    second->setAccessibleName(QStringLiteral("Second"));
    Walk named;
    named.Take(&window);
    QCOMPARE(named.names.value(first), QStringLiteral("Speed:"));
    QVERIFY(named.Faults(&window).isEmpty());

    // Two visible controls on one Alt key: the key reaches only one of them.
    new QPushButton(QStringLiteral("&Send"), &window);
    Walk shared;
    shared.Take(&window);
    QCOMPARE(shared.Faults(&window).size(), 1);
  }

  // A list named only by its accessible name has no label for a screen
  // reader on Linux; a label set as its buddy gives it one.
  void CheckerFindsAListWithoutLabel() {
    QWidget window;
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    list->setAccessibleName(QStringLiteral("Count"));
    Walk unlabelled;
    unlabelled.Take(&window);
    QCOMPARE(unlabelled.Faults(&window).size(), 1);

    (new QLabel(QStringLiteral("Count:"), &window))->setBuddy(list);
    Walk labelled;
    labelled.Take(&window);
    QVERIFY(labelled.Faults(&window).isEmpty());
  }

  // A table with rows keeps Tab to move from cell to cell, as Qt's tables
  // do: the walk finds the trap in both directions. Given the program's
  // table keys, Tab and Shift+Tab go round the window.
  void CheckerFindsATableThatKeepsTab() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    auto* table = new QTableWidget(3, 2, &window);
    auto* after = new QPushButton(QStringLiteral("After"), &window);
    for (QWidget* widget : {static_cast<QWidget*>(before), static_cast<QWidget*>(table), static_cast<QWidget*>(after)})
      layout->addWidget(widget);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QStringList traps = KeyboardFaults(&window);
    QVERIFY2(traps.filter(QStringLiteral("Tab does not leave QTableWidget")).size() == 2, qPrintable(traps.join('\n')));

    TableKeys::Install(table);
    QVERIFY2(KeyboardFaults(&window).isEmpty(), qPrintable(KeyboardFaults(&window).join('\n')));
    // The arrows still move inside it.
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), table);
    // Ctrl+Tab goes on to the window, as from any other control (a tab
    // widget around it switches its page): the table no longer takes it.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, modifiers);
      QApplication::sendEvent(table, &press);
      QVERIFY(!press.isAccepted());
      QCOMPARE(table->currentRow(), 1);
      QCOMPARE(table->currentColumn(), 0);
    }
  }

  void MainWindowScreenshot_data() { AddLanguages(); }
  void MainWindowScreenshot() {
    MessageBoxScript boxes;
    DataDirectory data;
    data.AddProfile("Truck 12", DistinctRecord(5000, "internet"));
    auto window = ShowMainWindow(data, "/dev/ttyUSB0-absent", false);
    ExpectAccessible(window.get());
    window->ToggleExtendedMode();
    ExpectAccessible(window.get());
  }

  // Tab alone reaches every control of every page, the profile row (shown
  // above the pages) before the pages.
  void MainWindowTabOrder() {
    MessageBoxScript boxes;
    DataDirectory data;
    data.AddProfile("Truck 12", DistinctRecord(5000, "internet"));
    auto window = ShowMainWindow(data, "/dev/ttyUSB0-absent", false);
    window->ToggleExtendedMode();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* profiles = window->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    // The profile list at the top has the focus when the window opens.
    QVERIFY2(QApplication::focusWidget() == profiles, qPrintable(Describe(QApplication::focusWidget())));
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      profiles->setFocus(Qt::TabFocusReason);
      QList<QWidget*> visited{profiles};
      for (int step = 0; step < 300; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == profiles) break;
        visited << QApplication::focusWidget();
      }
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!NeedsName(widget) || !widget->isVisibleTo(window.get()) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
          continue;
        QVERIFY2(visited.contains(widget), qPrintable(QStringLiteral("Tab never reaches %1").arg(Describe(widget))));
      }
    }
  }

  void ShellDialogs_data() { AddLanguages(); }
  void ShellDialogs() {
    MessageBoxScript boxes;
    LinkService absent(std::make_unique<orvanta::ControllerSession>());
    {
      StartDialog dialog(absent, "/dev/ttyUSB0-absent", nullptr, nullptr);
      ExpectAccessible(&dialog);
      dialog.reject();
    }
    {
      SettingsDialog dialog(true, nullptr);
      ExpectAccessible(&dialog);
    }
    {
      SettingsDialog dialog(false, nullptr);
      ExpectAccessible(&dialog);
    }
    {
      PasswordDialog dialog;
      ExpectAccessible(&dialog);
    }
    {
      PasswordChangeDialog dialog(QStringLiteral("1234"));
      ExpectAccessible(&dialog);
    }
    {
      ChangeIdDialog dialog(QStringLiteral("4"));
      ExpectAccessible(&dialog);
    }
    {
      ProfileNameDialog dialog(QStringLiteral("Truck 12"));
      ExpectAccessible(&dialog);
    }
    {
      AboutDialog dialog;
      ExpectAccessible(&dialog);
    }
    {
      HelpDialog dialog(QStringLiteral("Orvanta-N-Setup"), QStringLiteral("?"));
      ExpectAccessible(&dialog);
    }
  }

  void PortCheckDialogScreenshot_data() { AddLanguages(); }
  void PortCheckDialogScreenshot() {
    testutil::FakeMachine machine;
    machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    const auto view = machine.ViewInDialout();
    PortCheckDialog dialog([view] { return orvanta::doctor::RunLinuxPortChecks(view, "/dev/ttyUSB0"); });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    QVERIFY(finished.wait(10000));
    ExpectAccessible(&dialog);
  }

  void ToolWindows_data() { AddLanguages(); }
  void ToolWindows() {
    MessageBoxScript boxes;
    DataDirectory data;
    // Two tables, so that the calibration window's lists have rows.
    std::ofstream(data.Path() / orvanta::kCalibrationFileName, std::ios::binary)
        << "[KMRobj=0004-0]\r\n0012=0.0\r\n0060=52.5\r\n0130=131.0\r\n[KMRobj=0117-0]\r\n0100=50.0\r\n";
    LinkService link(std::make_unique<orvanta::ControllerSession>());
    {
      AudioTestDialog dialog;
      ExpectAccessible(&dialog);
    }
    {
      CalibrationDialog dialog(link, data.Path());
      dialog.show();
      auto* tables = Child<QTableWidget>(&dialog, "tableList");
      QTRY_COMPARE(tables->rowCount(), 2);
      tables->selectRow(0);
      ExpectAccessible(&dialog);
    }
    {
      CalibrationPointDialog dialog(187, 12.5);
      ExpectAccessible(&dialog);
    }
    {
      CalibrationTableDialog dialog(4, 1);
      ExpectAccessible(&dialog);
    }
    {
      ReportWindow dialog(link);
      dialog.Model()->AddBlock(std::vector<ReportPoint>{Report(1), Report(2), Report(3)});
      ExpectAccessible(&dialog);
      auto* progress = new ReportProgressDialog(&dialog);
      ExpectAccessible(progress);
      delete progress;
    }
    {
      FirmwareUpdateDialog dialog(link, QString());
      ExpectAccessible(&dialog);
    }
    {
      const DeviceConfig held = ProfileList::DefaultConfiguration();
      CompareDialog dialog(CompareRows(held, DistinctRecord(5000, "internet"), {orvanta::BuiltInProvider()}));
      ExpectAccessible(&dialog);
    }
    {
      for (int i = 0; i < 3; ++i) link.Session().Log().Append(Exchange());
      ExchangeLogWindow window(link);
      window.Refresh();
      ExpectAccessible(&window);
    }
#ifdef ORVANTA_SUPPORT_BUNDLE
    {
      // The bundle's job waits behind another one: the window stays open
      // for the walk.
      const LineHeld held(link);
      SupportBundleDialog bundle(link, QString::fromStdString((data.Path() / "bundle.zip").string()), std::string());
      ExpectAccessible(&bundle);
      bundle.reject();
    }
#endif
#ifdef ORVANTA_PROVISIONING
    {
      data.AddProfile("Fleet", DistinctRecord(5000, "internet"));
      ProvisioningWindow window(link, data.Path());
      window.Display().RunStarted(false, QString());
      window.Display().Found(QStringLiteral("/dev/ttyUSB0"));
      ExpectAccessible(&window);
    }
#endif
#ifdef ORVANTA_COMMISSIONING
    {
      // A run under way, and one kept before it: both lists have rows.
      orvanta::commissioning::RunRecord run;
      run.runId = orvanta::commissioning::NewRunId();
      run.started = "2027-01-03T20:00:00Z";
      run.controller.imei = "355961829254155";
      for (const auto kind : {orvanta::commissioning::StepKind::kIdentity, orvanta::commissioning::StepKind::kPower}) {
        orvanta::commissioning::StepOutcome step;
        step.step.kind = kind;
        run.steps.push_back(step);
      }
      orvanta::commissioning::CommissioningJournal(data.Path() / "production.sqlite").SaveRun(run);
      CommissioningWindow dialog(link, data.Path());
      dialog.OnPlanned(run);
      ExpectAccessible(&dialog);
    }
#endif
  }

  // The diagnostics window against a controller, with its charts open.
  void DiagnosticsWindowScreenshot_data() { AddLanguages(); }
  void DiagnosticsWindowScreenshot() {
    MessageBoxScript boxes;
    SimulatedController controller;
    QVERIFY2(controller.Start(), controller.Error().c_str());
    DiagnosticsWindow dialog(controller.Link(), true, 5, false);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.LastStatus().has_value() && dialog.LastStats().has_value(), 20000);
    ExpectAccessible(&dialog);
    dialog.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    QVERIFY(!dialog.findChildren<ChartWidget*>().isEmpty());
    ExpectAccessible(&dialog);
    dialog.reject();
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
