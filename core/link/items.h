#pragma once
// Packing request items and reading reply items, one code at a time.
#include <cstddef>
#include <cstdint>

namespace orvanta {

struct LinkContext;

// Room for items in a request: the padded budget less the payload's CRC-32.
constexpr size_t kItemBudget = 988;

enum class PackOutcome {
  Packed,      // the item was written; `size` bytes
  DoesNotFit,  // not enough room: packing ends
  Declined,    // the code refuses to add an item now: packing ends
};

struct PackResult {
  PackOutcome outcome;
  size_t size;
};

// Writes the item of `code` at `dst`, with `used` item bytes already in the
// payload. Whether it fits is decided here against kItemBudget.
PackResult PackItem(LinkContext* link, int code, uint8_t* dst, size_t used);

// Reads the reply item at `p` (`remaining` bytes, code byte first) into the
// link's received data. Returns the bytes consumed, or 0 when the reading of
// the payload ends here. *flagBit is the reply flag to set, or -1 for none.
size_t ReadItem(LinkContext* link, const uint8_t* p, size_t remaining, int* flagBit);

}  // namespace orvanta
