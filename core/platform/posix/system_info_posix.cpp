// The system of a Linux process: the distribution's name from os-release,
// the kernel and the machine from uname(2).
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "platform/system_info.h"

namespace orvanta::platform {
namespace {

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" without its quotes.
std::string DistributionName() {
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
      std::string value = line.substr(12);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return {};
}

}  // namespace

std::string SystemDescription() {
  std::string kernel;
  struct utsname names {};
  if (::uname(&names) == 0)
    kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
  const std::string distribution = DistributionName();
  if (distribution.empty()) return kernel;
  return kernel.empty() ? distribution : distribution + "; " + kernel;
}

}  // namespace orvanta::platform
