/*
 * Turns the command line into a StartOptions value, or into nothing plus a reason.
 * ParseStartOptions lets Qt split the arguments, then checks in turn what Qt does not: stray
 * arguments, empty values, the language and the window name. The first problem found ends the
 * parsing. One table of window names serves the lookup, the public list of names and the error
 * text, so the three agree in each build.
 */
#include "app/start_options.h"

#include <QCommandLineParser>

#include "widgets/path_text.h"

namespace orvanta::gui {

namespace {

struct NamedWindow {
  const char* name;
  StartWindow window;
};

// The order here is the order of StartWindowNames and of the error text. A window left out of the
// build has no row, so its name is refused like an unknown one.
constexpr NamedWindow kStartWindows[] = {
    {"diagnostics", StartWindow::kDiagnostics},
    {"reports", StartWindow::kReports},
    {"firmware", StartWindow::kFirmware},
    {"calibration", StartWindow::kCalibration},
#ifdef ORVANTA_PROVISIONING
    {"provisioning", StartWindow::kProvisioning},
#endif
#ifdef ORVANTA_COMMISSIONING
    {"commissioning", StartWindow::kCommissioning},
#endif
};

}  // namespace

QStringList StartWindowNames() {
  QStringList names;
  for (const NamedWindow& w : kStartWindows) names << QLatin1String(w.name);
  return names;
}

// `error` may be null and is written just on failure. Options that were not given keep an empty
// value, which leaves the choice to the caller.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error) {
  QCommandLineParser parser;
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Serial port for this run (device path or COMn)."),
                                QStringLiteral("PATH"));
  const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                   QStringLiteral("Directory of profiles and settings for this run."),
                                   QStringLiteral("DIR"));
  const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Interface language for this run: ru or en."),
                                QStringLiteral("ru|en"));
  const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Window to open once the controller answers."),
                                QStringLiteral("WINDOW"));
  parser.addOption(port);
  parser.addOption(dataDir);
  parser.addOption(lang);
  parser.addOption(open);
  // parse() reports an unknown option or a missing value, such as a final `--port`, through
  // errorText() and does not end the process itself.
  if (!parser.parse(arguments)) {
    if (error) *error = parser.errorText();
    return std::nullopt;
  }
  // The program name is not counted as positional, but a bare COM3 without `--port` is, and gives
  // "unexpected argument: COM3".
  if (!parser.positionalArguments().isEmpty()) {
    if (error) *error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
    return std::nullopt;
  }
  StartOptions options;
  options.port = parser.value(port).toStdString();
  // As UTF-16: a narrow path would be read in the ANSI code page on Windows.
  options.dataDirectory = FsPath(parser.value(dataDir));
  // value() is empty both for an absent option and for `--port=`, which Qt accepts; isSet() tells
  // the two apart.
  if (parser.isSet(port) && options.port.empty()) {
    if (error) *error = QStringLiteral("--port needs a port");
    return std::nullopt;
  }
  if (parser.isSet(dataDir) && options.dataDirectory.empty()) {
    if (error) *error = QStringLiteral("--data-dir needs a directory");
    return std::nullopt;
  }
  if (parser.isSet(lang)) {
    options.language = orvanta::text::ParseLanguage(parser.value(lang).toStdString());
    if (!options.language) {
      if (error) *error = QStringLiteral("--lang takes ru or en, not \"%1\"").arg(parser.value(lang));
      return std::nullopt;
    }
  }
  if (parser.isSet(open)) {
    const QString name = parser.value(open);
    // The match is exact and case-sensitive: "reports" sets kReports, while "Reports" leaves
    // openWindow empty and ends in the error below.
    for (const NamedWindow& w : kStartWindows)
      if (name == QLatin1String(w.name)) options.openWindow = w.window;
    if (!options.openWindow) {
      // The two-argument arg() fills both places in one pass, so a "%1" typed by the user is shown
      // as typed.
      if (error)
        *error = QStringLiteral("--open takes one of %1, not \"%2\"").arg(StartWindowNames().join(QStringLiteral(", ")), name);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace orvanta::gui
