#pragma once
// How the screenshot programs save their pictures.
#include <QString>

class QWidget;

namespace orvanta::gui::testing {

// Grabs `window` as drawn (showing it first when it is hidden) and saves it as
// `fileName` in the folder ORVANTA_SCREENSHOT_DIR names (scripts/screenshots.sh:
// the documentation's pictures), or in a scratch folder of the program's own,
// so that every run draws and saves the picture. Returns what went wrong;
// empty when the file reads back as large as the picture.
QString SaveScreenshot(QWidget& window, const QString& fileName);

}  // namespace orvanta::gui::testing

// Fails the test function with the reason when the picture was not saved.
#define QVERIFY_SCREENSHOT(window, fileName)                                             \
  do {                                                                                   \
    const QString whyNotSaved = ::orvanta::gui::testing::SaveScreenshot(window, fileName); \
    QVERIFY2(whyNotSaved.isEmpty(), qPrintable(whyNotSaved));                            \
  } while (false)
