/*
 * Picks the interface language and installs the Qt translator that goes with it: the embedded
 * English resource, or Qt's own Russian texts. Each translator is a child of the application,
 * which keeps it alive while its texts are in use; one that fails to load is deleted at once.
 */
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
  return QApplication::installTranslator(translator);
}

}  // namespace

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
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

}  // namespace orvanta::gui
