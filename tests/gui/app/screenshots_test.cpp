// Pictures of the main window on each tab and of every dialog it owns, for
// the documentation. With ORVANTA_SCREENSHOT_DIR set they are saved there
// (scripts/screenshots.sh does so); otherwise they are only rendered and
// checked, so a window that cannot be drawn fails the test run.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/change_id_dialog.h"
#include "app/settings_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/profile_name_dialog.h"
#include "app/start_dialog.h"
#include "common/gui_test_support.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "shell/profile_selector.h"
#include "sim/pty_host.h"
#include "widgets/core_text.h"
#include "widgets/help_dialog.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

// Two independent tests share only the language installed by initTestCase. Each builds its own
// windows, and Russian() picks the sample names in that same language, because profile names are
// data and get no translation.
class ScreenshotsTest : public QObject {
  Q_OBJECT

  static bool Russian() { return ScreenshotLanguage() == orvanta::text::Language::kRussian; }

 private slots:
  // Qt Test runs this once before the tests. If it fails, no test function runs, so no picture is
  // drawn with texts in the wrong language.
  void initTestCase() {
    // The program's texts and Qt's own button texts in the language drawn.
    QVERIFY(InstallScreenshotLanguage());
  }

  void MainWindowOnEachTab() {
    MessageBoxScript boxes;
    orvanta::sim::PtyHost host{orvanta::sim::Options{}};
    QVERIFY(host.Start());
    DataDirectory data;
    data.AddProfile(Russian() ? "Грузовик 12" : "Truck 12", DistinctRecord(5000, "internet"));
    data.AddProfile(Russian() ? "Автобус 7" : "Bus 7", DistinctRecord(5001, "internet"));
    auto window = ShowMainWindow(data, host.DevicePath(), true);
    // The window is already shown when the spy is attached, so the check relies on startupFinished
    // coming later, from the event loop that wait() runs.
    QSignalSpy started(window.get(), &MainWindow::startupFinished);
    QVERIFY(started.wait(30000));
    // The end of startup is not enough: the pictures are to show a live exchange, so this waits
    // until status icon 1 is green.
    QTRY_VERIFY_WITH_TIMEOUT(window->StatusBar()->Icon(1) == StatusIcon::kExchangeGreen, 30000);
    // The names are indexed by tab position, so the array needs one entry for each tab, in tab
    // order. Tab 0 gives "main-window-1-general.png".
    const char* names[] = {"1-general", "2-inputs", "3-logging", "4-gprs", "5-sms", "6-voice"};
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QVERIFY_SCREENSHOT(*window, QStringLiteral("main-window-%1.png").arg(QString::fromLatin1(names[i])));
    }
    tabs->setCurrentIndex(0);
    window->ToggleExtendedMode();
    QVERIFY_SCREENSHOT(*window, QStringLiteral("main-window-extended-mode.png"));
    window->ToggleExtendedMode();
    // The window is destroyed here, while the simulated host, the data folder and the message box
    // script it was used with still exist.
    window.reset();
  }

  void Dialogs() {
    MessageBoxScript boxes;
    // The session is opened on an absent port before the move, since the pointer is empty
    // afterwards. The link service then owns it and must outlive the start dialog, which is built
    // on it.
    auto absentSession = std::make_unique<orvanta::ControllerSession>();
    absentSession->Open("/dev/ttyUSB0-absent");
    LinkService absentLink(std::move(absentSession));
    {
      StartDialog dialog(absentLink, "/dev/ttyUSB0-absent", nullptr, nullptr);
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("start-dialog.png"));
      dialog.reject();
    }
    {
      SettingsDialog dialog(false, nullptr);
      dialog.SetPort("COM1");
      dialog.SetStopGprs(true);
      dialog.SetMapSettings(maps::MapSettings{});
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("settings-dialog.png"));
    }
    {
      PasswordDialog dialog;
      dialog.SetPassword(QStringLiteral("1234"));
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("password-prompt.png"));
    }
    {
      PasswordChangeDialog dialog(QStringLiteral("1234"));
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("password-change.png"));
    }
    {
      ChangeIdDialog dialog(QStringLiteral("4"));
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("change-id.png"));
    }
    {
      ProfileNameDialog dialog(QString::fromUtf8(Russian() ? "Грузовик 12" : "Truck 12"));
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("profile-name.png"));
    }
    {
      // The translation is looked up by context and Russian source text together. If either
      // differs from the entry in the catalogue, translate() returns the Russian text unchanged.
      auto* help = new HelpDialog(QStringLiteral("Orvanta-N-Setup"), QCoreApplication::translate("orvanta::gui::GeneralPage", "Введите 4 символа с ID..."));
      QVERIFY_SCREENSHOT(*help, QStringLiteral("help.png"));
      help->close();
    }
    {
      AboutDialog dialog;
      QVERIFY_SCREENSHOT(dialog, QStringLiteral("about.png"));
    }
    {
      // The Russian name is given as byte escapes here, unlike the UTF-8 literals above. The space
      // before the 7 also ends the last escape; without it the digit would be read as part of it.
      const auto box = MakeMessageBox(nullptr, orvanta::MessageIcon::kQuestion,
                                      CoreText(orvanta::SaveProfileQuestion(Russian() ? "\xc0\xe2\xf2\xee\xe1\xf3\xf1 7" : "Bus 7")),
                                      MessageButtons::YesNoCancel);
      QVERIFY_SCREENSHOT(*box, QStringLiteral("question-unsaved-profile.png"));
    }
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
