#pragma once
// A command that cannot do its work because of its input (a usage error, an
// unreadable or malformed file) throws this; main prints the one-line
// message on stderr and exits with status 2.
#include <string>

#include "command_failure.h"

namespace orvanta::cli {

inline constexpr int kExitUsage = 2;

class CommandError : public CommandFailure {
 public:
  explicit CommandError(const std::string& message) : CommandFailure(kExitUsage, message) {}
};

}  // namespace orvanta::cli
