#pragma once
// Which "provider.ini" the GPRS page reads. The user's own list lives in the
// data directory; an installed program also ships a default list in
// <prefix>/share/orvanta-setup/, beside its <prefix>/bin. The shipped list is
// only ever read: the program writes no provider list at all, and a user who
// wants another list puts one in the data directory.
#include <filesystem>

namespace orvanta {

// Where an installed program's shipped list lies, from the directory holding
// the program file: ../share/orvanta-setup/provider.ini. Empty for an empty
// program directory.
std::filesystem::path ShippedProviderFile(const std::filesystem::path& programDirectory);

// The user's file when one is present in the data directory (whatever it
// holds: the user's choice wins even when it cannot be read); else the
// shipped list when it is a regular file; else the user's path, whose
// reading gives the built-in entry.
std::filesystem::path ProviderFileToRead(const std::filesystem::path& dataDirectory,
                                         const std::filesystem::path& programDirectory);

// The same for the running program.
std::filesystem::path ProviderFileToRead(const std::filesystem::path& dataDirectory);

}  // namespace orvanta
