// orvanta-setup: the desktop program.
//   orvanta-setup [--port PATH] [--data-dir DIR] [--lang ru|en] [--open WINDOW]
//   orvanta-setup --help | --version
// The options hold for this run only; the settings file is not changed by them.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/start_options.h"
#include "app/translation.h"
#include "paths/data_directory.h"
#include "platform/console.h"
#include "version/version.h"
#include "widgets/message_box.h"
#include "widgets/path_text.h"

using orvanta::gui::MainWindow;
using orvanta::gui::ParseStartOptions;
using orvanta::gui::StartOptions;

namespace {
// The usage, with the windows --open takes in this build.
std::string Usage() {
  std::string usage =
      "usage: orvanta-setup [--port PATH] [--data-dir DIR] [--lang ru|en] [--open WINDOW]\n"
      "  --port PATH     serial port for this run (/dev/ttyUSB0, a /dev/serial/by-id link, COMn)\n"
      "  --data-dir DIR  directory of profiles and settings for this run\n"
      "  --lang ru|en    interface language for this run (default: Russian for a\n"
      "                  Russian locale, English otherwise)\n"
      "  --open WINDOW   open a window of the service menu once the controller\n"
      "                  answers:";
  // The names wrapped under the option's text.
  constexpr size_t kIndent = 18, kWidth = 79;
  size_t column = kIndent + std::string_view("answers:").size();
  const QStringList names = orvanta::gui::StartWindowNames();
  for (qsizetype i = 0; i < names.size(); ++i) {
    const std::string name = names[i].toStdString() + (i + 1 < names.size() ? "," : "");
    if (column + 1 + name.size() > kWidth) {
      usage += "\n" + std::string(kIndent, ' ') + name;
      column = kIndent + name.size();
    } else {
      usage += " " + name;
      column += 1 + name.size();
    }
  }
  usage +=
      "\n"
      "  -h, --help      print this help and exit\n"
      "  --version       print the version and exit\n";
  return usage;
}

// Answers --help and --version, wherever they stand, before the application
// object exists: making it needs a display, and these need none. Empty when
// the program is to start.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "--version") orvanta::platform::UseParentConsoleForOutput();
    if (argument == "--help" || argument == "-h") {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::puts(orvanta::VersionText("orvanta-setup").c_str());
      return 0;
    }
  }
  return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerInformationOptions(argc, argv)) return *status;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvanta-Setup"));
  const QStringList arguments = QApplication::arguments();
  QString error;
  std::optional<StartOptions> options = ParseStartOptions(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "orvanta-setup: %s\n%s", qPrintable(error), Usage().c_str());
    return 2;
  }
  orvanta::gui::InstallTranslation(application, orvanta::gui::ChooseLanguage(options->language));

  if (options->dataDirectory.empty()) options->dataDirectory = orvanta::DataDirectory();
  if (!orvanta::CreateDataDirectory(options->dataDirectory)) {
    orvanta::gui::ShowMessage(nullptr, orvanta::MessageIcon::kError,
                              QCoreApplication::translate("main", "Не удалось открыть каталог данных программы: %1")
                                  .arg(orvanta::gui::PathText(options->dataDirectory)));
    return 1;
  }

  MainWindow window(*options);
  window.show();
  return QApplication::exec();
}
