#pragma once
// The program's command-line arguments and environment variables as UTF-8,
// whatever the system's narrow code page (on Windows the wide command line
// and the wide environment are converted).
#include <optional>
#include <string>
#include <vector>

namespace orvanta::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv);

// The variable's value; empty when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace orvanta::platform
