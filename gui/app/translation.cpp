#include "app/translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/user_locale.h"

namespace orvanta::gui {

namespace {

bool InstallEnglishTranslation(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QString::fromLatin1(kEnglishTranslationResource))) {
    delete translator;
    return false;
  }
  // Qt's own English texts are its sources; its file only adds the plural
  // forms, so the program's translation alone decides.
  InstallQtTranslation(application, QStringLiteral("qtbase_en"));
  return QApplication::installTranslator(translator);
}

}  // namespace

QStringList QtTranslationFolders() {
  // A deployed program (the Windows folder) carries Qt's files beside itself;
  // Qt's own path names its installation (Debian's /usr/share/qt6/translations),
  // which a deployed Qt does not have.
  return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InstallQtTranslation(QCoreApplication& application, const QString& name) {
  auto* translator = new QTranslator(&application);
  for (const QString& folder : QtTranslationFolders())
    if (translator->load(name, folder)) return QCoreApplication::installTranslator(translator);
  delete translator;
  return false;
}

text::Language ChooseLanguage(const std::optional<text::Language>& chosen) {
  return chosen ? *chosen : platform::UserLocaleLanguage();
}

bool InstallTranslation(QApplication& application, text::Language language) {
  // Set before any file is loaded, so the core follows the language even when the result is false.
  text::SetUserLanguage(language);
  if (language == text::Language::kEnglish) return InstallEnglishTranslation(application);
  return InstallRussianTranslation(application);
}

bool InstallRussianTranslation(QApplication& application) {
  return InstallQtTranslation(application, QStringLiteral("qtbase_ru"));
}

}  // namespace orvanta::gui
