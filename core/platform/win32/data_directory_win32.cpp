// The data directory of a Windows process: %ORVANTA_HOME%, the program's own
// folder when it is a portable copy (marked by kPortableMarkerName) that the
// user may write, else the user's application-data folder. An installed
// program has no marker and so never writes beside itself, even where it
// could (an administrator's Program Files, or any folder under Wine).
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <system_error>

#include "paths/data_directory.h"
#include "platform/win32/wide_text.h"

namespace orvanta {
namespace {

std::optional<std::string> Environment(const wchar_t* name) {
  wchar_t buffer[32768];
  const DWORD n = GetEnvironmentVariableW(name, buffer, DWORD(std::size(buffer)));
  if (n == 0 || n >= std::size(buffer)) return std::nullopt;
  return platform::Utf8FromWide(std::wstring_view(buffer, n));
}

std::optional<std::string> RoamingAppData() {
  PWSTR folder = nullptr;
  std::optional<std::string> result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) result = platform::Utf8FromWide(folder);
  CoTaskMemFree(folder);
  return result;
}

// Access rights decide, not attributes: the way to know is to create a file.
bool Writable(const std::filesystem::path& dir) {
  const std::filesystem::path probe = dir / (L".orvanta-probe-" + std::to_wstring(GetCurrentProcessId()));
  const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::filesystem::path(buffer).parent_path();
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::filesystem::path DataDirectory() {
  DataDirectoryInputs inputs;
  inputs.orvantaHome = Environment(L"ORVANTA_HOME");
  inputs.xdgDataHome = RoamingAppData();  // ...\AppData\Roaming, + "orvanta-setup"
  inputs.programDirectory = ProgramDirectory();
  inputs.rule = PortableRule::kWhenMarked;
  if (!inputs.programDirectory.empty()) {
    std::error_code error;
    inputs.portableMarker = std::filesystem::is_regular_file(inputs.programDirectory / kPortableMarkerName, error);
    // The probe file is made only where it may decide something.
    inputs.programDirectoryWritable = inputs.portableMarker && Writable(inputs.programDirectory);
  }
  const std::filesystem::path chosen = ChooseDataDirectory(inputs);
  if (!chosen.empty() && !inputs.orvantaHome && !KeepsDataBesideProgram(inputs)) {
    CreateDataDirectory(chosen);  // a failure shows when the first file is written
  }
  return chosen;
}

}  // namespace orvanta
