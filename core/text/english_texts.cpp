#include "text/english_texts.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace orvanta::text {
namespace {
using namespace std::string_view_literals;

// Russian text, English text. Kept in one table so that a translator sees
// every text of the core in one place. A printf template keeps its
// conversions in the same order (the build checks it).
constexpr std::pair<std::string_view, std::string_view> kEnglishTexts[] = {
    {"Выбранный COM-порт не найден или занят."sv, "The selected COM port was not found or is busy."sv},
};

// Built once, on the first look-up (a function-local static is initialised
// once even when threads race to it), and only read afterwards.
const std::unordered_map<std::string_view, std::string_view>& EnglishByRussian() {
  static const std::unordered_map<std::string_view, std::string_view> table(std::begin(kEnglishTexts),
                                                                            std::end(kEnglishTexts));
  return table;
}
}  // namespace

const std::string_view* FindEnglishText(std::string_view russian) {
  const auto& table = EnglishByRussian();
  const auto found = table.find(russian);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace orvanta::text
