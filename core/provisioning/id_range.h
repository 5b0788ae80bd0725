#pragma once
// The IDs a run may give out: FIRST-LAST, both included, within the
// controller's 16-bit ID.
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvanta::provisioning {

struct IdRange {
  int first = 0;
  int last = 0;
  std::string Text() const;  // "FIRST-LAST"
};

// "FIRST-LAST" with 0 <= FIRST <= LAST <= 65535, digits only; nothing else.
std::optional<IdRange> ParseIdRange(std::string_view text);

// The lowest ID of `range` not in `taken`; none when the range is full.
std::optional<int> NextFreeId(const IdRange& range, const std::set<int>& taken);

}  // namespace orvanta::provisioning
