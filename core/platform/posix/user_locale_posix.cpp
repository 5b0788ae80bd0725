// The locale of messages as POSIX orders its variables.
#include <cstdlib>

#include "platform/user_locale.h"

namespace orvanta::platform {

orvanta::text::Language UserLocaleLanguage() {
  const char* lcAll = std::getenv("LC_ALL");
  const char* lcMessages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  return orvanta::text::LanguageOfLocale(
      orvanta::text::MessagesLocale(lcAll ? lcAll : "", lcMessages ? lcMessages : "", lang ? lang : ""));
}

}  // namespace orvanta::platform
