#pragma once
// A command that cannot do its work throws this; main prints the one-line
// message on stderr and exits with status 2.
#include <stdexcept>
#include <string>

namespace orvanta::cli {

inline constexpr int kExitUsage = 2;

class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvanta::cli
