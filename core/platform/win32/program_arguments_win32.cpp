// The wide command line, converted to UTF-8: the narrow argv of a Windows
// program holds the ANSI code page, which cannot carry every character.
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

}  // namespace orvanta::platform
