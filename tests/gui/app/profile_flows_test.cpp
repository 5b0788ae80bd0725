// The profile selector of the main window without a controller: what start-up
// shows, switching, saving and deleting profiles with their questions
// answered Yes, No or Cancel, and the questions at exit.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "app/profile_name_dialog.h"
#include "app/app_test_support.h"
#include "common/gui_test_support.h"
#include "common/temp_dir.h"
#include "config/general_page.h"
#include "config/gprs_page.h"
#include "shell/profile_selector.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::PendingQuestion;

namespace {
// No device has this path, so the window comes up with a port error and without a link.
const char* kNoPort = "/dev/orvanta-test-no-such-port";
// The two records must differ as a whole and in serverPort, since the tests tell by either which
// profile the pages show.
const DeviceConfig kAlpha = DistinctRecord(1001, "alpha.apn");
const DeviceConfig kBeta = DistinctRecord(2002, "beta.apn");

QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// Each test lays out a data folder and opens the main window on it through Start(), then acts
// through the same widgets and signals a user would. Answers to message boxes and to the name
// dialog are queued before the act that raises them, as the act does not return until they are
// answered. The outcome is then read in four places that must agree: the selector, the state
// label, the pages' configuration and the files on the disk.
class ProfileFlowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<DataDirectory> data_;
  // Null until a test opens it, so the helpers below may be called only after that.
  std::unique_ptr<MainWindow> window_;
  // Lives longer than the window, whose workers may still show a message
  // while it closes.
  std::unique_ptr<MessageBoxScript> boxes_;

  // Profiles and settings are written before the window opens, because start-up reads them. With
  // empty settings no settings file is laid out at all. A second call in the same test gives a new
  // folder and a new window.
  void Start(const std::string& settings = "", bool withProfiles = true) {
    data_ = std::make_unique<DataDirectory>();
    if (withProfiles) {
      data_->AddProfile("alpha", kAlpha);
      data_->AddProfile("beta", kBeta);
    }
    if (!settings.empty()) data_->WriteSettings(settings);
    window_ = ShowMainWindow(*data_, kNoPort, false);
  }
  // Looked up on each call, so it follows the window when a test opens a second one.
  QComboBox* Combo() const { return window_->findChild<QComboBox*>(QStringLiteral("profileCombo")); }
  QString StateText() const { return window_->findChild<QLabel*>(QStringLiteral("profileState"))->text(); }
  // What a user's pick in the selector does.
  void Choose(int entry) {
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the next line emits it by hand.
    Combo()->setCurrentIndex(entry);
    emit Combo()->activated(entry);
  }
  // Only the signal is sent and no field is touched. The pages count as changed but still hold the
  // loaded record, which is why tests can compare them with kAlpha or kBeta afterwards.
  void ChangeAPage() { emit window_->GeneralTab()->changedByUser(); }
  // click() does nothing on a disabled button, so this also relies on the button being enabled.
  void ClickSave() { window_->findChild<QToolButton*>(QStringLiteral("saveProfile"))->click(); }
  void ClickDelete() { window_->findChild<QToolButton*>(QStringLiteral("deleteProfile"))->click(); }

 private slots:
  // Must be there before the window, since start-up itself can show a message.
  void init() { boxes_ = std::make_unique<MessageBoxScript>(); }
  // The order is set by hand: left to the destructors, the members would go in reverse order of
  // declaration, the boxes first. The window goes before the data folder because it works on the
  // files there.
  void cleanup() {
    window_.reset();
    boxes_.reset();
    data_.reset();
  }

  void StartWithoutLastProfileShowsTheFirstUnselected() {
    Start();
    QCOMPARE(Combo()->count(), 2);
    // The box shows no choice, yet the selector's current profile is entry 0 and the pages hold
    // alpha.
    QCOMPARE(Combo()->currentIndex(), -1);
    QCOMPARE(window_->Selector().CurrentProfile(), 0);
    QVERIFY(SameRecord(window_->CurrentConfiguration(), kAlpha));
    QCOMPARE(StateText(), U("Профиль считан из файла"));
    // The port state at start writes the settings; no profile is named.
    QVERIFY(!data_->ReadSettings().empty());
    QVERIFY(data_->ReadSettings().find("LastProfile=") == std::string::npos);
    // The status bar drops the folder of the port: "/dev/orvanta-test-no-such-port" is shown as
    // "orvanta-test-no-such-port".
    QCOMPARE(window_->StatusBar()->Text(1), U("orvanta-test-no-such-port: Ошибка"));
    QCOMPARE(window_->StatusBar()->Text(0), U("Нет связи с контроллером"));
  }

