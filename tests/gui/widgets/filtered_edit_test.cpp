// The filtering edit: what typing does with each setting, as a table, and the
// check that keeps the focus with its hint unless Cancel takes it.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "common/gui_test_support.h"
#include "widgets/filtered_edit.h"
#include "widgets/hint_window.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::testing::Type;

namespace {
// Types into a filtering edit inside a small dialog and checks the resulting text and where the
// focus ends up. The table-driven test gives each row a fresh form, sets the filter on the edit,
// sends the keys and compares text and focus. The other tests cover Backspace and a check attached
// to the edit, which is triggered by moving the focus away. Focus results count only while the
// dialog is the active window, so the tests that look at focus wait for that first.
QString U(const char* text) { return QString::fromUtf8(text); }

// A dialog with the field under test, a second field and a Cancel button.
struct Form {
  // Declared first because the widgets below take its address as their parent; it also deletes
  // them. Creation order sets the tab order, so `next` directly follows `edit`.
  QDialog dialog;
  FilteredEdit* edit = new FilteredEdit(&dialog);
  QLineEdit* next = new QLineEdit(&dialog);
  QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  Form() {
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(next);
    layout->addWidget(cancel);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
  }
};

// Refuses texts shorter than three characters and trims blanks.
class MinimumLength : public FieldCheck {
 public:
  // Trims the caller's text in place even when it refuses it, and an empty result means accepted.
  // " ab " becomes "ab", two characters, and is refused; "abc" passes.
  QString Check(QString& text) override {
    text = text.trimmed();
    return text.size() < 3 ? QStringLiteral("too short") : QString();
  }
};
}  // namespace

class FilteredEditTest : public QObject {
  Q_OBJECT
 private slots:
  // A maximum length of -1 stands for no limit, and an empty allowed set filters nothing.
  void Typing_data() {
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maximumLength");
    QTest::addColumn<bool>("oneSignOnly");
    QTest::addColumn<bool>("signToFront");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("movedOn");
    const QString phone = QStringLiteral("0123456789+");
    QTest::newRow("default lets everything through") << QString() << -1 << false << false << U("ab 12+Я") << U("ab 12+Я") << false;
    QTest::newRow("phone refuses letters and blanks") << phone << -1 << false << false << "+7 900a12" << "+790012" << false;
    // The dot takes the focus to the next field, so "34" no longer reaches the edit.
    QTest::newRow("dot moves on, not inserted") << phone << -1 << false << false << "12.34" << "12" << true;
    QTest::newRow("maximum length moves on") << QStringLiteral("0123456789") << 3 << false << false << "1234" << "123" << true;
    // The first sign stays, and the later plus and minus are both dropped.
    QTest::newRow("one sign only") << QStringLiteral("0123456789+-") << -1 << true << false << "+1+2-3" << "+123" << false;
    QTest::newRow("sign to front") << QStringLiteral("0123456789+-") << -1 << false << true << "12-3" << "-123" << false;
    // The plus goes to the front, giving "+12", then the minus replaces it.
    QTest::newRow("last sign wins in front") << QStringLiteral("0123456789+-") << -1 << false << true << "1+2-" << "-12" << false;
  }
  void Typing() {
    QFETCH(QString, allowed);
    QFETCH(int, maximumLength);
    QFETCH(bool, oneSignOnly);
    QFETCH(bool, signToFront);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, movedOn);
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.edit->SetAllowedCharacters(allowed);
    form.edit->maximumLength = maximumLength;
    form.edit->oneSignOnly = oneSignOnly;
    form.edit->signToFront = signToFront;
    Type(form.edit, typed);
    QCOMPARE(form.edit->text(), text);
    QCOMPARE(form.next->hasFocus(), movedOn);
  }

  // Backspace must work although the allowed set holds only digits and a plus.
  void BackspaceAlwaysWorks() {
    Form form;
    form.edit->SetAllowedCharacters(QStringLiteral("0123456789+"));
    Type(form.edit, QStringLiteral("123"));
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->text(), QStringLiteral("12"));
  }

  void FailedCheckKeepsTheFocusAndShowsTheHint() {
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    MinimumLength check;
    form.edit->check = &check;
    Type(form.edit, QStringLiteral(" ab "));
    form.next->setFocus();
    // Polled, as the focus may come back only after further events are processed.
    QTRY_VERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->text(), QStringLiteral("ab"));  // corrected in place
    QCOMPARE(form.edit->selectedText(), QStringLiteral("ab"));
    auto* hint = form.edit->findChild<HintWindow*>();
    QVERIFY(hint);
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->Text().trimmed(), QStringLiteral("too short"));

    Type(form.edit, QStringLiteral("abc"));
    form.next->setFocus();
    QTRY_VERIFY(form.next->hasFocus());
    QVERIFY(!hint->isVisible());
  }

  void CancelSkipsTheCheck() {
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    MinimumLength check;
    form.edit->check = &check;
    Type(form.edit, QStringLiteral("a"));
    form.cancel->setFocus();
    QTRY_VERIFY(form.cancel->hasFocus());
    // Lets pending events run, so that a delayed return of the focus to the edit would be caught
    // by the second check. The text "a" is too short and would fail if it were checked.
    QTest::qWait(0);
    QVERIFY(form.cancel->hasFocus());
    QCOMPARE(form.edit->text(), QStringLiteral("a"));
  }
};

QTEST_MAIN(FilteredEditTest)
#include "filtered_edit_test.moc"
