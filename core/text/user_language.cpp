#include "text/user_language.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "text/english_texts.h"

namespace orvanta::text {
namespace {
// Relaxed access is enough: threads share only this value, and no other data is published through
// it.
std::atomic<Language> g_language{Language::kRussian};
}

std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "ru") return Language::kRussian;
  if (name == "en") return Language::kEnglish;
  return std::nullopt;
}

Language LanguageOfLocale(std::string_view localeName) {
  // "ru", "ru_RU.UTF-8", "ru-RU", "ru@...": the language part is "ru" exactly.
  if (localeName.substr(0, 2) != "ru") return Language::kEnglish;
  if (localeName.size() == 2) return Language::kRussian;
  // The size is at least 3 here. "ru_RU" passes, while "run" is another language and gives
  // English.
  const char next = localeName[2];
  return next == '_' || next == '-' || next == '.' || next == '@' ? Language::kRussian : Language::kEnglish;
}

std::string_view MessagesLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
  if (!lcAll.empty()) return lcAll;
  if (!lcMessages.empty()) return lcMessages;
  return lang;
}

Language UserLanguage() { return g_language.load(std::memory_order_relaxed); }

void SetUserLanguage(Language language) { g_language.store(language, std::memory_order_relaxed); }

std::string_view UserText(std::string_view russian) {
  if (UserLanguage() == Language::kRussian) return russian;
  const std::string_view* english = FindEnglishText(russian);
  return english ? *english : russian;
}

const char* UserText(const char* russian) { return TextIn(UserLanguage(), russian); }

std::string UserFormat(const char* russianTemplate, ...) {
  const char* format = UserText(russianTemplate);
  va_list args;
  va_start(args, russianTemplate);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // An empty result or a formatting error (negative size) gives an empty string.
  if (size > 0) {
    // vsnprintf also writes a NUL: 5 characters need 6 bytes, trimmed back to 5 afterwards.
    text.resize(size_t(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(size_t(size));
  }
  va_end(again);
  return text;
}

std::string UserText(const std::string& russian) { return std::string(UserText(std::string_view(russian))); }

const char* TextIn(Language language, const char* russian) {
  if (language == Language::kRussian) return russian;
  // The table's texts are string literals, so their data ends in a NUL.
  const std::string_view* english = FindEnglishText(russian);
  return english ? english->data() : russian;
}

std::string TextIn(Language language, const std::string& russian) {
  if (language == Language::kRussian) return russian;
  const std::string_view* english = FindEnglishText(russian);
  return english ? std::string(*english) : russian;
}

}  // namespace orvanta::text