  // Profile files whose names the rule refuses (made on another system) are
  // left on the disk and out of the list, and told once by a notice that
  // holds nothing up.
  void RefusedProfileFilesAreToldOnceAndKept() {
    // Laid out without Start(), as the file with the refused name has to be there before the
    // window opens. A colon is allowed in file names here, so it can be made.
    data_ = std::make_unique<DataDirectory>();
    data_->AddProfile("alpha", kAlpha);
    data_->AddProfile("Truck: 12", kBeta);
    window_ = ShowMainWindow(*data_, kNoPort, false);
    QCOMPARE(Combo()->count(), 1);
    QCOMPARE(Combo()->itemText(0), U("alpha"));
    QCOMPARE(boxes_->Count(), 1);
    QVERIFY(boxes_->Boxes()[0].buttons == MessageButtons::Notice);
    QCOMPARE(boxes_->Boxes()[0].icon, orvanta::MessageIcon::kWarning);
    QVERIFY2(boxes_->Texts()[0].endsWith(U("\r\nTruck: 12.ovp: Имя профиля не может содержать символ \":\": Windows не "
                                           "допускает его в именах файлов.")),
             qPrintable(boxes_->Texts()[0]));
    QVERIFY(std::filesystem::exists(data_->ProfilePath("Truck: 12")));
  }

  void StartWithLastProfileSelectsIt() {
    Start("COM=3\r\nLastProfile=beta\r\n");
    // alpha is entry 0 and beta entry 1, so the name in the settings was followed and not just the
    // first entry taken.
    QCOMPARE(Combo()->currentIndex(), 1);
    QCOMPARE(Combo()->currentText(), U("beta"));
    QVERIFY(SameRecord(window_->CurrentConfiguration(), kBeta));
    // The --port of this run is not saved: the file keeps its own port.
    const std::string settings = data_->ReadSettings();
    QVERIFY(settings.find("COM=3\r\n") != std::string::npos);
    QVERIFY(settings.find(kNoPort) == std::string::npos);
    QVERIFY(settings.find("LastProfile=beta\r\n") != std::string::npos);
  }

  void ChangesAreMarkedOnlyWithAProfileSelector() {
    // With a profile selected, a change puts " *" after the state text and disables deletion.
    Start("LastProfile=alpha\r\n");
    ChangeAPage();
    QCOMPARE(StateText(), U("Профиль считан из файла *"));
    QVERIFY(!window_->findChild<QToolButton*>(QStringLiteral("deleteProfile"))->isEnabled());

    // The same change in an empty folder: there is no profile it could be saved to, so neither the
    // mark nor the question at closing appears.
    Start("", false);
    QVERIFY(!window_->findChild<QToolButton*>(QStringLiteral("deleteProfile"))->isEnabled());  // nothing to delete
    ChangeAPage();
    QCOMPARE(StateText(), U("Профиль считан из файла"));
    QVERIFY(window_->close());  // no question without profiles
    QCOMPARE(boxes_->Count(), 0);
  }

