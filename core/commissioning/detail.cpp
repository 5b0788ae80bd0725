/*
 * Fills a detail's values into its pattern, translating only the pattern; the values appear as
 * stored in either language.
 */
#include "commissioning/detail.h"

#include "provisioning/phrase.h"

namespace orvanta::commissioning {

std::string Detail::Russian() const { return provisioning::FillPattern(pattern.c_str(), values); }

std::string Detail::In(text::Language language) const {
  return provisioning::FillPattern(text::TextIn(language, pattern).c_str(), values);
}

}  // namespace orvanta::commissioning
