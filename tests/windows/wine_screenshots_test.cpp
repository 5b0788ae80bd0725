// The Windows program's pictures for the documentation, drawn under Wine
// (the window checks' ScreenshotChecks): in the language and folder of
// ORVANTA_SCREENSHOT_LANG and ORVANTA_SCREENSHOT_DIR (scripts/screenshots.sh
// gives docs/screenshots/windows/ and its en/), else in both languages into
// a scratch folder, so that every run draws them. Skipped when the build
// made no window checks for Windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "windows/window_checks_fixture.h"

namespace wine {
namespace {

using WindowsScreenshots = WindowChecksTest;

TEST_F(WindowsScreenshots, DrawTheMainWindowTheReportViewerAndTheFirmwareWindow) {
  StartController(QuietController(), ControllerPort::kCom7);
  const char* language = std::getenv("ORVANTA_SCREENSHOT_LANG");
  const char* folder = std::getenv("ORVANTA_SCREENSHOT_DIR");
  const std::vector<std::string> languages =
      language && *language ? std::vector<std::string>{language} : std::vector<std::string>{"ru", "en"};
  testutil::TempDir scratch;
  for (const std::string& lang : languages) {
    SCOPED_TRACE(lang);
    const fs::path out = folder && *folder ? fs::path(folder) : scratch / lang;
    fs::create_directories(out);
    WindowCheck check(Build::kWindows, "ScreenshotChecks", "DrawsTheWindows");
    CheckSetup setup = Ports();
    setup.language = lang;
    setup.environment = {"ORVANTA_SCREENSHOT_DIR=" + WinePath(fs::absolute(out))};
    check.Start(setup);
    EXPECT_TRUE(check.Passed()) << check.Report();
    for (const char* picture : {"main-window.png", "report_viewer.png", "firmware-update.png"})
      EXPECT_GT(fs::exists(out / picture) ? fs::file_size(out / picture) : 0, 2000u) << picture;
  }
}

}  // namespace
}  // namespace wine
