#pragma once
// The machine the port check looks at: a root under which /sys, /dev, /proc,
// /etc and /usr/lib are read, and who is asking (uid, groups, own process).
// The real machine is the root "/"; tests lay out a machine of their own in
// a temporary directory.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link/serial/port_access.h"

namespace orvanta::doctor {

struct SystemView {
  std::filesystem::path root = "/";
  unsigned uid = 0;            // effective user id
  std::vector<unsigned> gids;  // effective group and supplementary groups
  long selfPid = 0;            // this program's process: its own open port is no conflict
  // On the real machine: opens the device as the program would (the kernel's
  // answer covers ACLs and exclusive opens a look at the files cannot see).
  // Empty for a laid-out machine.
  std::function<PortAccessDiagnosis(const std::string& devicePath)> tryOpen;
  // The program's data directory (a machine path), checked for profiles
  // other users may read; empty: not checked.
  std::filesystem::path dataDirectory;

  // A path of the machine (such as "/dev/ttyUSB0") under this root.
  std::filesystem::path In(const std::filesystem::path& systemPath) const {
    return root / systemPath.relative_path();
  }
  // The machine's own path of a path under this root.
  std::filesystem::path SystemPath(const std::filesystem::path& viewPath) const {
    return std::filesystem::path("/") / viewPath.lexically_relative(root);
  }
};

}  // namespace orvanta::doctor
