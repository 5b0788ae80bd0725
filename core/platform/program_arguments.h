#pragma once
// The program's command-line arguments as UTF-8, whatever the system's
// narrow code page (on Windows the wide command line is converted).
#include <string>
#include <vector>

namespace orvanta::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace orvanta::platform
