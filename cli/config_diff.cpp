/*
 * Registers `diff-config`, which loads two configurations, has CompareConfigs list the differing
 * fields and prints them as lines or JSON. The first side is a profile file or the controller, the
 * second is a profile file in both cases. A difference becomes an exit status only on request, by
 * an exception thrown after the output is written.
 */
#include "config_diff.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "command_error.h"
#include "command_failure.h"
#include "controller/operations.h"
#include "profiles/profile_file.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {
namespace {

DeviceConfig Profile(const std::string& path) {
  DeviceConfig config{};
  std::string reason;
  // The reason from the reader is prefixed with the path, since two files may be in play, and
  // leaves as a usage error with status 2.
  if (!ReadProfileFile(PathFromUtf8(path), &config, &reason)) throw CommandError(path + ": " + reason);
  return config;
}

struct DiffOptions {
  std::vector<std::string> files;
  bool json = false;
  bool exitCode = false;
  bool showSecrets = false;
};

// With --json, equal configurations still give the full object, with an empty "differences" list.
void Print(const DiffOptions& o, const std::string& firstName, const std::string& secondName,
           const std::vector<ConfigDifference>& differences) {
  if (o.json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& d : differences) list.push_back({{"field", d.name}, {"first", d.first}, {"second", d.second}});
    const nlohmann::ordered_json out = {{"first", firstName}, {"second", secondName}, {"differences", list}};
    std::cout << out.dump(2) << "\n";
  } else if (differences.empty()) {
    std::cout << "No differences.\n";
  } else {
    std::cout << DifferenceLines(differences);
  }
}

}  // namespace

void AddDiffConfigCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link) {
  auto o = std::make_shared<DiffOptions>();
  CLI::App* sub = app.add_subcommand(
      "diff-config",
      "List every field that differs between two profile files (A.ovp B.ovp), or between the controller's "
      "configuration and a profile (--port PATH diff-config B.ovp): what writing B would change. Values are "
      "shown as the pages show them; exit status 0 whether or not they differ, unless --exit-code");
  // One or two names are enforced at parsing, so the callback may use files[0] and back()
  // unchecked.
  sub->add_option("FILES", o->files, "A.ovp B.ovp, or B.ovp with --port")->required()->expected(1, 2);
  sub->add_flag("--json", o->json, "Print JSON");
  sub->add_flag("--exit-code", o->exitCode, "Exit with status 4 when they differ");
  sub->add_flag("--show-secrets", o->showSecrets, "Show the SIM PIN and the internet password");
  sub->callback([o, link] {
    DeviceConfig first{}, second{};
    std::string firstName;
    if (o->files.size() == 2) {
      first = Profile(o->files[0]);
      second = Profile(o->files[1]);
      firstName = o->files[0];
    } else {
      // The profile is read before the session is constructed, so an unreadable file fails without
      // involving the controller.
      second = Profile(o->files[0]);
      Session s(*link);
      s.Check(s.Repeatable([&] { return ReadConfiguration(s.Port(), &first); }));
      firstName = "controller";
    }
    const auto differences = CompareConfigs(first, second, o->showSecrets);
    Print(*o, firstName, o->files.back(), differences);
    // Status 4 carries an empty message because the differences are already on stdout.
    if (o->exitCode && !differences.empty()) throw CommandFailure(kExitDifferent, "");
  });
}

}  // namespace orvanta::cli
