#pragma once
// What one run of the program may be told on its command line. No value is
// saved: the settings file keeps its own port.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "text/user_language.h"

namespace orvanta::gui {

// The windows of the "Сервис" menu that `--open` opens at start.
enum class StartWindow { kDiagnostics, kReports, kFirmware, kCalibration, kProvisioning, kCommissioning };

// The names `--open` takes in this build, in menu order: "diagnostics",
// "reports", "firmware", "calibration", "provisioning", "commissioning"
// (the last two where their windows are built).
QStringList StartWindowNames();

struct StartOptions {
  // --data-dir DIR: where profiles and settings live (empty: the core's choice).
  std::filesystem::path dataDirectory;
  // --port PATH: the port to use (empty: the settings' port).
  std::string port;
  // --lang ru|en: the interface language (empty: the user's locale decides).
  std::optional<orvanta::text::Language> language;
  // --open WINDOW: opened once the main window is up and the controller
  // answers (none: no window).
  std::optional<StartWindow> openWindow;
  // The start-up read and its start dialog; tests that look at the window
  // alone switch them off.
  bool connectAtStart = true;
};

// Parses the program's arguments (the program name first). Empty with the
// reason in `error` for an unknown option or a missing value; `--help` and
// `--version` print and end the program as usual.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error);

}  // namespace orvanta::gui
