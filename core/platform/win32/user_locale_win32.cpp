// The user's display language: Russian when its primary language is Russian.
#include <windows.h>

#include "platform/user_locale.h"

namespace orvanta::platform {

orvanta::text::Language UserLocaleLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? orvanta::text::Language::kRussian
                                                                   : orvanta::text::Language::kEnglish;
}

}  // namespace orvanta::platform
