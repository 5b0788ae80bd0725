/*
 * Reads udev rules files as plain text, line by line, looking for one that makes ModemManager
 * ignore a given device, and writes such a line for the user to add. Each line is judged alone:
 * conditions set by other lines are not followed. Ids are compared in lower case on both sides.
 */
#include "doctor/udev_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>

namespace orvanta {

namespace fs = std::filesystem;

}  // namespace orvanta

namespace orvanta::doctor {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The value a rule line compares an id attribute with ("ATTRS{idVendor}=="0403""
// or "ENV{ID_VENDOR_ID}=="0403""); none when the line does not test it.
std::optional<std::string> TestedValue(const std::string& line, const char* attribute, const char* property) {
  // The braces are escaped because they are regex syntax; the one capture group takes what stands
  // between the quotes, which may be empty.
  const std::regex pattern(std::string("(?:ATTRS?\\{") + attribute + "\\}|ENV\\{" + property +
                           "\\})\\s*==\\s*\"([^\"]*)\"");
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) return std::nullopt;
  return Lower(match[1].str());
}

// Expects vendorId and productId in lower case already, as the values taken from the line are
// lowered before they are compared.
bool RuleIgnores(const std::string& line, bool idlessCounts, const std::string& vendorId,
                 const std::string& productId) {
  // Matches the assignment only: after one "=" just spaces and the quote may follow, so a line
  // testing the property with "==" does not count.
  static const std::regex ignore("ENV\\{ID_MM_DEVICE_IGNORE\\}\\s*=\\s*\"1\"");
  if (line.find("ID_MM_DEVICE_IGNORE") == std::string::npos) return false;  // most lines: no regex needed
  const size_t comment = line.find_first_not_of(" \t");
  if (comment == std::string::npos || line[comment] == '#' || !std::regex_search(line, ignore)) return false;
  const auto vendor = TestedValue(line, "idVendor", "ID_VENDOR_ID");
  const auto product = TestedValue(line, "idProduct", "ID_MODEL_ID");
  if (!vendor && !product) return idlessCounts;
  // An id the line does not test matches any device: a line naming only vendor 1a86 covers
  // 1a86:7523 and 1a86:5523 alike, but not 0403:6001.
  return (!vendor || *vendor == vendorId) && (!product || *product == productId);
}

}  // namespace

bool UdevKeepsModemManagerAway(const SystemView& view, const std::string& vendorId, const std::string& productId) {
  const std::string vendor = Lower(vendorId), product = Lower(productId);
  const struct {
    const char* dir;
    bool idlessCounts;
  } places[] = {{"/etc/udev/rules.d", true}, {"/usr/lib/udev/rules.d", false}, {"/lib/udev/rules.d", false}};
  // One matching line in any place is enough, so the order does not affect the answer. A directory
  // that cannot be opened adds no entries.
  for (const auto& place : places) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(view.In(place.dir), ec)) {
      if (entry.path().extension() != ".rules") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (RuleIgnores(line, place.idlessCounts, vendor, product)) return true;
    }
  }
  return false;
}

// The line has the form RuleIgnores accepts, so once it stands in a .rules file under
// /etc/udev/rules.d, the check for the same ids succeeds.
std::string ModemManagerIgnoreRule(const std::string& vendorId, const std::string& productId) {
  return "ATTRS{idVendor}==\"" + vendorId + "\", ATTRS{idProduct}==\"" + productId +
         "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
}

}  // namespace orvanta::doctor
