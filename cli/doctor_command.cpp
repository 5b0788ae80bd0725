// orvanta-cli doctor: checks this machine's serial ports for what keeps the
// program from its controller, one line per finding with what to do.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "command_failure.h"
#include "doctor/findings_report.h"
#include "doctor/port_checks.h"
#include "doctor_command.h"

namespace orvanta::cli {

void AddDoctorCommand(CLI::App& app) {
  struct Options {
    std::string port;
    bool json = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "doctor", "Check the serial ports: permission, ModemManager, brltty and programs holding the port");
  sub->add_option("--port", options->port, "The port to check for other programs holding it (default: every port)");
  sub->add_flag("--json", options->json, "Print the findings as JSON");
  sub->footer("Exit status: 0 when every check is fine, 1 when a problem was found.");
  sub->callback([&app, options] {
    std::string port = options->port;
    // "orvanta-cli --port PATH doctor" names the port as the online commands do.
    if (const CLI::Option* global = app.get_option_no_throw("--port"); port.empty() && global && global->count())
      port = global->as<std::string>();
    const std::vector<doctor::Finding> findings = doctor::RunPortChecks(port);
    std::cout << (options->json ? doctor::FindingsJson(findings) : doctor::FindingsText(findings)) << std::flush;
    if (!doctor::AllOk(findings)) throw CommandFailure(kExitFailed, "");
  });
}

}  // namespace orvanta::cli
