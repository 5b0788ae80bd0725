#include "password_source.h"

#include "command_error.h"
#include "fileio/bounded_file.h"
#include "platform/native_file.h"
#include "platform/program_arguments.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {

std::string ReadPasswordFile(const std::string& path) {
  if (platform::OthersMayRead(PathFromUtf8(path)))
    throw CommandError(path + ": other users may read this password file; make it readable by its owner only "
                       "(chmod 600 " + path + ")");
  std::string content;
  const FileReadStatus status = ReadBoundedFile(PathFromUtf8(path), kMaxPasswordFileSize, &content);
  if (!status.ok()) throw CommandError(path + ": " + DescribeFileReadError(status));
  return content.substr(0, content.find_first_of("\r\n"));
}

std::optional<std::string> ResolvePassword(const std::optional<std::string>& option,
                                           const std::string& passwordFile) {
  if (option && !passwordFile.empty()) throw CommandError("give either --password or --password-file, not both");
  if (option) return option;
  if (!passwordFile.empty()) return ReadPasswordFile(passwordFile);
  // Through the platform: a Windows process's getenv gives the ANSI code
  // page, in which a Cyrillic password would not arrive as UTF-8.
  const std::optional<std::string> variable = platform::EnvironmentVariable(kPasswordVariable);
  if (variable && !variable->empty()) return variable;
  return std::nullopt;
}

}  // namespace orvanta::cli
