#pragma once
// The language of the program's user texts. The texts are written in Russian
// in the code; an English table translates them. Russian is shown when the
// user's locale is Russian, English otherwise; `--lang ru|en` chooses for one
// run. Files, the wire and anything the controller or another program reads
// are never translated: only what a person reads on the screen or a terminal.
#include <optional>
#include <string>
#include <string_view>

// Marks a Russian user text for translation, so that the check over the
// sources finds it; expands to the text itself.
#define OV_TEXT(russian) russian

namespace orvanta::text {

enum class Language { kRussian, kEnglish };

// "ru" / "en" (as `--lang` takes them); empty for anything else.
std::optional<Language> ParseLanguage(std::string_view name);
// Russian for a locale name whose language is "ru" ("ru_RU.UTF-8", "ru",
// "ru-RU"), English for any other (including "C", "POSIX" and an empty one).
Language LanguageOfLocale(std::string_view localeName);
// The locale that names the language of messages: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG (empty when all are).
std::string_view MessagesLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

// The language of this process's user texts; Russian until set.
Language UserLanguage();
void SetUserLanguage(Language language);

// The text in the user's language: the Russian text itself, or its English
// translation. A text without a translation is returned as it is.
//
// Who translates: a core function that makes a text for the screen (a
// message it tells, a value it returns for display) makes it in the user's
// language; a named constant (kText..., k...Text, k...Question) holds
// the Russian text, and whoever shows it passes it through UserText. A text
// that also goes into a file stays Russian where it is made and is
// translated only where it is shown.
std::string_view UserText(std::string_view russian);
// The same for a NUL-terminated text, e.g. a printf template whose
// translation keeps the same conversions (the build checks that).
const char* UserText(const char* russian);
std::string UserText(const std::string& russian);
// The text in `language`, whatever the user's: for what is written in a
// language chosen for it (a certificate in English on a Russian desktop).
const char* TextIn(Language language, const char* russian);
std::string TextIn(Language language, const std::string& russian);

// A printf template marked with OV_TEXT, translated as a whole and filled
// in: UserFormat(OV_TEXT("Порт %s занят другой программой."), path.c_str()).
std::string UserFormat(const char* russianTemplate, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orvanta::text
