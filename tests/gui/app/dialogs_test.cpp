// The small dialogs of the main window: the password prompt, the password
// change, the new controller ID, and the program's command line.
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/change_id_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/password_field.h"
#include "app/port_failure.h"
#include "app/start_options.h"
#include "app/status_bar.h"
#include "common/gui_test_support.h"
#include "common/temp_dir.h"
#include "session/controller_session.h"
#include "widgets/elided_label.h"

#include <cerrno>

using namespace orvanta;
using namespace orvanta::gui;
using orvanta::gui::testing::Child;
using orvanta::gui::testing::MessageBoxScript;
using orvanta::gui::testing::Type;

namespace {
// Decodes a UTF-8 literal, so a Russian text can be written as a plain string and compared as a
// QString with what a widget returns.
QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// Each slot builds its own dialog and drives it through child widgets looked up by the name
// strings passed to Child, so a renamed widget has to be renamed here too. A slot ending in _data
// fills the table for the slot of the same name, which then runs once for each row.
class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // One loop holds all four password fields to the same rules: sixteen characters at most, nothing
  // outside Windows-1251, and hidden text.
  void PasswordFieldsTakeSixteenSingleByteCharacters() {
    PasswordDialog prompt;
    PasswordChangeDialog change(QStringLiteral("old"));
    const QList<QLineEdit*> fields = {Child<QLineEdit>(&prompt, "password"),
                                      Child<QLineEdit>(&change, "currentPassword"),
                                      Child<QLineEdit>(&change, "newPassword"),
                                      Child<QLineEdit>(&change, "confirmPassword")};
    for (QLineEdit* field : fields) {
      // Nineteen characters are typed and the last three must be dropped, not the first.
      Type(field, QStringLiteral("0123456789abcdefXYZ"));
      QCOMPARE(field->text(), QStringLiteral("0123456789abcdef"));
      field->clear();
      // The six letters and the euro sign take one byte each in Windows-1251. That makes seven
      // characters, well under sixteen, so the last one is lost to its character set and not to
      // the length limit.
      Type(field, U("пароль€中"));  // no Windows-1251 form for the last one
      QCOMPARE(field->text(), U("пароль€"));
      QCOMPARE(field->echoMode(), QLineEdit::Password);
    }
  }

  void PromptShowsTheTextTypedBefore() {
    PasswordDialog prompt;
    prompt.SetPassword(QStringLiteral("0000"));
    QCOMPARE(prompt.Password(), QStringLiteral("0000"));
    QCOMPARE(prompt.windowTitle(), U("Доступ к контроллеру"));
  }

  // With an empty known password there is nothing to confirm or remove, so both of those controls
  // are off and changing is the one mode left.
  void ChangeDialogWithoutAKnownPassword() {
    // The braces matter: with round brackets this line would declare a function instead of a
    // dialog.
    PasswordChangeDialog dialog{QString()};
    QVERIFY(!Child<QLineEdit>(&dialog, "currentPassword")->isEnabled());
    QVERIFY(!Child<QRadioButton>(&dialog, "removePassword")->isEnabled());
    QVERIFY(Child<QRadioButton>(&dialog, "changePassword")->isChecked());
    QCOMPARE(dialog.Mode(), int(PasswordChangeDialog::kChange));
  }

