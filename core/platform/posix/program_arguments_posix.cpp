// Arguments and environment on POSIX systems are the bytes the caller gave:
// UTF-8 here.
#include "platform/program_arguments.h"

#include <cstdlib>

namespace orvanta::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace orvanta::platform
