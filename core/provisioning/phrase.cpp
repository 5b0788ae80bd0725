/*
 * Expands patterns in one pass over the pattern alone, so a "%s" inside a value is copied as it
 * is.
 */
#include "provisioning/phrase.h"

#include "text/user_language.h"

namespace orvanta::provisioning {

std::string FillPattern(const char* pattern, const std::vector<std::string>& values) {
  std::string text;
  size_t next = 0;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      // A "%s" with no value left adds nothing; surplus values are ignored.
      if (next < values.size()) text += values[next++];
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

std::string Phrase::Russian() const { return FillPattern(pattern, values); }

std::string Phrase::Shown() const { return FillPattern(text::UserText(pattern), values); }

}  // namespace orvanta::provisioning
