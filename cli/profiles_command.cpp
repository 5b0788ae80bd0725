/*
 * Registers the subcommand that prints the names in a profile directory, one per line on stdout.
 * Skipped files and their reasons go to stderr, so a pipe receives names alone.
 */
#include <iostream>
#include <system_error>

#include "command_error.h"
#include "offline_commands.h"
#include "paths/data_directory.h"
#include "profiles/profile_list.h"
#include "profiles/profile_name.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {

void AddProfilesCommand(CLI::App& app) {
  auto directory = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("profiles", "List the profiles the program would offer.");
  command->add_option("--dir", *directory, "Directory of the profiles (default: the data directory)");
  command->callback([directory] {
    const std::filesystem::path dir = directory->empty() ? DataDirectory() : PathFromUtf8(*directory);
    std::error_code error;
    // Opened only to learn whether the directory can be read: the error_code overload reports a
    // missing or unreadable path here instead of throwing, and the message can then name the
    // directory before ProfileList is built.
    std::filesystem::directory_iterator probe(dir, error);
    if (error) throw CommandError(PathToUtf8(dir) + ": " + error.message());
    const ProfileList list(dir);
    for (int i = 0; i < list.Count(); ++i) std::cout << ProfileNameToUtf8(list.NameAt(i)) << "\n";
    // The files left out, on the error stream: the list itself stays as scripts read it.
    for (const SkippedProfileFile& file : list.Skipped())
      std::cerr << "orvanta-cli: " << PathToUtf8(dir / PathFromUtf8(file.fileName)) << ": " << file.reason << "\n";
  });
}

}  // namespace orvanta::cli
