// Arguments on POSIX systems are the bytes the caller gave: UTF-8 here.
#include "platform/program_arguments.h"

namespace orvanta::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace orvanta::platform
