#pragma once
// The language the screenshot programs draw the windows in:
// ORVANTA_SCREENSHOT_LANG=en for the English interface, Russian otherwise
// (scripts/screenshots.sh runs them once per language).
#include "text/user_language.h"

namespace orvanta::gui::testing {

text::Language ScreenshotLanguage();

// Installs that language's translators into the running application, as
// `--lang` does for the program. False when a translation did not load.
bool InstallScreenshotLanguage();

}  // namespace orvanta::gui::testing
