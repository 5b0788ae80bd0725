#pragma once
// Names for the cases of a parameterised test, the same in every run and
// readable in ctest's list: "own protocol" becomes "OwnProtocol". A case's
// parameter is printed by its PrintTo, never as raw memory.
#include <cctype>
#include <string>
#include <string_view>

namespace testutil {

inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (const unsigned char c : text) {
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? char(std::toupper(c)) : char(c);
    wordStart = false;
  }
  return name.empty() ? std::string("Case") : name;
}

// What a case says it is: its `name` or its `what`.
template <class Case>
std::string_view CaseText(const Case& c) {
  if constexpr (requires { c.name; })
    return c.name;
  else
    return c.what;
}

// The name generator of cases with a `name` or `what` field.
struct ByCaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return CaseName(CaseText(info.param));
  }
};

// Cases named by the text they feed in: their position and the text, "3_256_1_1_1"
// for "256.1.1.1" (two texts may read alike once cleaned: " 1234", "1234").
inline std::string NumberedName(size_t index, std::string_view text) {
  std::string name = std::to_string(index) + "_";
  for (const unsigned char c : text) name += std::isalnum(c) ? char(c) : '_';
  return name;
}

// The name generator of cases with a `text` field.
struct ByIndexAndText {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return NumberedName(info.index, info.param.text);
  }
};

}  // namespace testutil
