// orvanta-cli: the scriptable front end. Exit status 0 on success, 1 when the
// controller did not answer or the operation failed, 2 for a usage error or a
// file that cannot be read or is malformed, 3 when authorization failed; a
// one-line message on stderr.
#include <CLI/CLI.hpp>
#include <iostream>

#include "command_error.h"
#include "command_failure.h"
#include "offline_commands.h"
#include "online_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Orvanta-Setup command line: profiles, calibration tables and the controller."};
  app.name("orvanta-cli");
  app.require_subcommand(1);
  orvanta::cli::AddShowConfigCommand(app);
  orvanta::cli::AddProfilesCommand(app);
  orvanta::cli::AddCalibrationCommand(app);
  orvanta::cli::AddOnlineCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& success) {
    return app.exit(success);  // --help
  } catch (const CLI::ParseError& error) {
    std::cerr << "orvanta-cli: " << error.what() << "\n";
    return orvanta::cli::kExitUsage;
  } catch (const orvanta::cli::CommandFailure& failure) {
    if (*failure.what()) std::cerr << "orvanta-cli: " << failure.what() << "\n";
    return failure.Status();
  }
  return 0;
}
