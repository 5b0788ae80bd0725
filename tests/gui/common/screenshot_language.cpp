/*
 * Turns an environment variable into a language, exactly "en" giving English, and installs it into
 * the running QApplication; without one the cast gives null and the result is false.
 */
#include "common/screenshot_language.h"

#include <QApplication>

#include "app/translation.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace orvanta::gui::testing {

text::Language ScreenshotLanguage() {
  return qgetenv("ORVANTA_SCREENSHOT_LANG") == "en" ? text::Language::kEnglish : text::Language::kRussian;
}

bool InstallScreenshotLanguage() {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  return application && InstallTranslation(*application, ScreenshotLanguage());
}

}  // namespace orvanta::gui::testing
