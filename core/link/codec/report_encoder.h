#pragma once
// Builds the controller's report replies: compressed blocks (reply code 8)
// and plain records (reply code 7). Used by the simulated controller and by
// the tests of the decoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/codec/report_columns.h"
#include "link/codec/wire_record.h"

namespace orvanta {

// How one column of a sub-block is written: plain values, or coded with mode
// byte `mode` (ignored for the A and B columns, whose coder has none).
struct ColumnMode {
  bool coded = false;
  uint8_t mode = 0;

  friend bool operator==(const ColumnMode&, const ColumnMode&) = default;
};

struct ColumnModeChoice {
  ColumnMode mode;
  // False for the two modes that earlier readers did not decode consistently
  // (1-byte delta planes of the coordinate and time columns): the encoder
  // only writes them when they are forced.
  bool automatic;
};

// Every mode the encoder can write for a column, plain first.
std::span<const ColumnModeChoice> ColumnModes(ReportColumn column);

struct BlockEncoding {
  // Absent-column byte as sent (kAbsent* bits, bit 7 passed through).
  uint8_t absentColumns = 0;
  // A forced mode per column; columns without one get the smallest exact
  // encoding among the automatic modes.
  std::array<std::optional<ColumnMode>, kColumnCount> forced{};
};

struct EncodedBlock {
  size_t bytes = 0;  // length of the block, 0 when even the empty block does not fit
  size_t records = 0;  // how many of the records it holds (from the first on)
  // Bit c set: the forced mode of column c could not represent the values of
  // a sub-block, and the smallest exact automatic mode was written instead.
  uint16_t fallbackColumns = 0;
};

// Writes one compressed block (blockIndex, absent-column byte, chained
// sub-blocks of at most 127 records with their checks) holding as many whole
// records from the start of `records` as fit into `capacity` bytes. With no
// record (or none that fits) the 8-byte empty block is written.
EncodedBlock EncodeReportBlock(const WireRecord* records, size_t count, uint16_t blockIndex,
                                       const BlockEncoding& encoding, uint8_t* out, size_t capacity);

// Writes a plain-record reply (count byte, then 26 bytes per record) with as
// many records as fit into `capacity` bytes, at most 255; *encoded receives
// their number. Returns the length, 0 when not even the count fits. The
// reader accepts such a reply only when it holds at least one record.
size_t EncodeReportRecords(const WireRecord* records, size_t count, uint8_t* out, size_t capacity,
                           size_t* encoded);

}  // namespace orvanta
