/*
 * Parses a textual ID range strictly and walks it upwards to find an ID that is not taken.
 */
#include "provisioning/id_range.h"

namespace orvanta::provisioning {
namespace {

constexpr int kLargestId = 65535;

// A decimal number of at most five digits, no sign, no blanks.
std::optional<int> Number(std::string_view text) {
  // Five digits keep value at 99999 or less, so the arithmetic below cannot overflow an int.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string IdRange::Text() const { return std::to_string(first) + "-" + std::to_string(last); }

std::optional<IdRange> ParseIdRange(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = Number(text.substr(0, dash));
  const auto last = Number(text.substr(dash + 1));
  // "7-5" fails on order, "1-70000" on the limit, and "5--7" because its second part, "-7", is no
  // number.
  if (!first || !last || *first > *last || *last > kLargestId) return std::nullopt;
  return IdRange{*first, *last};
}

std::optional<int> NextFreeId(const IdRange& range, const std::set<int>& taken) {
  for (int id = range.first; id <= range.last; ++id)
    if (!taken.contains(id)) return id;
  return std::nullopt;
}

}  // namespace orvanta::provisioning
