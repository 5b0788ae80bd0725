#pragma once
// Where the controller's access password comes from. `--password TEXT` puts
// it in the process list, which every user of the machine can read, and in
// the shell's history; a file only its owner may read and the environment
// (readable only by the same user) keep it out of both.
#include <cstdint>
#include <optional>
#include <string>

namespace orvanta::cli {

inline constexpr const char* kPasswordVariable = "ORVANTA_PASSWORD";
// A password file holds one line; anything longer is no password file.
inline constexpr uint64_t kMaxPasswordFileSize = 1024;

// The password as UTF-8: `--password`, else the first line of
// `--password-file`, else ORVANTA_PASSWORD when it is set and not empty;
// nothing when none is given (the terminal is asked when the controller
// wants one). Throws a usage error for both options at once, and for a
// password file that cannot be read, is no regular file, is larger than
// kMaxPasswordFileSize or may be read by other users.
std::optional<std::string> ResolvePassword(const std::optional<std::string>& option,
                                           const std::string& passwordFile);

// The first line of a password file; throws a usage error as above.
std::string ReadPasswordFile(const std::string& path);

}  // namespace orvanta::cli
