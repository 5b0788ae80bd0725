#include "text/user_language.h"

#include <atomic>

#include "text/english_texts.h"

namespace orvanta::text {
namespace {
std::atomic<Language> g_language{Language::kRussian};
}

std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "ru") return Language::kRussian;
  if (name == "en") return Language::kEnglish;
  return std::nullopt;
}

Language LanguageOfLocale(std::string_view localeName) {
  return localeName.substr(0, 2) == "ru" ? Language::kRussian : Language::kEnglish;
}

Language UserLanguage() { return g_language.load(std::memory_order_relaxed); }

void SetUserLanguage(Language language) { g_language.store(language, std::memory_order_relaxed); }

std::string_view UserText(std::string_view russian) {
  if (UserLanguage() == Language::kRussian) return russian;
  const std::string_view* english = FindEnglishText(russian);
  return english ? *english : russian;
}

}  // namespace orvanta::text
