/*
 * Turns the numeric directories of /proc into process lists. The searches by name and by open file
 * both start from the full list and erase what does not match, so they keep its pid order. Nothing
 * is cached: each call walks /proc again and sees the processes of that moment.
 */
#include "doctor/process_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace orvanta {

namespace fs = std::filesystem;

}  // namespace orvanta

namespace orvanta::doctor {
namespace {

// The pid a /proc entry stands for; 0 for the other entries (self, sys, ...).
long PidOf(const fs::path& entry) {
  const std::string name = entry.filename().string();
  long pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // The whole name must be a positive number: "1234" gives 1234, while "12ab" stops at the "a" and
  // gives 0, as does a number too large for a long.
  return error == std::errc() && end == name.data() + name.size() && pid > 0 ? pid : 0;
}

// Leaves the name empty when comm cannot be read, for example because the process has ended since
// it was listed.
std::string ProcessName(const fs::path& processDir) {
  std::ifstream in(processDir / "comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Compares link texts, not files, so systemPath must be the resolved device path: an alias that
// links to it would not match.
bool HoldsFile(const fs::path& processDir, const std::string& systemPath) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator(processDir / "fd", ec)) {
    // A descriptor closed since the listing makes this fail; it is passed over and the search goes
    // on.
    const fs::path target = fs::read_symlink(fd.path(), ec);
    if (!ec && target.string() == systemPath) return true;
  }
  return false;
}

}  // namespace

std::vector<ProcessInfo> ListProcesses(const SystemView& view) {
  std::vector<ProcessInfo> processes;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(view.In("/proc"), ec)) {
    if (const long pid = PidOf(entry.path())) processes.push_back({pid, ProcessName(entry.path())});
  }
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return processes;
}

std::vector<ProcessInfo> ProcessesNamed(const SystemView& view, const std::string& name) {
  std::vector<ProcessInfo> named = ListProcesses(view);
  std::erase_if(named, [&](const ProcessInfo& process) { return process.name != name; });
  return named;
}

std::vector<ProcessInfo> ProcessesHolding(const SystemView& view, const std::string& systemPath) {
  std::vector<ProcessInfo> holders = ListProcesses(view);
  // Only the place where /proc is read moves with the view's root. The link targets are still
  // compared with the machine's own path.
  const fs::path proc = view.In("/proc");
  std::erase_if(holders, [&](const ProcessInfo& process) {
    return !HoldsFile(proc / std::to_string(process.pid), systemPath);
  });
  return holders;
}

}  // namespace orvanta::doctor
