// The main window against the simulated controller the Linux side holds:
// the start on the port of the settings, the poll, a read that fills the
// pages and an edit written with Ctrl+W; the port list of the settings
// dialog and a port that vanishes and comes back; the interface in English,
// and in Russian with Cyrillic profile names and a Cyrillic password.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "app/connection_monitor.h"
#include "app/password_dialog.h"
#include "app/profile_name_dialog.h"
#include "app/settings_dialog.h"
#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/modal_answers.h"
#include "common/widget_input.h"
#include "config/gprs_page.h"
#include "peer.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

namespace {

QPushButton* Button(MainWindow& window, const char* name) { return Child<QPushButton>(&window, name); }

// The texts of `window` (labels, buttons, tabs, group titles, menus and
// their items, the status bar) that hold a Cyrillic letter.
QStringList CyrillicTexts(MainWindow& window) {
  QStringList texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) texts << button->text();
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
  for (const QTabBar* bar : window.findChildren<QTabBar*>())
    for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    texts << menu->title();
    for (const QAction* action : menu->actions()) texts << action->text();
  }
  texts << window.windowTitle() << window.StatusBar()->Text(0) << window.StatusBar()->Text(1);
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return texts.filter(cyrillic);
}

// The ports a port list offers, by the names the program opens.
QStringList Ports(const QComboBox& combo) {
  QStringList ports;
  for (int i = 0; i < combo.count(); ++i) ports << combo.itemData(i).toString();
  return ports;
}

}  // namespace

class MainWindowChecks : public QObject {
  Q_OBJECT

 private slots:
  // The Linux side: the controller's configuration is what "read" carries,
  // it answers "polled" once it has counted three more status requests, and
  // after "written" it holds the record sent with it, whose server port is
  // the one typed here.
  void StartsPollsReadsAndWritesWithCtrlW() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QVERIFY(window->StatusBar()->Text(0).contains(U("ID=4. Версия ПО: m07.12 p03.05")));
    QCOMPARE(Child<QLabel>(window.get(), "profileState")->text(), U("Профиль считан из контроллера"));
    QVERIFY(Tell(QStringLiteral("read"), RecordBytes(window->CurrentConfiguration())));

    QVERIFY(window->PollRunning());
    QVERIFY(Heard(QStringLiteral("polled")));
    QVERIFY(window->LinkUp());
    QVERIFY(Button(*window, "readButton")->isEnabled());
    QVERIFY(Button(*window, "writeButton")->isEnabled());

    auto* tabs = Child<QTabWidget>(window.get(), "tabs");
    tabs->setCurrentWidget(window->GprsTab());
    auto* port = Child<QLineEdit>(window->GprsTab(), "port");
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("4321"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(boxes.Texts().contains(U("Профиль был успешно записан в контроллер.")), kLimitMs);
    QCOMPARE(window->CurrentConfiguration().serverPort, uint16_t(4321));
    QVERIFY(Tell(QStringLiteral("written"), RecordBytes(window->CurrentConfiguration())));
    QVERIFY(window->PollRunning());
  }

