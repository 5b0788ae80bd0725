#pragma once
// Reads one column of a sub-block: n values of one field of the plain record.
#include <cstdint>

#include "link/codec/byte_source.h"

namespace orvanta::codec {

// Decodes column `column` (ReportColumn) of n records (1 to 127) into
// values[0..n), each reduced to the column's plain width. `coded` selects the
// column's coder, otherwise the values are plain. False when the column runs
// past the input or its mode byte names a width the field cannot have.
bool DecodeColumn(ByteSource& in, unsigned column, bool coded, unsigned n, uint32_t* values);

}  // namespace orvanta::codec
