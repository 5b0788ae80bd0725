/*
 * Chooses the provider list path by looking at the file system without opening any file. The
 * user's path is tried first, then the shipped one, and the user's path is also the last resort.
 */
#include "config/provider_file_location.h"

#include <system_error>

#include "config/provider_list.h"
#include "paths/data_directory.h"

namespace orvanta {

std::filesystem::path ShippedProviderFile(const std::filesystem::path& programDirectory) {
  // Without this check the result would be a relative path, resolved against the current
  // directory.
  if (programDirectory.empty()) return {};
  // The ".." is folded in the text alone, without following links: /usr/bin gives
  // /usr/share/orvanta-setup/provider.ini.
  return (programDirectory / ".." / "share" / "orvanta-setup" / kProviderFileName).lexically_normal();
}

std::filesystem::path ProviderFileToRead(const std::filesystem::path& dataDirectory,
                                         const std::filesystem::path& programDirectory) {
  const std::filesystem::path user = dataDirectory / kProviderFileName;
  // With an error code the queries report failure instead of throwing, and a failed query simply
  // moves on to the next choice.
  std::error_code error;
  // A directory by that name is no list: the shipped one is still offered.
  const std::filesystem::file_status userStatus = std::filesystem::status(user, error);
  if (std::filesystem::exists(userStatus) && !std::filesystem::is_directory(userStatus)) return user;
  const std::filesystem::path shipped = ShippedProviderFile(programDirectory);
  if (!shipped.empty() && std::filesystem::is_regular_file(shipped, error)) return shipped;
  return user;
}

std::filesystem::path ProviderFileToRead(const std::filesystem::path& dataDirectory) {
  return ProviderFileToRead(dataDirectory, ProgramDirectory());
}

}  // namespace orvanta
