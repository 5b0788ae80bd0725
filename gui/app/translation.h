#pragma once
// The interface language. The texts are written in Russian in the code; the
// English interface is the program's compiled translation (embedded as a
// resource) on top. Russian also takes Qt's own Russian texts (the Да/Нет/
// Отмена of message boxes, the context menus of edit fields), whatever the
// desktop's language; English keeps Qt's own English ones.
#include "text/user_language.h"

#include <QStringList>

class QApplication;
class QCoreApplication;

namespace orvanta::gui {

// The resource that holds the compiled English translation.
inline constexpr const char* kEnglishTranslationResource = ":/i18n/orvanta-setup_en.qm";

// `--lang` when given, else the language the user's system asks for, as the
// command-line tool takes it: Russian for a Russian locale of messages
// (LC_ALL, LC_MESSAGES or LANG, the first one set; on Windows the user's
// display language), English otherwise.
text::Language ChooseLanguage(const std::optional<text::Language>& chosen);

// Installs the translators of `language` and makes the core's texts follow
// it. False when a translation could not be loaded (its texts stay as they
// are written: Russian for the program, English for Qt).
bool InstallTranslation(QApplication& application, text::Language language);

// Qt's own Russian texts only (no program translator: the sources are
// Russian). False when the translation file is not installed.
bool InstallRussianTranslation(QApplication& application);

// Where Qt's own translations (qtbase_ru.qm, ...) are looked for, in this
// order: the translations folder beside the program (the Windows folder and
// installer carry them there), then Qt's installation.
QStringList QtTranslationFolders();

// Installs Qt's translation `name` (say "qtbase_ru") from the first of those
// folders that has it. False when none has.
bool InstallQtTranslation(QCoreApplication& application, const QString& name);

}  // namespace orvanta::gui
