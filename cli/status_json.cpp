/*
 * Writes a JSON object as lines, strings without quotes and other values as dump() prints them:
 * {"a":"x","b":5} gives "a: x" and "b: 5".
 */
#include "status_json.h"

namespace orvanta::cli {

std::string PlainText(const nlohmann::ordered_json& object) {
  std::string text;
  for (const auto& [name, value] : object.items())
    text += name + ": " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
  return text;
}

}  // namespace orvanta::cli
