#pragma once
// A user text with its values, kept apart until it is shown: the journal
// stores it in Russian as written in the code (files are never translated),
// the screen shows it in the user's language.
#include <string>
#include <vector>

namespace orvanta::provisioning {

struct Phrase {
  const char* pattern = "";  // marked with OV_TEXT; "%s" conversions only
  std::vector<std::string> values;

  // The pattern filled in, untranslated.
  std::string Russian() const;
  // The translated pattern filled in.
  std::string Shown() const;
  bool Empty() const { return *pattern == '\0'; }
};

// Fills each "%s" of `pattern` with the next value; "%%" is a percent sign.
std::string FillPattern(const char* pattern, const std::vector<std::string>& values);

}  // namespace orvanta::provisioning
