#pragma once
// A time zone as a user writes it, "+03:00" (local time minus UTC), and the
// report viewer's display offset it stands for.
#include <optional>
#include <string_view>

namespace orvanta {

// Minutes of "+HH:MM" or "-HH:MM" (the sign may be left out for +), at most
// 23:59; empty for any other text.
std::optional<int> ParseUtcOffset(std::string_view text);

// The viewer's display offset for a zone `localMinusUtc` minutes from UTC: UTC
// minus local time, as the system's time-zone bias (-180 for +03:00). The
// list and the text export subtract it from the stored UTC times (so they
// show local time); the dispatch export adds it.
constexpr int DisplayOffsetForUtcOffset(int localMinusUtc) { return -localMinusUtc; }

}  // namespace orvanta
