#pragma once
// An online command that cannot complete throws this with its exit status:
// 1 the controller did not answer or the operation failed, 2 usage error or
// unreadable input file, 3 authorization failed, 4 two configurations differ
// (diff-config --exit-code, write-config --verify).
#include <stdexcept>
#include <string>

namespace orvanta::cli {

inline constexpr int kExitFailed = 1;
inline constexpr int kExitAuthorization = 3;
inline constexpr int kExitDifferent = 4;

class CommandFailure : public std::runtime_error {
 public:
  CommandFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

}  // namespace orvanta::cli
