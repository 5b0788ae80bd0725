#pragma once
// Writes one column of a sub-block in a given mode.
#include <cstddef>
#include <cstdint>

#include "link/codec/report_encoder.h"

namespace orvanta::codec {

// Largest coded column: the worst byte-run stream of 4 x 127 bytes, with its
// first value and mode byte.
inline constexpr size_t kMaxEncodedColumn = 1024;

// Writes values[0..n) (n 1 to 127, each within the column's plain width) of
// column `column` in `mode` into out. Returns the length, or 0 when the mode
// cannot represent the values exactly or more than `room` bytes are needed.
size_t EncodeColumn(unsigned column, ColumnMode mode, const uint32_t* values, unsigned n, uint8_t* out,
                    size_t room);

}  // namespace orvanta::codec
