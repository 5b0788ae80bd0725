#include "shell/port_settle.h"

#include <algorithm>
#include <filesystem>

namespace orvanta {
namespace {

// The names a port can be known by: as given and, when it is a link that
// resolves now, the device it points to.
std::vector<std::string> NamesOf(const std::string& portName) {
  std::vector<std::string> names{portName};
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(portName, ec);
  if (!ec && target.string() != portName) names.push_back(target.string());
  return names;
}

}  // namespace

void PortSettle::Appeared(const std::vector<std::string>& names, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Old entries are of no use once their settling time is over.
  std::erase_if(appeared_, [&](const Appearance& a) { return now - a.at >= kSettleTime; });
  for (const std::string& name : names) {
    std::erase_if(appeared_, [&](const Appearance& a) { return a.name == name; });
    appeared_.push_back({name, now});
  }
}

void PortSettle::Removed(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& name : names)
    std::erase_if(appeared_, [&](const Appearance& a) { return a.name == name; });
}

std::chrono::milliseconds PortSettle::Remaining(const std::string& portName, Clock::time_point now) const {
  const std::vector<std::string> names = NamesOf(portName);
  std::lock_guard<std::mutex> lock(mutex_);
  std::chrono::milliseconds longest{0};
  for (const Appearance& a : appeared_) {
    if (std::find(names.begin(), names.end(), a.name) == names.end()) continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kSettleTime - (now - a.at));
    longest = std::max(longest, left);
  }
  return longest;
}

}  // namespace orvanta
