// Arbitrary bytes as a profile name, as a directory entry's name and as a
// profile file's content: no name may lead outside the data directory, every
// accepted name must survive the trip to a file name and back, and only a
// file of exactly 164 bytes is read as a profile.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "profiles/profile_file.h"
#include "profiles/profile_name.h"

using namespace orvanta;

namespace {

// On a memory file system where there is one: a file per input must be
// cheap. The file is removed after each input, so nothing stays behind.
std::filesystem::path ScratchFile() {
  const std::filesystem::path base =
      std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  return base / ("fuzz-profile-" + std::to_string(::getpid()) + ".ovp");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path dir = "/data/orvanta";

  if (const auto path = orvanta::ProfileFilePath(dir, bytes)) {
    if (path->parent_path() != dir) std::abort();
    if (orvanta::ProfileNameOfFile(path->filename().string()) != bytes) std::abort();
  } else if (orvanta::CheckProfileName(bytes) == orvanta::ProfileNameProblem::kNone) {
    std::abort();
  }
  if (const auto name = orvanta::ProfileNameOfFile(bytes))
    if (orvanta::CheckProfileName(*name) != orvanta::ProfileNameProblem::kNone) std::abort();

  static const std::filesystem::path file = ScratchFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  DeviceConfig record{};
  const bool read = orvanta::ReadProfileFile(file, &record);
  std::filesystem::remove(file);
  if (read != (size == sizeof record)) std::abort();
  return 0;
}
