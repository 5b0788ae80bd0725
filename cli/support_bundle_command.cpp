/*
 * Registers the subcommand that gathers facts about the program and, if possible, the controller,
 * and writes them as one ZIP file. Its callback fills a single SupportData step by step and hands
 * it to the archive writer. A port that is missing or does not open costs only the controller's
 * part: the reason becomes a note, shown on stderr once the file is written. A CommandError while
 * opening, or a failed write, ends the command instead.
 */
#include "support_bundle_command.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "command_error.h"
#include "command_failure.h"
#include "file_to_write.h"
#include "fileio/write_failure.h"
#include "platform/utf8_path.h"
#include "support/support_bundle.h"
#include "support/support_gathering.h"
#include "terminal.h"
#include "text/user_language.h"
#include "version/version.h"

namespace orvanta::cli {
namespace {

using orvanta::text::UserFormat;
using orvanta::text::UserText;

// The controller's part, when a port is named and opens; the reason
// otherwise goes to the notes (a bad password file stays a usage error).
std::optional<ControllerFacts> AskTheController(const LinkOptions& link, std::vector<ExchangeEntry>* exchanges,
                                                std::vector<std::string>* notes) {
  if (link.port.empty()) {
    notes->push_back(UserText(OV_TEXT("Данных контроллера нет: порт не указан (--port).")));
    return std::nullopt;
  }
  // Declared outside the try so that the session outlives it. Only the opening is covered: a
  // CommandFailure from the gathering below is not turned into a note.
  std::optional<Session> session;
  try {
    session.emplace(link);
  } catch (const CommandError&) {
    // This handler stands first, so a CommandError leaves the function even if it would also match
    // the handler below.
    throw;
  } catch (const CommandFailure& failure) {
    std::string reason = failure.what();
    // Notes are printed one per line, so a reason of several lines is joined into one.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    notes->push_back(UserFormat(OV_TEXT("Данных контроллера нет: порт %s не открывается: %s"), link.port.c_str(),
                                reason.c_str()));
    return std::nullopt;
  }
  ProgressBar bar(UserText(OV_TEXT("Отчеты")));
  ControllerGathering how;
  how.progress = [&](int received, int total) { bar.Update(received, total); };
  // The log is read after the gathering, while the session still exists, so that the gathering's
  // own exchanges can be in it. The early returns above leave *exchanges untouched.
  std::optional<ControllerFacts> facts = GatherControllerFacts(session->Controller(), how, notes);
  *exchanges = session->Controller().Log().Entries();
  return facts;
}

}  // namespace

void AddSupportBundleCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  // The callback runs after this function has returned, so the path lives in shared storage that
  // the option fills and the lambda keeps alive.
  auto out = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand(
      "support-bundle",
      "Write a ZIP file for support: the program's version and system, the port check, the exchange log and, "
      "when the controller answers, its identity, status and statistics, configuration (SIM PIN and internet "
      "password only as set or not set) and last " + std::to_string(kSupportBundleReports) +
          " reports as CSV and GPX. Without --port, or when the controller does not answer, the bundle holds "
          "what the program knows and says so; README.txt inside lists the files. Nothing in it is secret");
  sub->add_option("OUT", *out, "ZIP file to write (readable by its owner alone)")->required()->check(FileToWrite());
  sub->callback([link, out] {
    // The port check first: the bundle's own session must not be found holding the port.
    SupportData data = GatherProgramFacts(VersionText("orvanta-cli"), link->port);
    data.controller = AskTheController(*link, &data.exchanges, &data.notes);
    std::error_code error;
    std::string detail;
    // Any outcome but kWritten fails the command. A detail from the writer takes precedence;
    // without one the message is made from the error code.
    if (SupportBundle(data).Write(PathFromUtf8(*out), &error, &detail) != WriteOutcome::kWritten)
      throw CommandFailure(kExitFailed, "cannot write " + *out + ": " +
                                            (detail.empty() ? DescribeFileWriteError(PathFromUtf8(*out), error) : detail));
    std::cerr << UserFormat(OV_TEXT("Пакет для поддержки записан: %s"), out->c_str()) << "\n";
    for (const std::string& note : data.notes) std::cerr << note << "\n";
  });
}

}  // namespace orvanta::cli
