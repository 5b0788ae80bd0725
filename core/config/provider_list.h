#pragma once
// The provider list "provider.ini" that the GPRS page offers as ready-made
// servers. A CR ends a line (LF is dropped, text after the last CR is not
// read); an entry is a header line "[PROVIDER=name]" followed by an "IP="
// and a "PORT=" line (any two of those complete it):
//
//   [PROVIDER=Name]
//   IP=10.0.0.1
//   PORT=5000
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

inline constexpr const char* kProviderFileName = "provider.ini";

struct ProviderInfo {
  std::string name;  // UTF-8 (the file holds Windows-1251)
  std::string ip;    // as written in the file
  int port = 0;
  friend bool operator==(const ProviderInfo&, const ProviderInfo&) = default;
};

// What a new entry holds before the file fills it, and the only entry when
// the file gives none.
ProviderInfo BuiltInProvider();

// The complete entries of a file's content, in file order (possibly none).
std::vector<ProviderInfo> ParseProviders(std::string_view content);

// Reads the file; the built-in entry alone when it cannot be read or gives
// no entry.
std::vector<ProviderInfo> LoadProviderFile(const std::filesystem::path& path);

}  // namespace orvanta
