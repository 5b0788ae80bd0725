// The English interface is complete: with the program's English translation
// installed (as `--lang en` does), the main window and its dialogs show no
// Russian text anywhere a person reads it: window titles, labels, buttons,
// group boxes, tabs, menus and their items, combo box items, table headings,
// chart titles and tool tips. A text added to the code without a translation,
// or a core text shown without the core's table, turns up here by name.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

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
#include "chart/chart_widget.h"
#include "common/gui_test_support.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "doctor/fake_machine.h"
#include "platform/posix/linux_port_checks.h"
#include "reports/report_window.h"
#include "support/exchange_log_window.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/support_bundle_dialog.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

// One character from U+0400 to U+04FF is enough, so a mixed text such as "COM3 занят" counts as
// Russian.
bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Every Russian text a person can read in `root` and its children, each as
// "Class objectName [what]: text" so that a failure names its widget.
class RussianTexts {
 public:
  // findChildren() goes through all levels but leaves out the root itself, so the root is added by
  // hand. Hidden widgets are included, which covers tab pages not in front. All the work is done
  // here: a text set later is not seen, and a window that changes needs a new object.
  explicit RussianTexts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) Look(widget);
  }
  // The reference lives only as long as this object, so a caller using a temporary must copy the
  // list.
  const QStringList& Found() const { return found_; }

 private:
  void Check(const QObject* where, const char* what, const QString& text) {
    if (!HasCyrillic(text)) return;
    // All four values go into one arg() call, which fills the places in a single pass; a "%1"
    // inside a widget's text is therefore left alone.
    found_ << QStringLiteral("%1 %2 [%3]: %4")
                  .arg(QString::fromLatin1(where->metaObject()->className()), where->objectName(),
                       QString::fromLatin1(what), text);
  }
  // Follows submenus to any depth. A menu that is also a child widget of the root is visited again
  // by Look(), so one text can be listed more than once and the reported number may exceed the
  // number of different texts.
  void LookAtActions(const QObject* owner, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
      Check(owner, "action", action->text());
      if (action->menu()) {
        Check(action->menu(), "menu title", action->menu()->title());
        LookAtActions(action->menu(), action->menu()->actions());
      }
    }
  }
  // The tests below are separate and not a chain of else branches, because tool tips and actions
  // belong to any widget and the casts only add what is special to a class.
  void Look(QWidget* widget) {
    // A widget embedded in another can carry a window title that nobody sees, so only real windows
    // are asked.
    if (widget->isWindow()) Check(widget, "window title", widget->windowTitle());
    Check(widget, "tool tip", widget->toolTip());
    LookAtActions(widget, widget->actions());
    if (auto* label = qobject_cast<QLabel*>(widget)) Check(label, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) Check(button, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) Check(group, "title", group->title());
    // Only the placeholder is checked. What the field contains is data, such as a profile name,
    // and may be in any language.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) Check(edit, "placeholder", edit->placeholderText());
    if (auto* menu = qobject_cast<QMenu*>(widget)) Check(menu, "menu title", menu->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      // Tab captions belong to the tab widget and not to the pages, so visiting the pages would
      // miss them.
      for (int i = 0; i < tabs->count(); ++i) {
        Check(tabs, "tab", tabs->tabText(i));
        Check(tabs, "tab tool tip", tabs->tabToolTip(i));
      }
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // Reads each item, not just the selected one that shows while the list is closed.
      for (int i = 0; i < combo->count(); ++i) Check(combo, "item", combo->itemText(i));
    }
    // A view may have no model yet, hence the second condition. Only column headings are read
    // here, not the cells; a test that cares about the rows must look at them itself, as the port
    // check test does. A model without headings of its own gives column numbers, which pass.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
      for (int c = 0; c < view->model()->columnCount(); ++c)
        Check(view, "heading", view->model()->headerData(c, Qt::Horizontal).toString());
    }
    // The chart's texts are taken from its model, as they are not separate label widgets that the
    // loop would meet.
    if (auto* chart = qobject_cast<ChartWidget*>(widget)) {
      const ChartModel& model = chart->Model();
      Check(chart, "chart title", model.title);
      for (const AxisLook* axis : {&model.x, &model.y}) {
        Check(chart, "axis", axis->title);
        Check(chart, "axis read-out", axis->readout);
      }
      for (const ChartSeries& series : model.series) Check(chart, "series", series.look.name);
    }
  }
  QStringList found_;
};

}  // namespace

