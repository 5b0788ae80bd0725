#pragma once
// A sentence about a step with its values kept apart until it is shown:
// "сигнал слабее %s дБм" and "-95". The journal keeps both, so a run read
// back years later still prints in either language.
#include <string>
#include <vector>

#include "text/user_language.h"

namespace orvanta::commissioning {

struct Detail {
  std::string pattern;  // a marked Russian text; "%s" conversions only
  std::vector<std::string> values;

  std::string Russian() const;
  std::string In(text::Language language) const;
  std::string Shown() const { return In(text::UserLanguage()); }
  bool Empty() const { return pattern.empty(); }
  friend bool operator==(const Detail&, const Detail&) = default;
};

}  // namespace orvanta::commissioning
