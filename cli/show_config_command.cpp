/*
 * Prints a profile file's fields, either as indented JSON or as plain lines. Both forms come from
 * the same JSON object, so they show the same fields and hide the same secrets.
 */
#include <iostream>

#include "command_error.h"
#include "config_json.h"
#include "offline_commands.h"
#include "profiles/profile_file.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {

void AddShowConfigCommand(CLI::App& app) {
  struct Options {
    std::string file;
    bool json = false;
    bool showSecrets = false;
  };
  // The parser fills this after the function has returned, so the callback shares its ownership.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "show-config",
      "Show every field of a profile file (.ovp), the bits no page owns as raw values (*.reserved, unused159)");
  command->add_option("file", options->file, "Profile file")->required();
  command->add_flag("--json", options->json, "Print JSON");
  command->add_flag("--show-secrets", options->showSecrets, "Show the SIM PIN and the internet password");
  command->callback([options] {
    DeviceConfig record;
    std::string reason;
    // A failed read stops here, before record is used, and gives its reason after the file name.
    if (!ReadProfileFile(PathFromUtf8(options->file), &record, &reason)) throw CommandError(options->file + ": " + reason);
    const auto json = ConfigToJson(record, options->showSecrets);
    std::cout << (options->json ? json.dump(2) + "\n" : JsonToLines(json));
  });
}

}  // namespace orvanta::cli
