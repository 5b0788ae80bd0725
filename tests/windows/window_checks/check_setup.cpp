/*
 * Turns the environment variables into a check's port, data folder and language, and starts the
 * main window on that folder. A check that leaves the port to the settings calls WriteSettings
 * before StartMainWindow, then WaitIdentified before it uses the window.
 */
#include "check_setup.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "link/link_service.h"
#include "link/serial/serial_device.h"
#include "platform/utf8_path.h"

namespace orvanta::gui::checks {

namespace {
std::string Variable(const char* name) { return qEnvironmentVariable(name).toStdString(); }
}  // namespace

std::string Port() { return Variable("ORVANTA_CHECK_PORT"); }
std::string SecondPort() { return Variable("ORVANTA_CHECK_PORT2"); }

std::filesystem::path DataFolder() { return PathFromUtf8(Variable("ORVANTA_CHECK_DATA")); }

text::Language Language() {
  return qEnvironmentVariable("ORVANTA_CHECK_LANG") == QLatin1String("en") ? text::Language::kEnglish
                                                                            : text::Language::kRussian;
}

std::string PortSetting(const std::string& port) {
  // "COM7" gives "COM=7", while a name holding a slash or backslash is written whole as "Port=",
  // whatever number ComPortNumber finds in it.
  if (const int n = ComPortNumber(port); n > 0 && port.find_first_of("\\/") == std::string::npos)
    return "COM=" + std::to_string(n) + "\r\n";
  return "Port=" + port + "\r\n";
}

void WriteSettings(const std::string& lines) {
  // Replaces the whole file. Binary mode keeps "\r\n" from becoming "\r\r\n" on Windows, and the
  // temporary stream closes with this statement.
  std::ofstream(DataFolder() / "orvanta.ini", std::ios::binary) << lines;
}

std::unique_ptr<MainWindow> StartMainWindow(const std::string& port) {
  StartOptions options;
  options.dataDirectory = DataFolder();
  options.port = port;
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  window->activateWindow();
  return window;
}

// Each of the two waits has its own kLimitMs, so failure can take up to twice that.
bool WaitIdentified(MainWindow& window) {
  // "ID=4" stands in both languages; the start-up read has filled the pages
  // once the identity line names the controller.
  return QTest::qWaitFor([&] { return window.StatusBar()->Text(0).contains(QStringLiteral("ID=")); }, kLimitMs) &&
         QTest::qWaitFor([&] { return !window.Link().Busy(); }, kLimitMs);
}

QByteArray RecordBytes(const DeviceConfig& record) {
  // Copies the bytes, so the result outlives the record.
  return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
}

}  // namespace orvanta::gui::checks
