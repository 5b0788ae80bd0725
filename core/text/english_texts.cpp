#include "text/english_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvanta::text {
namespace {
using namespace std::string_view_literals;

// Russian text, English text. Kept in one table so that a translator sees
// every text of the core in one place.
constexpr std::pair<std::string_view, std::string_view> kEnglishTexts[] = {
    {"Выбранный COM-порт не найден или занят."sv, "The selected COM port was not found or is busy."sv},
};
}  // namespace

const std::string_view* FindEnglishText(std::string_view russian) {
  const auto* found = std::find_if(std::begin(kEnglishTexts), std::end(kEnglishTexts),
                                   [&](const auto& entry) { return entry.first == russian; });
  return found == std::end(kEnglishTexts) ? nullptr : &found->second;
}

}  // namespace orvanta::text
