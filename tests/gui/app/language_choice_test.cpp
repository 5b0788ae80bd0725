// How a run picks its interface language: `--lang` first, then the locale of
// the environment (LC_ALL, LC_MESSAGES, LANG in that order); Russian only for
// a Russian locale. A bad `--lang` is a usage error, not a silent default.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

#include "app/start_options.h"
#include "app/translation.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::ChooseLanguage;
using orvanta::text::Language;

// Checks how the interface language is chosen and where Qt's own translations are loaded from. The
// data-driven slots pass argument lists through ParseStartOptions and, when parsing succeeds, hand
// the optional language to ChooseLanguage under a locale set for that row. A separate class puts a
// translation file beside the test program and loads it through InstallQtTranslation. Language is
// declared a metatype so that it can be a test data column.
Q_DECLARE_METATYPE(Language)

namespace {
// Sets the locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang) {
    // Saved in kNames order before the first Set, because the destructor pairs names and values by
    // index.
    for (const char* name : kNames) saved_ << qgetenv(name);
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    // A variable that was unset comes back from qgetenv as an empty array, so Set removes it
    // again; one that was set but empty also ends up unset.
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  static void Set(const char* name, const QByteArray& value) {
    // Empty stands for "not set", which lets a data row leave a variable out with QByteArray().
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  QList<QByteArray> saved_;
};
}  // namespace

class LanguageChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void LocaleDecidesWithoutOption_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<Language>("expected");
    QTest::newRow("ru_RU.UTF-8") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << Language::kRussian;
    QTest::newRow("bare ru") << QByteArray() << QByteArray() << QByteArray("ru") << Language::kRussian;
    QTest::newRow("en_US") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << Language::kEnglish;
    QTest::newRow("C") << QByteArray() << QByteArray() << QByteArray("C") << Language::kEnglish;
    QTest::newRow("other Cyrillic locale") << QByteArray() << QByteArray() << QByteArray("uk_UA.UTF-8")
                                           << Language::kEnglish;
    // LC_ALL is unset here, so en_GB decides and the Russian LANG is not reached.
    QTest::newRow("LC_MESSAGES over LANG") << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("ru_RU.UTF-8")
                                           << Language::kEnglish;
    QTest::newRow("LC_ALL over both") << QByteArray("ru_RU.UTF-8") << QByteArray("en_GB.UTF-8")
                                      << QByteArray("en_US.UTF-8") << Language::kRussian;
    // "C" is a value, not an absence: it must stop the search before LANG.
    QTest::newRow("LC_ALL=C over Russian") << QByteArray("C") << QByteArray() << QByteArray("ru_RU.UTF-8")
                                           << Language::kEnglish;
  }
  void LocaleDecidesWithoutOption() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(Language, expected);
    // A named object, so the locale stays in place until ChooseLanguage has run; a temporary would
    // restore the old values at the end of this statement.
    const LocaleEnvironment environment(lcAll, lcMessages, lang);
    const auto options = ParseStartOptions({"orvanta-setup"}, nullptr);
    QVERIFY(options.has_value());
    // The parser leaves the language empty instead of filling in a default, so the choice below
    // rests on the locale.
    QVERIFY(!options->language.has_value());
    QCOMPARE(ChooseLanguage(options->language), expected);
  }

  void OptionOverridesLocale_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<Language>("expected");
    QTest::newRow("en on a Russian desktop") << QStringList{"--lang", "en"} << QByteArray("ru_RU.UTF-8")
                                             << Language::kEnglish;
    QTest::newRow("ru on an English desktop") << QStringList{"--lang", "ru"} << QByteArray("en_US.UTF-8")
                                              << Language::kRussian;
    QTest::newRow("equals form") << QStringList{"--lang=ru"} << QByteArray("C") << Language::kRussian;
    QTest::newRow("with other options") << QStringList{"--port", "COM3", "--lang", "en"} << QByteArray("ru_RU")
                                        << Language::kEnglish;
  }
  void OptionOverridesLocale() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, lang);
    QFETCH(Language, expected);
    // Both LC_ variables are unset, so that LANG alone competes with the option.
    const LocaleEnvironment environment({}, {}, lang);
    QString error;
    const auto options = ParseStartOptions(QStringList{"orvanta-setup"} + arguments, &error);
    QVERIFY2(options.has_value(), qPrintable(error));
    QCOMPARE(ChooseLanguage(options->language), expected);
  }

  void BadLanguageIsUsageError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown language") << QStringList{"--lang", "de"};
    QTest::newRow("capitals") << QStringList{"--lang", "RU"};
    QTest::newRow("a locale name") << QStringList{"--lang", "ru_RU"};
    // The equals form with nothing after it; the next row has no value at all.
    QTest::newRow("empty") << QStringList{"--lang="};
    QTest::newRow("missing value") << QStringList{"--lang"};
  }
  void BadLanguageIsUsageError() {
    QFETCH(QStringList, arguments);
    QString error;
    const auto options = ParseStartOptions(QStringList{"orvanta-setup"} + arguments, &error);
    QVERIFY(!options.has_value());
    QVERIFY(!error.isEmpty());
  }
};


// Qt's own texts come from the translations folder beside the program first
// (the Windows folder carries them there, where Qt's installation path
// leads nowhere), then from Qt's installation.
class QtTranslationFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void TheFolderBesideTheProgramComesFirst() {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    // value(0) gives an empty string for an empty list, so that case fails the comparison instead
    // of reading out of range.
    QCOMPARE(QtTranslationFolders().value(0), folder);
    // A name only that folder has: found there, or nowhere.
    const QString installed = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(installed)) QSKIP("qt6-translations-l10n is not installed");
    // Remembered so that the cleanup removes the folder only if this test made it.
    const bool folderExisted = QDir(folder).exists();
    QVERIFY(QDir().mkpath(folder));
    const QString beside = folder + QStringLiteral("/qtbase_zz.qm");
    // QFile::copy does not overwrite, so a file left by an interrupted run would make it fail.
    QFile::remove(beside);
    QVERIFY(QFile::copy(installed, beside));
    const bool loaded = InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("qtbase_zz"));
    // Looked up now but checked after the cleanup: a failing QVERIFY or QCOMPARE returns at once
    // and would leave the copied file behind.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QFile::remove(beside);
    if (!folderExisted) QDir(folder).removeRecursively();
    QVERIFY(loaded);
    QCOMPARE(cancel, QStringLiteral("Отмена"));
    // With the copy gone the same name no longer loads, so the earlier success came from that
    // folder.
    QVERIFY(!InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("qtbase_zz")));
  }
};

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  LanguageChoiceTest choice;
  QtTranslationFolderTest folders;
  // The bitwise operator runs both classes even when one fails, and the result is zero only if
  // both pass: 0 | 2 gives 2.
  return QTest::qExec(&choice, argc, argv) | QTest::qExec(&folders, argc, argv);
}
#include "language_choice_test.moc"
