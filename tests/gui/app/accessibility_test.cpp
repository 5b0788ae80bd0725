// Every control a screen reader reaches has a name: the accessibility walk
// goes through every widget of the main window (every page, normal and
// extended mode), of every dialog and of every tool window, in Russian and in
// English, and reads each control's name as the accessibility layer gives it
// to a screen reader. It fails on an interactive control without a name, and
// on two controls of one window with the same name whose labels differ (an
// edit named after its group box instead of its own label).
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/change_id_dialog.h"
#include "app/settings_dialog.h"
#include "app/port_check_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/profile_name_dialog.h"
#include "app/start_dialog.h"
#include "app/translation.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "chart/chart_widget.h"
#include "common/gui_test_support.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "doctor/fake_machine.h"
#include "firmware/firmware_update_dialog.h"
#include "platform/posix/linux_port_checks.h"
#include "reports/report_window.h"
#include "reports/report_progress_dialog.h"
#include "reports/track_view.h"
#include "widgets/help_dialog.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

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
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The controls of `window` visible now, with their names, and the Alt keys
// that two visible controls (or menus) share.
struct Walk {
  QHash<QWidget*, QString> names;
  QStringList sharedMnemonics;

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
    QStringList faults = sharedMnemonics;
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

  static void ExpectNamed(QWidget* window) {
    Walk walk;
    walk.TakeEveryPage(window);
    QVERIFY2(!walk.names.isEmpty(), "no control found");
    const QStringList faults = walk.Faults(window);
    for (const QString& fault : faults) qWarning("%s: %s", window->metaObject()->className(), qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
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

  void MainWindow_data() { AddLanguages(); }
  void MainWindowScreenshot() {
    MessageBoxScript boxes;
    DataDirectory data;
    data.AddProfile("Truck 12", DistinctRecord(5000, "internet"));
    auto window = ShowMainWindow(data, "/dev/ttyUSB0-absent", false);
    ExpectNamed(window.get());
    window->ToggleExtendedMode();
    ExpectNamed(window.get());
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
      ExpectNamed(&dialog);
      dialog.reject();
    }
    {
      SettingsDialog dialog(true, nullptr);
      ExpectNamed(&dialog);
    }
    {
      SettingsDialog dialog(false, nullptr);
      ExpectNamed(&dialog);
    }
    {
      PasswordDialog dialog;
      ExpectNamed(&dialog);
    }
    {
      PasswordChangeDialog dialog(QStringLiteral("1234"));
      ExpectNamed(&dialog);
    }
    {
      ChangeIdDialog dialog(QStringLiteral("4"));
      ExpectNamed(&dialog);
    }
    {
      ProfileNameDialog dialog(QStringLiteral("Truck 12"));
      ExpectNamed(&dialog);
    }
    {
      AboutDialog dialog;
      ExpectNamed(&dialog);
    }
    {
      HelpDialog dialog(QStringLiteral("Orvanta-N-Setup"), QStringLiteral("?"));
      ExpectNamed(&dialog);
    }
  }

  void PortCheckDialog_data() { AddLanguages(); }
  void PortCheckDialogScreenshot() {
    testutil::FakeMachine machine;
    machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    const auto view = machine.ViewInDialout();
    PortCheckDialog dialog([view] { return orvanta::doctor::RunLinuxPortChecks(view, "/dev/ttyUSB0"); });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    QVERIFY(finished.wait(10000));
    ExpectNamed(&dialog);
  }

  void ToolWindows_data() { AddLanguages(); }
  void ToolWindows() {
    MessageBoxScript boxes;
    DataDirectory data;
    LinkService link(std::make_unique<orvanta::ControllerSession>());
    {
      AudioTestDialog dialog;
      ExpectNamed(&dialog);
    }
    {
      CalibrationDialog dialog(link, data.Path());
      ExpectNamed(&dialog);
    }
    {
      CalibrationPointDialog dialog(187, 12.5);
      ExpectNamed(&dialog);
    }
    {
      CalibrationTableDialog dialog(4, 1);
      ExpectNamed(&dialog);
    }
    {
      ReportWindow dialog(link);
      ExpectNamed(&dialog);
      auto* progress = new ReportProgressDialog(&dialog);
      ExpectNamed(progress);
      delete progress;
    }
    {
      FirmwareUpdateDialog dialog(link, QString());
      ExpectNamed(&dialog);
    }
  }

  // The diagnostics window against a controller, with its charts open.
  void DiagnosticsWindow_data() { AddLanguages(); }
  void DiagnosticsWindowScreenshot() {
    MessageBoxScript boxes;
    SimulatedController controller;
    QVERIFY2(controller.Start(), controller.Error().c_str());
    DiagnosticsWindow dialog(controller.Link(), true, 5, false);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.LastStatus().has_value() && dialog.LastStats().has_value(), 20000);
    ExpectNamed(&dialog);
    dialog.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    QVERIFY(!dialog.findChildren<ChartWidget*>().isEmpty());
    ExpectNamed(&dialog);
    dialog.reject();
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
