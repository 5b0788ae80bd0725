// The data directory of a Linux process: the environment, /proc for the
// program file, and access(2) for whether its directory is writable.
#include "paths/data_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace orvanta {
namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// An installed program lives in a system directory; root could write there,
// but the program must not scatter its files beside the system's.
bool IsSystemDirectory(const std::filesystem::path& dir) {
  for (const char* prefix : {"/usr", "/bin", "/sbin", "/lib", "/opt", "/snap"}) {
    const std::filesystem::path p(prefix);
    auto mismatch = std::mismatch(p.begin(), p.end(), dir.begin(), dir.end());
    if (mismatch.first == p.end()) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

std::filesystem::path DataDirectory() {
  DataDirectoryInputs inputs;
  inputs.orvantaHome = Environment("ORVANTA_HOME");
  inputs.xdgDataHome = Environment("XDG_DATA_HOME");
  inputs.home = Environment("HOME");
  inputs.programDirectory = ProgramDirectory();
  inputs.programDirectoryWritable = !inputs.programDirectory.empty() &&
                                    !IsSystemDirectory(inputs.programDirectory) &&
                                    ::access(inputs.programDirectory.c_str(), W_OK) == 0;
  const std::filesystem::path chosen = ChooseDataDirectory(inputs);
  if (!chosen.empty() && !inputs.orvantaHome && !KeepsDataBesideProgram(inputs)) {
    CreateDataDirectory(chosen);  // a failure shows when the first file is written
  }
  return chosen;
}

}  // namespace orvanta