// Each slot builds windows and hands them to ExpectEnglish(), which collects the Russian texts and
// fails if there are any. Windows whose content arrives later are checked only after it has come.
class EnglishInterfaceTest : public QObject {
  Q_OBJECT

  static void ExpectEnglish(QWidget* root) {
    // A copy, not a reference: the RussianTexts object is gone at the end of this statement.
    const QStringList russian = RussianTexts(root).Found();
    // Each text gets its own warning line, since the failure message gives just their number.
    for (const QString& text : russian) qWarning("Russian text: %s", qPrintable(text));
    // A failure here returns from this helper only. The calling slot goes on, so one run can
    // report several dialogs.
    QVERIFY2(russian.isEmpty(), qPrintable(QStringLiteral("%1 Russian texts (listed above)").arg(russian.size())));
  }

 private slots:
  // Runs before the other slots, and has to: widgets fetch their texts when they are built. If it
  // fails, Qt Test does not run the other slots.
  void initTestCase() {
    QVERIFY2(InstallTranslation(*qApp, orvanta::text::Language::kEnglish), "the English translation did not load");
    // The core words its own texts by this setting, so loading the translation for the widgets
    // alone would not be enough.
    QCOMPARE(orvanta::text::UserLanguage(), orvanta::text::Language::kEnglish);
  }

