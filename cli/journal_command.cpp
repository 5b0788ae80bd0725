/*
 * Lists the units of a production journal, or exports its steps as CSV. Parsing fills a shared
 * JournalArgs, then the callback runs ShowJournal on it. A given --csv decides both what is read
 * and where it goes. Journal problems end in CommandError, a failed CSV write in CommandFailure.
 */
#include <filesystem>
#include <iostream>

#include "command_error.h"
#include "command_failure.h"
#include "file_to_write.h"
#include "fileio/atomic_file.h"
#include "platform/utf8_path.h"
#include "provision_commands.h"
#include "provisioning/journal.h"
#include "provisioning/journal_csv.h"

namespace orvanta::cli {
namespace {

using namespace orvanta::provisioning;

struct JournalArgs {
  std::string journal;
  std::string csv;
};

void ShowJournal(const JournalArgs& a) {
  const std::filesystem::path path = a.journal.empty() ? Journal::DefaultPath() : PathFromUtf8(a.journal);
  std::error_code ec;
  // The overload with an error code does not throw, so a path that cannot be examined also counts
  // as having no journal.
  if (!std::filesystem::is_regular_file(path, ec)) throw CommandError(PathToUtf8(path) + ": no journal there");
  std::vector<JournalLine> lines;
  std::vector<UnitRecord> units;
  try {
    // The journal object lives inside the try block, so it is gone before any output is written.
    const Journal journal(path);
    if (a.csv.empty()) units = journal.Units();
    else lines = journal.Lines();
  } catch (const JournalError& e) {
    throw CommandError(PathToUtf8(path) + ": " + e.what());
  }
  if (!a.csv.empty()) {
    const std::string csv = JournalCsv(lines);
    if (WriteFileAtomically(PathFromUtf8(a.csv), {reinterpret_cast<const uint8_t*>(csv.data()), csv.size()}) !=
        WriteOutcome::kWritten)
      throw CommandFailure(kExitFailed, "cannot write " + a.csv);
    return;
  }
  // One unit a line: ID, IMEI, first and last seen, result (tab-separated).
  for (const UnitRecord& unit : units)
    std::cout << (unit.controllerId ? std::to_string(*unit.controllerId) : "-") << "\t" << unit.imei.value_or("-")
              << "\t" << unit.firstSeen << "\t" << unit.lastSeen << "\t" << unit.result << "\n";
}

}  // namespace

void AddJournalCommand(CLI::App& app) {
  // Shared, because the options and the callback use it after this function has returned.
  auto a = std::make_shared<JournalArgs>();
  CLI::App* sub = app.add_subcommand(
      "journal",
      "List the units of the production journal (ID, IMEI, first and last seen, result; tab-separated), or "
      "export every step of every unit as CSV");
  sub->add_option("--journal", a->journal, "The journal (default: production.sqlite in the data directory)");
  sub->add_option("--csv", a->csv, "Write the steps to this CSV file instead")->check(FileToWrite());
  sub->callback([a] { ShowJournal(*a); });
}

}  // namespace orvanta::cli
