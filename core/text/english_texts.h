#pragma once
// The English table of the core's user texts.
#include <string_view>

namespace orvanta::text {

// The English translation of a Russian user text; null when there is none.
const std::string_view* FindEnglishText(std::string_view russian);

}  // namespace orvanta::text
