// Escape acts as each window's cancel button ("Отмена", "Закрыть",
// "Прервать", "Продолжить работу без контроллера"): every dialog and tool
// window is opened twice, once left by its button and once by Escape pressed
// where the focus is, and both ways must end alike: the window closed (or
// open) alike, its jobs on the line stopped alike, the same result and the
// same signals to its owner. The line is held by another job meanwhile, so
// that the jobs a window starts as it opens are still queued when the key
// comes.
#include <QAbstractButton>
#include <QApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/change_id_dialog.h"
#include "app/compare_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/port_check_dialog.h"
#include "app/profile_name_dialog.h"
#include "app/settings_dialog.h"
#include "app/start_dialog.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "common/gui_test_support.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "firmware/firmware_update_dialog.h"
#include "link/tool_window.h"
#include "reports/report_progress_dialog.h"
#include "reports/report_window.h"
#include "support/exchange_log_window.h"
#include "widgets/help_dialog.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/support_bundle_dialog.h"
#endif
#ifdef ORVANTA_PROVISIONING
#include "provisioning/provisioning_window.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

// Opens the window on `link`; its data files (profiles, calibration tables)
// in `data`.
using Opener = std::function<QDialog*(LinkService& link, const DataDirectory& data)>;

struct Window {
  Opener open;
  QString button;  // the text of its cancel button, without the Alt mark
};

QString Plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

QAbstractButton* ButtonWithText(QWidget* window, const QString& text) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (Plain(button->text()) == text) return button;
  return nullptr;
}

// How a window ended.
struct Outcome {
  bool visible = false;
  int result = -1;
  bool jobsRunning = false;
  QStringList signalsSeen;  // "name(arguments)" in the order of the spies
};

// Every signal of the window's own classes and of QDialog (finished,
// accepted, rejected).
std::vector<std::unique_ptr<QSignalSpy>> SpyOn(QDialog* window) {
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const QMetaObject* meta = window->metaObject(); meta && meta != &QWidget::staticMetaObject;
       meta = meta->superClass()) {
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal) spies.push_back(std::make_unique<QSignalSpy>(window, method));
    }
  }
  return spies;
}

QStringList Seen(const std::vector<std::unique_ptr<QSignalSpy>>& spies) {
  QStringList seen;
  for (const auto& spy : spies)
    for (const QList<QVariant>& arguments : *spy) {
      QStringList values;
      for (const QVariant& argument : arguments) values << argument.toString();
      seen << QStringLiteral("%1(%2)").arg(QString::fromLatin1(spy->signal()), values.join(QLatin1Char(',')));
    }
  return seen;
}

}  // namespace

Q_DECLARE_METATYPE(Window)

class EscapeKeyTest : public QObject {
  Q_OBJECT

