#pragma once
// What the Linux side gives a window check (environment variables, as Wine
// passes them to a Windows program): the controller's port ("COM7" under
// Wine, the device path on Linux), a second port for the production line,
// the data folder and the interface language; and the main window started
// on them as the program starts it.
#include <QByteArray>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "config/devcfg.h"
#include "text/user_language.h"

namespace orvanta::gui::checks {

// Bounds for a broken program, not timings: the Linux side of a run may be
// a sanitizer build on a loaded machine.
inline constexpr int kLimitMs = 60000;

std::string Port();        // ORVANTA_CHECK_PORT
std::string SecondPort();  // ORVANTA_CHECK_PORT2
// ORVANTA_CHECK_DATA: where the program keeps profiles and settings.
std::filesystem::path DataFolder();
// ORVANTA_CHECK_LANG: "en" for English, else Russian.
text::Language Language();
// "ru" or "en": which of the Linux side's expectations apply.
inline bool English() { return Language() == text::Language::kEnglish; }

// The settings file's line naming `port`: "COM=n" for a COM port, as the
// program stores it on Windows, else "Port=<path>".
std::string PortSetting(const std::string& port);
// Writes the program's settings file in the data folder.
void WriteSettings(const std::string& lines);
// The settings line that keeps the poll from suspending GPRS of its own
// accord, so the exchanges and message boxes are those of the check.
inline constexpr char kQuietSettings[] = "StopGPRSmode=0\r\n";

// The main window on the data folder, shown and active; `port` when given
// stands for --port, else the settings' port is used.
std::unique_ptr<MainWindow> StartMainWindow(const std::string& port = {});
// Waits for the start-up read to end with the controller identified.
bool WaitIdentified(MainWindow& window);

// The tool window of type T the main window has opened, once it shows;
// null when it does not within kLimitMs.
template <class T>
T* OpenedTool(MainWindow& window) {
  T* tool = nullptr;
  const bool shown = QTest::qWaitFor([&] { return (tool = window.findChild<T*>()) && tool->isVisible(); }, kLimitMs);
  return shown ? tool : nullptr;
}

inline QString U(const char* text) { return QString::fromUtf8(text); }

// A configuration record as bytes, for the Linux side to compare.
QByteArray RecordBytes(const DeviceConfig& record);

}  // namespace orvanta::gui::checks
