// The wide command line and environment, converted to UTF-8: the narrow argv
// and getenv of a Windows program hold the ANSI code page, which cannot carry
// every character.
#include <windows.h>
#include <shellapi.h>

#include "platform/program_arguments.h"
#include "platform/win32/wide_text.h"

namespace orvanta::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const std::wstring wideName = WideFromUtf8(name);
  std::wstring value(256, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // set to the empty text
    }
    if (n < value.size()) return Utf8FromWide(std::wstring_view(value.data(), n));
    value.resize(n);  // n counts the terminating zero when the buffer was short
  }
}

}  // namespace orvanta::platform
