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
// Russian for a locale name that starts with "ru" ("ru_RU.UTF-8", "ru"),
// English for any other (including "C" and "POSIX" and an empty one).
Language LanguageOfLocale(std::string_view localeName);

// The language of this process's user texts; Russian until set.
Language UserLanguage();
void SetUserLanguage(Language language);

// The text in the user's language: the Russian text itself, or its English
// translation. A text without a translation is returned as it is.
std::string_view UserText(std::string_view russian);

}  // namespace orvanta::text
