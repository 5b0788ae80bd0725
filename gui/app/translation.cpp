#include "app/translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

QString UserLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) return value;
  }
  return QLocale::system().name();
}

text::Language ChooseLanguage(const std::optional<text::Language>& chosen, const QString& localeName) {
  if (chosen) return *chosen;
  return text::LanguageOfLocale(localeName.toStdString());
}

bool InstallTranslation(QApplication& application, text::Language language) {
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