  // "switched" tells which profile must show afterwards, "saved" whether alpha's file must be back
  // on the disk. Cancel is the only answer that leaves the selection, the pages and the mark as
  // they were.
  void SwitchingWithChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves, then switches") << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No switches without saving") << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel stays") << int(MessageAnswer::Cancel) << false << false;
  }
  void SwitchingWithChanges() {
    QFETCH(int, answer);
    QFETCH(bool, switched);
    QFETCH(bool, saved);
    Start("LastProfile=alpha\r\n");
    std::filesystem::remove(data_->ProfilePath("alpha"));  // a save writes it again
    ChangeAPage();
    boxes_->Answer(MessageAnswer(answer));
    Choose(1);
    // value(0) gives an empty string when no box was shown, so a missing question fails the
    // comparison and does not read past the end of the list.
    QCOMPARE(boxes_->Texts().value(0),
             U("Изменения в профиле \"alpha\" не сохранены.\r\nСохранить изменения в профиль \"alpha\"?"));
    QCOMPARE(std::filesystem::exists(data_->ProfilePath("alpha")), saved);
    // Choose() has already moved the box to entry 1, so after Cancel the window has to move it
    // back to alpha.
    QCOMPARE(Combo()->currentText(), switched ? U("beta") : U("alpha"));
    QVERIFY(SameRecord(window_->CurrentConfiguration(), switched ? kBeta : kAlpha));
    QCOMPARE(StateText(), switched ? U("Профиль считан из файла") : U("Профиль считан из файла *"));
    // The settings file must follow the selection that stands in the end, also when the switch was
    // cancelled.
    QCOMPARE(data_->ReadSettings().find(switched ? "LastProfile=beta" : "LastProfile=alpha") != std::string::npos,
             true);
  }

  void FailedSaveAtSwitchKeepsSelectionPagesAndMark() {
    Start("LastProfile=alpha\r\n");
    // A directory where the file should go: writing it fails.
    std::filesystem::remove(data_->ProfilePath("alpha"));
    // The entry inside makes the directory non-empty, so it can be neither overwritten by a file
    // nor removed like an empty one.
    std::filesystem::create_directories(data_->ProfilePath("alpha") / "in-the-way");
    ChangeAPage();
    boxes_->Answer(MessageAnswer::Yes);
    Choose(1);
    QCOMPARE(boxes_->Count(), 2);  // the question, then the write failure
    QCOMPARE(boxes_->Boxes()[1].icon, orvanta::MessageIcon::kError);
    QCOMPARE(Combo()->currentText(), U("alpha"));
    QCOMPARE(StateText(), U("Профиль считан из файла *"));
    // alpha and beta differ in this field, so it is enough to show which record is on the pages.
    QCOMPARE(window_->CurrentConfiguration().serverPort, kAlpha.serverPort);  // beta was not loaded
  }

  void SaveUnderANewNameAppendsAndSelectsIt() {
    Start("LastProfile=alpha\r\n");
    ChangeAPage();
    // The script has to be in place before the click, because the dialog is answered while
    // ClickSave() is still running.
    ModalAnswers<ProfileNameDialog> nameDialog;
    nameDialog.Then([](ProfileNameDialog* dialog) {
      QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("name"))->text(), U("alpha"));  // starts with the selected name
      // The spaces around the name are not part of it.
      dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(U("  гамма "));
      dialog->accept();
    });
    ClickSave();
    QCOMPARE(nameDialog.Answered(), 1);
    QVERIFY(std::filesystem::exists(data_->Path() / "гамма.ovp"));
    QCOMPARE(Combo()->count(), 3);
    // The new profile goes after alpha (0) and beta (1), hence entry 2, and becomes the selected
    // one.
    QCOMPARE(Combo()->currentIndex(), 2);
    QCOMPARE(Combo()->currentText(), U("гамма"));
    QCOMPARE(StateText(), U("Профиль считан из файла"));
    QVERIFY(data_->ReadSettings().find("LastProfile=\xe3\xe0\xec\xec\xe0\r\n") != std::string::npos);  // Windows-1251
  }

  void RefusedNamesKeepTheDialogOpen() {
    Start("LastProfile=beta\r\n");
    ChangeAPage();
    ModalAnswers<ProfileNameDialog> nameDialog;
    nameDialog.Then([](ProfileNameDialog* dialog) {
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
      // Each name gives one message, in this order, so the indexes below follow the list: 1 is the
      // empty name, 2 the spaces, 5 "Truck: 12", 6 "con.txt" and 7 "Truck.".
      for (const char* refused : {"---", "", "   ", "a/b", "..", "Truck: 12", "con.txt", "Truck."}) {
        name->setText(U(refused));
        dialog->accept();
        QVERIFY(dialog->isVisible());
      }
      // No name was accepted, so the dialog is still open; it has to be closed for ClickSave() to
      // return.
      dialog->reject();
    });
    ClickSave();
    const QStringList texts = boxes_->Texts();
    QCOMPARE(texts.size(), 8);
    QCOMPARE(texts[0], U("Введено неверное имя!"));
    QCOMPARE(texts[2], texts[1]);  // only spaces is no name, like the empty one
    // Names Windows cannot hold, with what is wrong in them.
    QVERIFY(texts[5].endsWith(U("символ \":\": Windows не допускает его в именах файлов.")));
    // The extension does not help: "con.txt" is refused for the part before the dot, and the
    // message names that part.
    QVERIFY(texts[6].contains(U("Имя \"con\" Windows отводит устройству")));
    QVERIFY(texts[7].contains(U("кончаться точкой")));
    for (const QString& text : texts) QVERIFY(text.startsWith(U("Введено неверное имя!")));
    // Nothing saved, nothing selected anew, the mark stays.
    QCOMPARE(Combo()->count(), 2);
    QCOMPARE(Combo()->currentText(), U("beta"));
    QCOMPARE(StateText(), U("Профиль считан из файла *"));
  }

  // A data folder that cannot be written (a file in its place: the tests
  // run as root): the save says which file and why (every profile is
  // written, the first one fails), the pages keep what was typed, and once
  // the folder is back the same save goes through.
  void UnwritableDataFolderKeepsThePagesAndGoesOn() {
    Start("LastProfile=alpha\r\n");
    const std::filesystem::path folder = data_->Path(), away = folder.string() + ".away";
    // The folder is moved aside and not deleted, so the profiles are there again for the second
    // save.
    std::filesystem::rename(folder, away);
    testutil::WriteAll(folder, "not a folder");
    auto* apn = window_->GprsTab()->findChild<QLineEdit*>(QStringLiteral("apn"));
    apn->setText(U("changed.apn"));
    // In Qt, setText() does not emit textEdited as typing does, so the change is reported by hand.
    ChangeAPage();
    ModalAnswers<ProfileNameDialog> nameDialog;
    const auto saveAsGamma = [](ProfileNameDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(U("gamma"));
      dialog->accept();
    };
    nameDialog.Then(saveAsGamma);
    ClickSave();
    QCOMPARE(boxes_->Count(), 1);
    QCOMPARE(boxes_->Boxes()[0].icon, orvanta::MessageIcon::kError);
    QCOMPARE(boxes_->Texts()[0].toStdString(), ("Ну удалось открыть файл для записи профиля!\r\nФайл: " +
                                                        (folder / "alpha.ovp").string() +
                                                        "\r\nОшибка: на месте папки в пути стоит файл"));
    QCOMPARE(apn->text(), U("changed.apn"));
    // The failed save must not leave gamma selected: alpha stays the current profile and the mark
    // stays on.
    QCOMPARE(Combo()->currentText(), U("alpha"));
    QCOMPARE(StateText(), U("Профиль считан из файла *"));

    // The file has to go first, as a directory cannot be renamed onto a file.
    std::filesystem::remove(folder);
    std::filesystem::rename(away, folder);
    nameDialog.Then(saveAsGamma);
    ClickSave();
    // Still the one message from the failed save: the second attempt raised none.
    QCOMPARE(boxes_->Count(), 1);
    QCOMPARE(Combo()->currentText(), U("gamma"));
    const DeviceConfig saved = data_->ReadProfile("gamma");
    // The field is a fixed array that may be filled to its end without a terminating zero, so the
    // length is bounded by its size.
    QCOMPARE(std::string(saved.apn, ::strnlen(saved.apn, sizeof saved.apn)), std::string("changed.apn"));
  }

  // The target is not the selected profile: beta is on the pages and is saved under the name
  // alpha. alpha's file takes beta's values, the selection moves to entry 0, and the list keeps
  // its two entries.
  void SaveOverAnExistingProfileKeepsItsPlace() {
    Start("LastProfile=beta\r\n");
    ModalAnswers<ProfileNameDialog> nameDialog;
    nameDialog.Then([](ProfileNameDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(U("alpha"));
      dialog->accept();
    });
    ClickSave();
    QCOMPARE(Combo()->count(), 2);
    QCOMPARE(Combo()->currentIndex(), 0);
    QVERIFY(SameRecord(data_->ReadProfile("alpha"), window_->CurrentConfiguration()));
    QCOMPARE(window_->CurrentConfiguration().serverPort, kBeta.serverPort);  // the pages showed beta
  }

  void DeleteAsksAndShowsTheNeighbour() {
    Start("LastProfile=beta\r\n");
    // This answer serves one question only. The later clicks queue nothing, and their questions
    // are answered Yes.
    boxes_->Answer(MessageAnswer::No);
    ClickDelete();
    QCOMPARE(boxes_->Texts().value(0), U("Вы уверены, что хотите удалить профиль \"beta\""));
    QVERIFY(std::filesystem::exists(data_->ProfilePath("beta")));

    ClickDelete();  // Yes: the last profile goes, the one before it shows
    QVERIFY(!std::filesystem::exists(data_->ProfilePath("beta")));
    QCOMPARE(Combo()->count(), 1);
    QCOMPARE(Combo()->currentText(), U("alpha"));
    QVERIFY(SameRecord(window_->CurrentConfiguration(), kAlpha));

    ClickDelete();  // the only profile: the defaults, an empty selector
    QCOMPARE(Combo()->count(), 0);
    QVERIFY(SameRecord(window_->CurrentConfiguration(), ProfileList::DefaultConfiguration()));
    QCOMPARE(StateText(), U("Профиль считан из файла"));
  }

  void FailedDeleteKeepsTheProfileAndThePages() {
    Start("LastProfile=beta\r\n");
    std::filesystem::remove(data_->ProfilePath("beta"));
    // A non-empty directory in place of the file cannot be removed as a file can, so the deletion
    // fails after the question was answered Yes.
    std::filesystem::create_directories(data_->ProfilePath("beta") / "in-the-way");
    ClickDelete();
    // The question first, then the failure; only the start of the second text is compared, as the
    // path and the reason follow it.
    QCOMPARE(boxes_->Count(), 2);
    QVERIFY(boxes_->Texts()[1].startsWith(U("Не удалось удалить профиль.\r\nФайл: ")));
    QCOMPARE(Combo()->count(), 2);
    QCOMPARE(Combo()->currentText(), U("beta"));
    // The entry and the pages may change only once the file is really gone.
    QVERIFY(SameRecord(window_->CurrentConfiguration(), kBeta));
  }

  // As at switching, but "closed" is what close() must return. No and Cancel both leave alpha's
  // file missing and differ only in whether the window goes.
  void ExitWithChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves and closes") << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No closes") << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel stays") << int(MessageAnswer::Cancel) << false << false;
  }
  void ExitWithChanges() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Start("LastProfile=alpha\r\n");
    // With the file gone, its presence afterwards can only come from a save made at closing.
    std::filesystem::remove(data_->ProfilePath("alpha"));
    ChangeAPage();
    boxes_->Answer(MessageAnswer(answer));
    // close() returns false when the window refuses the close event, as it must after Cancel.
    QCOMPARE(window_->close(), closed);
    QCOMPARE(boxes_->Texts().value(0),
             U("Изменения в профиле \"alpha\" не сохранены.\r\nСохранить изменения в профиль \"alpha\"?"));
    QCOMPARE(std::filesystem::exists(data_->ProfilePath("alpha")), saved);
    QCOMPARE(window_->isVisible(), !closed);
  }

  void FailedSaveAtExitStays() {
    Start("LastProfile=alpha\r\n");
    std::filesystem::remove(data_->ProfilePath("alpha"));
    std::filesystem::create_directories(data_->ProfilePath("alpha") / "in-the-way");
    ChangeAPage();
    // No answer was queued, so the question gets Yes. Closing now would lose the changes, so the
    // window must stay open with the mark still on.
    QVERIFY(!window_->close());  // Yes, but the save failed
    QCOMPARE(StateText(), U("Профиль считан из файла *"));
  }

  void EscapeAndEnterNeverCloseTheWindow() {
    Start("LastProfile=alpha\r\n");
    // A widget gets the keyboard focus only in an active window, so the loop below needs this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The keys are tried on the window itself, on the selector and on a page, since each may
    // handle or pass on a key in its own way.
    for (QWidget* target : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(Combo()),
                            static_cast<QWidget*>(window_->GeneralTab())}) {
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Escape);
      QTest::keyClick(target, Qt::Key_Return);
    }
    QVERIFY(window_->isVisible());
    QCOMPARE(boxes_->Count(), 0);
  }

  void WriteAndFirmwareKeysWaitForTheLink() {
    Start("LastProfile=alpha\r\n");
    // Shortcuts act only in an active window; without this wait the keys could be lost and the
    // test would pass without having tried anything.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(!window_->LinkUp());
    QTest::keyClick(window_.get(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(boxes_->Count(), 0);  // no write was tried, no dialog opened
    // The button must be held back by the missing link just like the keys.
    QVERIFY(!window_->findChild<QPushButton*>(QStringLiteral("writeButton"))->isEnabled());
  }
};

QTEST_MAIN(ProfileFlowsTest)
#include "profile_flows_test.moc"