  // The checker itself: a Russian text left in a widget is found and named.
  void CheckerFindsRussian() {
    // Of the two labels only the Russian one may be reported. This guards the other slots, which
    // would all pass if the checker found nothing.
    QWidget root;
    auto* label = new QLabel(QString::fromUtf8("Общие"), &root);
    label->setObjectName(QStringLiteral("leftOver"));
    new QLabel(QStringLiteral("General"), &root);
    const QStringList found = RussianTexts(&root).Found();
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first().contains(QStringLiteral("leftOver")));
  }

  void MainWindowInEnglish() {
    MessageBoxScript boxes;
    DataDirectory data;
    // The profile name is in Latin letters, because a Russian one shown in the window would be
    // counted as an untranslated text.
    data.AddProfile("Truck 12", DistinctRecord(5000, "internet"));
    auto window = ShowMainWindow(data, "/dev/ttyUSB0-absent", false);
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvanta-Setup"));
    QStringList menus;
    // The texts still contain the ampersand that marks the Alt key, so the expected names have it
    // too.
    for (const QAction* action : window->menuBar()->actions()) menus << action->text();
    QCOMPARE(menus.first(), QStringLiteral("&File"));
    QVERIFY(menus.contains(QStringLiteral("Se&rvice")));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    ExpectEnglish(window.get());
    window->ToggleExtendedMode();
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvanta-Setup (extended mode)"));
    // The window is searched a second time because the switch changes its texts, the title among
    // them.
    ExpectEnglish(window.get());
  }

  void ShellDialogs() {
    MessageBoxScript boxes;
    // No port is opened on this session; the start dialog is given a device that does not exist.
    LinkService absent(std::make_unique<orvanta::ControllerSession>());
    {
      StartDialog dialog(absent, "/dev/ttyUSB0-absent", nullptr, nullptr);
      ExpectEnglish(&dialog);
      dialog.reject();
    }
    {
      SettingsDialog dialog(true, nullptr);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
      ExpectEnglish(&dialog);
    }
    {
      PasswordDialog dialog;
      ExpectEnglish(&dialog);
    }
    {
      PasswordChangeDialog dialog(QStringLiteral("1234"));
      ExpectEnglish(&dialog);
    }
    {
      ChangeIdDialog dialog(QStringLiteral("4"));
      ExpectEnglish(&dialog);
    }
    {
      ProfileNameDialog dialog(QStringLiteral("Truck 12"));
      ExpectEnglish(&dialog);
    }
    {
      AboutDialog dialog;
      ExpectEnglish(&dialog);
    }
  }

  void ToolWindows() {
    MessageBoxScript boxes;
    {
      AudioTestDialog dialog;
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Audio test"));
      ExpectEnglish(&dialog);
    }
    {
      DataDirectory data;
      // The link is declared before the window that uses it, here and in the blocks below, so that
      // it is destroyed after it.
      LinkService link(std::make_unique<orvanta::ControllerSession>());
      CalibrationDialog dialog(link, data.Path());
      ExpectEnglish(&dialog);
    }
    {
      orvanta::gui::LinkService link(std::make_unique<orvanta::ControllerSession>());
      ReportWindow dialog(link);
      ExpectEnglish(&dialog);
    }
    {
      LinkService link(std::make_unique<orvanta::ControllerSession>());
      ExchangeLogWindow window(link);
      ExpectEnglish(&window);
#ifdef ORVANTA_SUPPORT_BUNDLE
      // The bundle's path lies in a temporary directory, which is deleted with its contents at the
      // end of the block.
      QTemporaryDir dir;
      SupportBundleDialog bundle(link, dir.filePath(QStringLiteral("bundle.zip")), std::string());
      ExpectEnglish(&bundle);
#endif
    }
  }

  // The port check: its own texts and the findings, which the core words in
  // the user's language, on a machine with a port held by another program.
  void PortCheckDialogInEnglish() {
    testutil::FakeMachine machine;
    machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    // A process that has the port open gives the checks something to report.
    machine.AddProcess(555, "minicom", {"/dev/ttyUSB0"});
    const auto view = machine.ViewInDialout();
    // The view is copied into the function, so the checks read the made-up machine and not the one
    // running the test.
    PortCheckDialog dialog([view] { return orvanta::doctor::RunLinuxPortChecks(view, "/dev/ttyUSB0"); });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    // The findings are there only after this signal; a search made earlier would miss them.
    QVERIFY(finished.wait(10000));
    ExpectEnglish(&dialog);
    auto* findings = dialog.findChild<QListWidget*>(QStringLiteral("findings"));
    // An empty list would let the loop below pass without checking a single text.
    QVERIFY(findings && findings->count() > 0);
    for (int row = 0; row < findings->count(); ++row)
      QVERIFY2(!HasCyrillic(findings->item(row)->text()), qPrintable(findings->item(row)->text()));
  }

  // The diagnostics window against a controller: its values are the core's
  // texts in the user's language.
  void DiagnosticsWindowInEnglish() {
    MessageBoxScript boxes;
    SimulatedController controller;
    QVERIFY2(controller.Start(), controller.Error().c_str());
    DiagnosticsWindow dialog(controller.Link(), true, 5, false);
    dialog.show();
    // Both answers must have arrived first. Before that the values are not filled in, and the
    // search would pass without having seen the core's texts.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.LastStatus().has_value() && dialog.LastStats().has_value(), 20000);
    ExpectEnglish(&dialog);
    // The charts: titles, axes and series names.
    dialog.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    // Makes sure the click has produced charts, so that the second search really reaches the chart
    // titles, axes and series names.
    QVERIFY(!dialog.findChildren<ChartWidget*>().isEmpty());
    ExpectEnglish(&dialog);
    dialog.reject();
  }
};

QTEST_MAIN(EnglishInterfaceTest)
#include "english_interface_test.moc"
