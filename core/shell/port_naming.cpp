#include "shell/port_naming.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "link/serial/serial_device.h"
#include "platform/utf8_path.h"

namespace orvanta {
namespace {

constexpr std::string_view kDevPrefix = "/dev/";

std::string WithoutPrefix(const std::string& path, std::string_view prefix) {
  if (path.rfind(prefix, 0) == 0) return path.substr(prefix.size());
  return path;
}

std::string WithoutDevPrefix(const std::string& path) { return WithoutPrefix(path, kDevPrefix); }

// "/dev" -> "/dev/": what a path inside the folder starts with.
std::string FolderPrefix(const std::filesystem::path& folder) {
  std::string prefix = PathToUtf8(folder);
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return prefix + "/";
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string PortDisplayName(const std::string& portName, const std::filesystem::path& devices) {
  if (ComPortNumber(portName) > 0) return portName;
  const std::string prefix = FolderPrefix(devices);
  const std::filesystem::path port = PathFromUtf8(portName);
  std::error_code ec;
  if (std::filesystem::is_symlink(port, ec)) {
    const std::filesystem::path target = std::filesystem::canonical(port, ec);
    if (ec) return PathToUtf8(port.filename());
    const std::string device = PathToUtf8(target);
    // The device folder as the system resolves it (a temporary one may sit
    // behind a link itself).
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(devices, ec);
    const std::string resolvedPrefix = ec ? prefix : FolderPrefix(resolved);
    if (device.rfind(resolvedPrefix, 0) == 0) return WithoutPrefix(device, resolvedPrefix);
    return device.rfind(prefix, 0) == 0 ? WithoutPrefix(device, prefix) : PathToUtf8(target.filename());
  }
  return WithoutPrefix(portName, prefix);
}

std::string StablePortName(const std::string& path, const std::vector<SerialPortInfo>& ports) {
  const auto port = std::find_if(ports.begin(), ports.end(),
                                 [&](const SerialPortInfo& p) { return p.path == path || p.stablePath == path; });
  // A port that is not in the list, or has no stable path, keeps the name it came with.
  if (port == ports.end() || port->stablePath.empty()) return path;
  const auto sharing = std::count_if(ports.begin(), ports.end(),
                                     [&](const SerialPortInfo& p) { return p.stablePath == port->stablePath; });
  // If two listed ports have the same stable path, it cannot tell them apart, so the plain path is
  // used.
  return sharing == 1 ? port->stablePath : port->path;
}

std::string PortNameFromEntry(std::string_view typed) {
  const std::string_view entry = Trimmed(typed);
  if (entry.empty()) return {};
  std::string text(entry);
  // Rebuilt from the number, so every spelling that ComPortNumber accepts ends up as one form.
  if (const int number = ComPortNumber(text); number > 0) return "COM" + std::to_string(number);
  return SerialDevicePathOfName(text);
}

bool SamePort(const std::string& a, const std::string& b) {
  if (a == b) return true;
  // An empty name matches only another empty one and is not passed on to the device comparison.
  if (a.empty() || b.empty()) return false;
  return SameSerialDevice(a, b);
}

std::string PortEntryText(const SerialPortInfo& port) {
  const std::string name = WithoutDevPrefix(port.path);
  return port.description.empty() ? name : name + " - " + port.description;
}

}  // namespace orvanta