  // The Linux side tells "ports" with the COM ports the registry names, one
  // a line in the order of their numbers; after "listed" it names one more in
  // the registry, as a driver does for a port plugged in, and tells it with
  // "plugged". After
  // "notice-seen" it starts the controller again, which was stopped after
  // "identified".
  void ListsTheRegistrysPortsAndComesBackAfterALostPort() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QVERIFY(Heard(QStringLiteral("ports")));
    const QStringList registry = QString::fromUtf8(Told(QStringLiteral("ports"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    ModalAnswers<SettingsDialog> settings;
    QStringList listed;
    QStringList plugged;
    settings.Then([&](SettingsDialog* dialog) {
      auto* combo = Child<QComboBox>(dialog, "port");
      listed = Ports(*combo);
      Tell(QStringLiteral("listed"));
      // The port plugged in meanwhile joins the list while the dialog is open.
      if (Heard(QStringLiteral("plugged"))) {
        const QString name = QString::fromUtf8(Told(QStringLiteral("plugged")));
        const bool joined = QTest::qWaitFor([&] { return Ports(*combo).contains(name); }, kLimitMs);
        if (joined) plugged = Ports(*combo);
      }
      dialog->reject();
    });
    window->OpenSettingsDialog();
    QCOMPARE(settings.Answered(), 1);
    QCOMPARE(listed, registry);
    QVERIFY2(!plugged.isEmpty(), "the port plugged in did not join the list");
    QCOMPARE(plugged.size(), registry.size() + 1);

    // The controller goes (the cable pulled): one notice, however many
    // polls find the port missing, and the link back without a click.
    auto* monitor = window->findChild<ConnectionMonitor*>();
    QVERIFY(monitor);
    boxes.Clear();
    QVERIFY(Tell(QStringLiteral("identified")));
    QTRY_VERIFY_WITH_TIMEOUT(!window->LinkUp(), kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, kLimitMs);
    // Windows tells a vanished device as the Linux program does.
    QCOMPARE(boxes.Boxes()[0].text, U("Устройство %1 не найдено: контроллер не подключен или порт назван неверно.")
                                        .arg(QString::fromStdString(Port())));
    QVERIFY(boxes.Boxes()[0].buttons == MessageButtons::Notice);
    QSignalSpy polls(monitor, &ConnectionMonitor::voiceReadyChanged);
    QTRY_VERIFY_WITH_TIMEOUT(polls.count() >= 3, kLimitMs);
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(window->PollRunning());

    QVERIFY(Tell(QStringLiteral("notice-seen")));
    QTRY_VERIFY_WITH_TIMEOUT(window->LinkUp(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->StatusBar()->Text(1).endsWith(U(": ОК")), kLimitMs);
    QVERIFY(Button(*window, "readButton")->isEnabled());
    QCOMPARE(boxes.Count(), 1);
  }

  // Run with ORVANTA_CHECK_LANG=en: the window, its menus and the status bar
  // in English, and Qt's own buttons too.
  void SpeaksEnglish() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QVERIFY(window->StatusBar()->Text(0).contains(QStringLiteral("ID=4")));
    QCOMPARE(Child<QLabel>(window.get(), "profileState")->text(), QStringLiteral("Profile read from the controller"));
    const QStringList russian = CyrillicTexts(*window);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('|'))));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    QCOMPARE(boxes.Count(), 0);
  }

  // The controller asks for a Cyrillic password, told with "password"; the
  // data folder holds a profile with a Cyrillic name, told with "profile".
  // A profile saved here under a Cyrillic name is told with "saved"; the
  // Linux side finds it in the data folder by that name.
  void SpeaksRussianWithCyrillicNames() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    QVERIFY(Heard(QStringLiteral("password")));
    const QString password = QString::fromUtf8(Told(QStringLiteral("password")));
    const QString profile = QString::fromUtf8(Told(QStringLiteral("profile")));
    ModalAnswers<PasswordDialog> prompt;
    prompt.Then([&](PasswordDialog* dialog) {
      auto* edit = Child<QLineEdit>(dialog, "password");
      edit->setFocus();
      Type(edit, password);
      dialog->accept();
    });
    // Asked again: the controller refused what was typed.
    prompt.Then([](PasswordDialog* dialog) { dialog->reject(); });
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QCOMPARE(prompt.Answered(), 1);
    QCOMPARE(window->PasswordText(), password);
    QCOMPARE(window->StatusBar()->Icon(0), StatusIcon::kPadlock);
    QVERIFY(Button(*window, "readButton")->text().startsWith(U("Считать")));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), U("Отмена"));

    auto* combo = Child<QComboBox>(window.get(), "profileCombo");
    const int listed = combo->findText(profile);
    QVERIFY2(listed >= 0, qPrintable(profile));
    combo->setCurrentIndex(listed);
    emit combo->activated(listed);
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), profile, kLimitMs);
    QVERIFY(Tell(QStringLiteral("chosen"), RecordBytes(window->CurrentConfiguration())));

    const QString saved = U("Грузовик №2 «Север»");
    ModalAnswers<ProfileNameDialog> name;
    name.Then([&](ProfileNameDialog* dialog) {
      auto* edit = Child<QLineEdit>(dialog, "name");
      edit->setFocus();
      edit->selectAll();
      Type(edit, saved);
      dialog->accept();
    });
    Child<QWidget>(window.get(), "saveProfile")->setFocus();
    QTest::mouseClick(Child<QWidget>(window.get(), "saveProfile"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(name.Answered(), 1, kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), saved, kLimitMs);
    QVERIFY(Tell(QStringLiteral("saved"), saved.toUtf8()));
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
  }
};

ORVANTA_WINDOW_CHECKS(MainWindowChecks);

#include "main_window_checks.moc"