  // The known password is "old" in each row, set where the dialog is built. The mismatch row gives
  // it correctly, so that only the two new fields can be at fault.
  void ChangeDialogChecks_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("warning");  // empty: accepted
    QTest::newRow("wrong current") << "olx" << false << "new" << "new" << U("Текущий пароль введен неверно.");
    QTest::newRow("case counts") << "OLD" << false << "new" << "new" << U("Текущий пароль введен неверно.");
    QTest::newRow("mismatch") << "old" << false << "new1" << "new2" << U("Введеные пароли не совпадают.");
    QTest::newRow("changed") << "old" << false << "new" << "new" << QString();
    // The dialog stays in change mode here and hands back an empty new password; it does not
    // switch to kRemove by itself.
    QTest::newRow("empty new removes") << "old" << false << "" << "" << QString();
    QTest::newRow("remove ignores the new fields") << "old" << true << "a" << "b" << QString();
  }
  void ChangeDialogChecks() {
    QFETCH(QString, current);
    QFETCH(bool, remove);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, warning);
    // Set up before the dialog, so that it is in place when accept() raises a warning; the texts
    // are read from it afterwards.
    MessageBoxScript boxes;
    PasswordChangeDialog dialog(QStringLiteral("old"));
    // The dialog has to be shown, because a refused accept() is recognised below by the dialog
    // still being visible.
    dialog.show();
    Child<QLineEdit>(&dialog, "currentPassword")->setText(current);
    Child<QLineEdit>(&dialog, "newPassword")->setText(newPassword);
    Child<QLineEdit>(&dialog, "confirmPassword")->setText(confirmation);
    // The mode is switched only after the fields are filled, so the checks below can tell that
    // switching keeps their text.
    if (remove) Child<QRadioButton>(&dialog, "removePassword")->click();
    // The new fields follow the mode and keep what was typed.
    QCOMPARE(Child<QLineEdit>(&dialog, "newPassword")->isEnabled(), !remove);
    QCOMPARE(Child<QLineEdit>(&dialog, "newPassword")->text(), newPassword);
    dialog.accept();
    if (warning.isEmpty()) {
      QCOMPARE(boxes.Count(), 0);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.Mode(), remove ? int(PasswordChangeDialog::kRemove) : int(PasswordChangeDialog::kChange));
      // In remove mode the new password has no meaning, so it is not compared.
      if (!remove) QCOMPARE(dialog.NewPassword(), newPassword);
    } else {
      // Comparing the whole list proves that exactly one box came up. A failed comparison also
      // leaves the function, so Boxes()[0] below always has an element.
      QCOMPARE(boxes.Texts(), QStringList{warning});
      QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kWarning);
      QVERIFY(dialog.isVisible());
    }
  }

  // Trailing spaces are cut, a password of spaces alone becomes empty, and eighteen characters are
  // shortened to the first sixteen.
  void PasswordShownWithoutItsPadding() {
    QCOMPARE(PasswordShownForKey(QStringLiteral("1234  ")), QStringLiteral("1234"));
    QCOMPARE(PasswordShownForKey(QStringLiteral("    ")), QString());
    QCOMPARE(PasswordShownForKey(QStringLiteral("0123456789abcdefgh")), QStringLiteral("0123456789abcdef"));
  }

  // The refused values have five digits, so the field itself lets them in and only saving can turn
  // them down. 99999 is the largest number that can be typed.
  void IdDialogRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("65535") << "65535" << true;
    // IdText() gives back the empty text as it is, not "0".
    QTest::newRow("empty reads as 0") << "" << true;
    QTest::newRow("65536") << "65536" << false;
    QTest::newRow("99999") << "99999" << false;
  }
  void IdDialogRange() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    MessageBoxScript boxes;
    ChangeIdDialog dialog(QStringLiteral("4"));
    dialog.show();
    auto* field = Child<QLineEdit>(&dialog, "id");
    // Takes out the 4 the dialog opened with; otherwise the row that types nothing would be
    // testing 4.
    field->clear();
    Type(field, typed);
    Child<QPushButton>(&dialog, "save")->click();
    if (accepted) {
      QCOMPARE(boxes.Count(), 0);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.IdText(), typed);
    } else {
      QCOMPARE(boxes.Texts(), QStringList{U("Введено некорректное значение ID. ID может быть от 0 до 65535")});
      QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kError);
      QVERIFY(dialog.isVisible());
    }
  }

  void IdFieldTakesFiveDigitsAndDotMovesOn() {
    ChangeIdDialog dialog(QStringLiteral("4"));
    dialog.show();
    // A widget reports hasFocus() only while its window is active, so the focus checks depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* field = Child<QLineEdit>(&dialog, "id");
    QVERIFY(field->hasFocus());
    field->clear();
    // The letter is skipped without using up a place, then 6 and 7 no longer fit: 12a34567 leaves
    // 12345.
    Type(field, QStringLiteral("12a34567"));
    QCOMPARE(field->text(), QStringLiteral("12345"));
    field->clear();
    // The dot is not entered; it acts as a key that moves the focus to the save button.
    Type(field, QStringLiteral("7."));
    QCOMPARE(field->text(), QStringLiteral("7"));
    QVERIFY(Child<QPushButton>(&dialog, "save")->hasFocus());
  }

  // The reason told is what the failed open met.
  void PortFailureSaysWhy() {
    orvanta::ControllerSession session;
    QVERIFY(!session.Open("/dev/ttyUSB9-absent"));
    // The reason is read from the same session, after its failed Open().
    QVERIFY(PortFailureText("/dev/ttyUSB9-absent", session.LastOpenError())
                .startsWith(U("Устройство /dev/ttyUSB9-absent не найдено")));
    // The error is put together by hand, so no port has to be really busy.
    QVERIFY(PortFailureText("/dev/ttyUSB0", {orvanta::PortProblem::kBusy, EBUSY}).contains(U("занят")));
    // An open that met no error the system named.
    QCOMPARE(PortFailureText("COM3", {}), U("Не удалось открыть порт COM3."));
  }

  // The port part is narrow: a long port name gives way in the middle, the
  // state at its end always shows, and the whole name is the tool tip.
  void StatusBarShortensALongPortNameInTheMiddle() {
    QMainWindow window;
    auto* bar = new MainStatusBar(&window);
    window.setStatusBar(bar);
    window.setCentralWidget(new QWidget);
    window.resize(500, 100);
    window.show();
    // Waits until the window is on screen, so that the label is laid out in its real width before
    // the shortened text is read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString name = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0");
    const QString state = U(": ОК");
    // The last argument is the length of the tail that must not be shortened, here the four
    // characters of the state.
    bar->SetText(1, name + state, int(state.size()));
    auto* label = bar->findChild<QWidget*>(QStringLiteral("statusPart1"))->findChild<ElidedLabel*>();
    QVERIFY(label);
    // The bar keeps the full text, while the label holds the shortened one with an ellipsis
    // (U+2026).
    QCOMPARE(bar->Text(1), name + state);
    QVERIFY(label->text().endsWith(state));
    QVERIFY(label->text().contains(QChar(0x2026)));
    QVERIFY(label->text().startsWith(QStringLiteral("/dev")));
    QVERIFY(label->toolTip().contains(name));
    bar->SetToolTip(1, U("Устройство не найдено."));
    // A tool tip set from outside joins the full name and does not replace it.
    QVERIFY(label->toolTip().contains(name) && label->toolTip().contains(U("Устройство не найдено.")));
    // A short name shows whole, without a tool tip of its own.
    bar->SetText(1, QStringLiteral("ttyUSB0") + state, int(state.size()));
    QCOMPARE(label->text(), QStringLiteral("ttyUSB0") + state);
  }

  // In the rows that are not valid the port and directory columns are only fillers, since the test
  // returns before it compares them. An option with an empty value is refused like one with no
  // value.
  void CommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("dataDir");
    QTest::newRow("none") << QStringList{} << true << "" << "";
    QTest::newRow("both") << QStringList{"--port", "/dev/ttyUSB0", "--data-dir", "/tmp/o"} << true << "/dev/ttyUSB0"
                          << "/tmp/o";
    QTest::newRow("equals form") << QStringList{"--port=COM3"} << true << "COM3" << "";
    QTest::newRow("missing value") << QStringList{"--port"} << false << "" << "";
    QTest::newRow("empty value") << QStringList{"--data-dir="} << false << "" << "";
    QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << false << "" << "";
    QTest::newRow("stray argument") << QStringList{"profile.ovp"} << false << "" << "";
  }
  void CommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, port);
    QFETCH(QString, dataDir);
    QString error;
    // The program name goes first, as in an application's argument list; the rows hold only what
    // follows it.
    const auto options = ParseStartOptions(QStringList{"orvanta-setup"} + arguments, &error);
    QCOMPARE(options.has_value(), valid);
    if (!valid) {
      QVERIFY(!error.isEmpty());
      // There are no options to look into after a refusal, so the test must stop before it
      // dereferences them.
      return;
    }
    QCOMPARE(QString::fromStdString(options->port), port);
    QCOMPARE(QString::fromStdString(options->dataDirectory.string()), dataDir);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
