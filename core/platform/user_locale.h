#pragma once
// The language the user's system asks for: on POSIX the locale of messages
// from the environment (LC_ALL, then LC_MESSAGES, then LANG), on Windows the
// user's display language.
#include "text/user_language.h"

namespace orvanta::platform {

orvanta::text::Language UserLocaleLanguage();

}  // namespace orvanta::platform
