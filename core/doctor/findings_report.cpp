#include "doctor/findings_report.h"

#include <nlohmann/json.hpp>

namespace orvanta::doctor {

std::string FindingsText(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) {
    text += finding.ok ? "[OK] " : "[!!] ";
    text += finding.text + "\n";
    if (!finding.advice.empty()) text += "     " + finding.advice + "\n";
  }
  return text;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
  nlohmann::json list = nlohmann::json::array();
  for (const Finding& finding : findings)
    list.push_back({{"ok", finding.ok}, {"text", finding.text}, {"advice", finding.advice}});
  // Names and descriptions come from the devices: bytes that are not UTF-8
  // are replaced rather than failing the whole report.
  return nlohmann::json{{"ok", AllOk(findings)}, {"findings", list}}.dump(2, ' ', false,
                                                                          nlohmann::json::error_handler_t::replace) +
         "\n";
}

}  // namespace orvanta::doctor