  // Opens the window on a line of its own (held), leaves it by the button
  // or by Escape, and tells how it ended.
  static bool Leave(const Window& row, bool escape, Outcome* outcome) {
    MessageBoxScript boxes;
    DataDirectory data;
    data.AddProfile("Fleet", DistinctRecord(5000, "internet"));
    LinkService link(std::make_unique<orvanta::ControllerSession>());
    bool ok = false;
    {
      const LineHeld held(link);
      QPointer<QDialog> window = row.open(link, data);
      window->show();
      QApplication::setActiveWindow(window);
      if (QTest::qWaitForWindowActive(window)) {
        const auto spies = SpyOn(window);
        QAbstractButton* button = ButtonWithText(window, row.button);
        if (escape) {
          // Where a key press goes: the control that has the focus.
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window.data(), Qt::Key_Escape);
        } else if (button) {
          QTest::mouseClick(button, Qt::LeftButton);
        }
        ok = button != nullptr;
        if (!window) {
          ok = false;  // windows are deleted later, never at once
        } else {
          outcome->visible = window->isVisible();
          outcome->result = window->result();
          auto* tool = qobject_cast<ToolWindow*>(window.data());
          outcome->jobsRunning = tool && tool->JobsRunning();
          outcome->signalsSeen = Seen(spies);
        }
      }
      delete window.data();
    }
    return ok;
  }

 private slots:
  void EscapeDoesWhatTheCancelButtonDoes_data() {
    QTest::addColumn<Window>("window");
    const auto row = [](const char* name, const char* button, Opener open) {
      QTest::newRow(name) << Window{std::move(open), QString::fromUtf8(button)};
    };
    row("about", "OK", [](LinkService&, const DataDirectory&) { return new AboutDialog; });
    row("help", "Закрыть", [](LinkService&, const DataDirectory&) {
      return new HelpDialog(QStringLiteral("Orvanta-N-Setup"), QStringLiteral("?"));
    });
    row("change ID", "Отмена", [](LinkService&, const DataDirectory&) { return new ChangeIdDialog(QStringLiteral("4")); });
    row("password", "Cancel", [](LinkService&, const DataDirectory&) { return new PasswordDialog; });
    row("password change", "Cancel",
        [](LinkService&, const DataDirectory&) { return new PasswordChangeDialog(QStringLiteral("1234")); });
    row("profile name", "Отмена",
        [](LinkService&, const DataDirectory&) { return new ProfileNameDialog(QStringLiteral("Truck 12")); });
    row("settings", "Отмена", [](LinkService&, const DataDirectory&) { return new SettingsDialog(true, nullptr); });
    row("compare", "Отмена", [](LinkService&, const DataDirectory&) {
      return new CompareDialog(CompareRows(ProfileList::DefaultConfiguration(), DistinctRecord(5000, "internet"),
                                           {orvanta::BuiltInProvider()}));
    });
    row("compare, nothing to write", "Закрыть",
        [](LinkService&, const DataDirectory&) { return new CompareDialog({}); });
    row("port check", "Закрыть", [](LinkService&, const DataDirectory&) {
      return new PortCheckDialog([] { return std::vector<orvanta::doctor::Finding>{}; });
    });
    row("start", "Продолжить работу без контроллера", [](LinkService& link, const DataDirectory&) {
      return new StartDialog(link, "/dev/ttyUSB0-absent", nullptr, nullptr);
    });
    row("calibration", "Закрыть",
        [](LinkService& link, const DataDirectory& data) { return new CalibrationDialog(link, data.Path()); });
    row("calibration point", "Отмена", [](LinkService&, const DataDirectory&) { return new CalibrationPointDialog(187, 12.5); });
    row("calibration table", "Отмена", [](LinkService&, const DataDirectory&) { return new CalibrationTableDialog(4, 1); });
    row("audio test", "Закрыть", [](LinkService&, const DataDirectory&) { return new AudioTestDialog; });
    row("diagnostics", "Закрыть",
        [](LinkService& link, const DataDirectory&) { return new DiagnosticsWindow(link, true, 5, false); });
    row("firmware update", "Закрыть",
        [](LinkService& link, const DataDirectory&) { return new FirmwareUpdateDialog(link, QString()); });
    row("report viewer", "Закрыть", [](LinkService& link, const DataDirectory&) { return new ReportWindow(link); });
    row("report download progress", "Прервать", [](LinkService&, const DataDirectory&) {
      // Its viewer is a stand-in: the window owns nothing of it.
      auto* viewer = new QWidget;
      auto* progress = new ReportProgressDialog(viewer);
      QObject::connect(progress, &QObject::destroyed, viewer, &QObject::deleteLater);
      return progress;
    });
    row("exchange log", "Закрыть", [](LinkService& link, const DataDirectory&) { return new ExchangeLogWindow(link); });
#ifdef ORVANTA_SUPPORT_BUNDLE
    row("support bundle", "Прервать", [](LinkService& link, const DataDirectory& data) {
      return new SupportBundleDialog(link, QString::fromStdString((data.Path() / "bundle.zip").string()),
                                     std::string());
    });
#endif
#ifdef ORVANTA_PROVISIONING
    row("production line", "Закрыть",
        [](LinkService& link, const DataDirectory& data) { return new ProvisioningWindow(link, data.Path()); });
#endif
  }

  void EscapeDoesWhatTheCancelButtonDoes() {
    QFETCH(Window, window);
    Outcome byButton, byEscape;
    QVERIFY2(Leave(window, false, &byButton), "no such button");
    QVERIFY(Leave(window, true, &byEscape));
    QCOMPARE(byEscape.visible, byButton.visible);
    QCOMPARE(byEscape.result, byButton.result);
    QCOMPARE(byEscape.signalsSeen, byButton.signalsSeen);
    QCOMPARE(byEscape.jobsRunning, byButton.jobsRunning);
    // Each of these buttons closes its window, and a closed window leaves
    // nothing queued on the line.
    QVERIFY(!byButton.visible);
    QVERIFY(!byButton.jobsRunning);
  }
};

QTEST_MAIN(EscapeKeyTest)
#include "escape_key_test.moc"
