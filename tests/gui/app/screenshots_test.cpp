// Pictures of the main window on each tab and of every dialog it owns, for
// the documentation. With ORVANTA_SCREENSHOT_DIR set they are saved there
// (scripts/screenshots.sh does so); otherwise they are only rendered and
// checked, so a window that cannot be drawn fails the test run.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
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
#include "common/screenshot_language.h"
#include "shell/profile_selector.h"
#include "sim/pty_host.h"
#include "widgets/core_text.h"
#include "widgets/help_dialog.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

class ScreenshotsTest : public QObject {
  Q_OBJECT

  QTemporaryDir scratch_;

  static bool Russian() { return ScreenshotLanguage() == orvanta::text::Language::kRussian; }
  QDir out_;

  void Save(QWidget* window, const QString& name) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPixmap picture = window->grab();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 50 && picture.height() > 30);
    QVERIFY(picture.save(out_.filePath(name + QStringLiteral(".png"))));
  }

 private slots:
  void initTestCase() {
    // The program's texts and Qt's own button texts in the language drawn.
    QVERIFY(InstallScreenshotLanguage());
    const QByteArray dir = qgetenv("ORVANTA_SCREENSHOT_DIR");
    out_ = QDir(dir.isEmpty() ? scratch_.path() : QString::fromLocal8Bit(dir));
    QVERIFY(out_.mkpath(QStringLiteral(".")));
  }

  void MainWindowOnEachTab() {
    MessageBoxScript boxes;
    orvanta::sim::PtyHost host{orvanta::sim::Options{}};
    QVERIFY(host.Start());
    DataDirectory data;
    data.AddProfile(Russian() ? "Грузовик 12" : "Truck 12", DistinctRecord(5000, "internet"));
    data.AddProfile(Russian() ? "Автобус 7" : "Bus 7", DistinctRecord(5001, "internet"));
    auto window = ShowMainWindow(data, host.DevicePath(), true);
    QSignalSpy started(window.get(), &MainWindow::startupFinished);
    QVERIFY(started.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(window->StatusBar()->Icon(1) == StatusIcon::kExchangeGreen, 30000);
    const char* names[] = {"1-general", "2-inputs", "3-logging", "4-gprs", "5-sms", "6-voice"};
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      Save(window.get(), QStringLiteral("main-window-%1").arg(QString::fromLatin1(names[i])));
    }
    tabs->setCurrentIndex(0);
    window->ToggleExtendedMode();
    Save(window.get(), QStringLiteral("main-window-extended-mode"));
    window->ToggleExtendedMode();
    window.reset();
  }

  void Dialogs() {
    MessageBoxScript boxes;
    auto absentSession = std::make_unique<orvanta::ControllerSession>();
    absentSession->Open("/dev/ttyUSB0-absent");
    LinkService absentLink(std::move(absentSession));
    {
      StartDialog dialog(absentLink, "/dev/ttyUSB0-absent", nullptr, nullptr);
      Save(&dialog, QStringLiteral("start-dialog"));
      dialog.reject();
    }
    {
      SettingsDialog dialog(false, nullptr);
      dialog.SetPort("COM1");
      dialog.SetStopGprs(true);
      Save(&dialog, QStringLiteral("settings-dialog"));
    }
    {
      PasswordDialog dialog;
      dialog.SetPassword(QStringLiteral("1234"));
      Save(&dialog, QStringLiteral("password-prompt"));
    }
    {
      PasswordChangeDialog dialog(QStringLiteral("1234"));
      Save(&dialog, QStringLiteral("password-change"));
    }
    {
      ChangeIdDialog dialog(QStringLiteral("4"));
      Save(&dialog, QStringLiteral("change-id"));
    }
    {
      ProfileNameDialog dialog(QString::fromUtf8(Russian() ? "Грузовик 12" : "Truck 12"));
      Save(&dialog, QStringLiteral("profile-name"));
    }
    {
      auto* help = new HelpDialog(QStringLiteral("Orvanta-N-Setup"), QCoreApplication::translate("orvanta::gui::GeneralPage", "Введите 4 символа с ID..."));
      Save(help, QStringLiteral("help"));
      help->close();
    }
    {
      AboutDialog dialog;
      Save(&dialog, QStringLiteral("about"));
    }
    {
      const auto box = MakeMessageBox(nullptr, orvanta::MessageIcon::kQuestion,
                                      CoreText(orvanta::SaveProfileQuestion(Russian() ? "\xc0\xe2\xf2\xee\xe1\xf3\xf1 7" : "Bus 7")),
                                      MessageButtons::YesNoCancel);
      Save(box.get(), QStringLiteral("question-unsaved-profile"));
    }
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
