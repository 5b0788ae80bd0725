/*
 * Picks the controller password by fixed precedence: option text, then password file, then
 * environment variable. A file that its group or others may read is refused before its content is
 * read.
 */
#include "password_source.h"

#include <sys/stat.h>

#include <cstdlib>

#include "command_error.h"
#include "fileio/bounded_file.h"

namespace orvanta::cli {

std::string ReadPasswordFile(const std::string& path) {
  struct stat info {};
  // A path that stat cannot reach, or that is no regular file, passes this check; ReadBoundedFile
  // then reports on it.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRGRP | S_IROTH)))
    throw CommandError(path + ": other users may read this password file; make it readable by its owner only "
                       "(chmod 600 " + path + ")");
  std::string content;
  const FileReadStatus status = ReadBoundedFile(path, kMaxPasswordFileSize, &content);
  if (!status.ok()) throw CommandError(path + ": " + DescribeFileReadError(status));
  // With no line break, find_first_of gives npos and the whole text is kept. "abc\r\nx" gives
  // "abc", and an empty file gives an empty password, not an absent one.
  return content.substr(0, content.find_first_of("\r\n"));
}

std::optional<std::string> ResolvePassword(const std::optional<std::string>& option,
                                           const std::string& passwordFile) {
  if (option && !passwordFile.empty()) throw CommandError("give either --password or --password-file, not both");
  if (option) return option;
  if (!passwordFile.empty()) return ReadPasswordFile(passwordFile);
  const char* variable = std::getenv(kPasswordVariable);
  if (variable && *variable) return std::string(variable);
  return std::nullopt;
}

}  // namespace orvanta::cli
