#pragma once
// The controller's side of the status and statistics records: writes the
// big-endian blocks that DecodeStatus and DecodeStats read. Used by the
// simulated controller and by tests that need well-formed blocks.
#include <cstddef>
#include <cstdint>

#include "diagnostics/status.h"

namespace orvanta {

// Writes the 75-byte status block (result 0, length 73). Coordinates are
// rounded to the nearest coordinate word; texts are written as digit strings
// when the module word announces them. With `navValid` false the navigation
// bytes 25-41 are all 0xFF, as from a receiver that delivered nothing.
// Returns the block's length, or 0 when `capacity` is too small.
size_t EncodeStatus(const ControllerStatus& status, uint8_t* out, size_t capacity);

// Writes the 28-byte statistics block (result 0, length 26); 0 when
// `capacity` is too small.
size_t EncodeStats(const ControllerStats& stats, uint8_t* out, size_t capacity);

}  // namespace orvanta
