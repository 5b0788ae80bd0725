#pragma once
// The byte-run coding used inside several column coders: the first byte is
// copied; every following byte is copied, and a byte equal to the one output
// just before it is followed by a count of further repeats (0 to 255). The
// count is read even when the pair already fills the output, and a run never
// extends the output past its expected size.
#include <cstddef>
#include <cstdint>

#include "link/codec/byte_source.h"

namespace orvanta::codec {

// Expands exactly `size` bytes into out (room for `size` bytes). The output
// is counted in size_t, so any size decodes exactly. The first input byte is
// always consumed, also for size 0 (it is then not written). False when the
// input ends first.
bool ExpandByteRuns(ByteSource& in, size_t size, uint8_t* out);

// The inverse: writes the coded form of data[0..size) into out and returns
// its length, or 0 when it would need more than `room` bytes. Size 0 codes as
// one byte 0, which ExpandByteRuns steps over.
size_t CompressByteRuns(const uint8_t* data, size_t size, uint8_t* out, size_t room);

}  // namespace orvanta::codec
