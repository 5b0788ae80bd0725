// orvanta-cli: the scriptable front end. Exit status 0 on success, 1 when the
// controller did not answer or the operation failed, 2 for a usage error or a
// file that cannot be read or is malformed, 3 when authorization failed; a
// one-line message on stderr. Messages are Russian when the user's locale is
// Russian and English otherwise; `--lang ru|en` chooses for one run.
#include <CLI/CLI.hpp>
#include <iostream>

#include "command_error.h"
#include "command_failure.h"
#include "doctor_command.h"
#include "offline_commands.h"
#include "online_commands.h"
#include "platform/console.h"
#include "platform/program_arguments.h"
#include "platform/user_locale.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support_bundle_command.h"
#endif
#ifdef ORVANTA_PROVISIONING
#include "provision_commands.h"
#endif
#ifdef ORVANTA_COMMISSIONING
#include "commission_command.h"
#endif
#include "text/user_language.h"
#include "trace_option.h"
#include "version/version.h"

namespace {

// Lets the options a subcommand does not know fall through to its parent.
void FallThrough(CLI::App& app) {
  for (CLI::App* sub : app.get_subcommands({})) {
    sub->fallthrough();
    FallThrough(*sub);
  }
}

// `--lang ru|en`, before or after the subcommand (added once every
// subcommand is, so that each lets it fall through to here). It takes effect
// as it is parsed, so that every command's messages are in that language.
void AddLanguageOption(CLI::App& app) {
  orvanta::text::SetUserLanguage(orvanta::platform::UserLocaleLanguage());
  FallThrough(app);
  app.add_option_function<std::string>(
         "--lang",
         [](const std::string& name) {
           const auto language = orvanta::text::ParseLanguage(name);
           if (!language) throw CLI::ValidationError("--lang", "expected ru or en: " + name);
           orvanta::text::SetUserLanguage(*language);
         },
         "Language of the messages: ru or en (default: Russian for a Russian locale, else English)")
      ->trigger_on_parse();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Orvanta-Setup command line: profiles, calibration tables and the controller."};
  app.name("orvanta-cli");
  app.require_subcommand(1);
  // CLI11 answers it before it asks for the subcommand.
  app.set_version_flag("--version", orvanta::VersionText("orvanta-cli"), "Print the version and exit");
  orvanta::cli::AddShowConfigCommand(app);
  orvanta::cli::AddProfilesCommand(app);
  orvanta::cli::AddCalibrationCommand(app);
  [[maybe_unused]] const auto link = orvanta::cli::AddOnlineCommands(app);
#ifdef ORVANTA_PROVISIONING
  orvanta::cli::AddProvisionCommand(app);
  orvanta::cli::AddJournalCommand(app);
#endif
#ifdef ORVANTA_COMMISSIONING
  orvanta::cli::AddCommissionCommand(app, link);
#endif
  orvanta::cli::AddDoctorCommand(app);
#ifdef ORVANTA_SUPPORT_BUNDLE
  orvanta::cli::AddSupportBundleCommand(app, link);
#endif
  orvanta::platform::UseUtf8Console();
  // UTF-8 arguments on every platform (passwords and file names may be Cyrillic).
  std::vector<std::string> arguments = orvanta::platform::ProgramArguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  AddLanguageOption(app);
  orvanta::cli::AddTraceOption(app);
  try {
    app.parse(int(pointers.size()), pointers.data());
  } catch (const CLI::Success& success) {
    return app.exit(success);  // --help, --version
  } catch (const CLI::ParseError& error) {
    std::cerr << "orvanta-cli: " << error.what() << "\n";
    return orvanta::cli::kExitUsage;
  } catch (const orvanta::cli::CommandFailure& failure) {
    if (*failure.what()) std::cerr << "orvanta-cli: " << failure.what() << "\n";
    return failure.Status();
  }
  return 0;
}
