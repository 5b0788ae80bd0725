#pragma once
// Writes the controller's compressed report blocks (reply code 8) so that,
// over a download, every coder mode that the encoder writes on its own goes
// over the line. Each sub-block forces on every column the mode used least so
// far among those that hold its values exactly. While some mode has not been
// used yet, a sub-block ends early where a short run of reports starts that
// the mode can hold (a stop, equal times, a slow drift), and that run gets a
// sub-block of its own. Once every mode has been used, two columns of each
// sub-block in turn keep rotating and the rest are coded as compactly as the
// encoder can. Ties follow the seed. Modes the encoder writes only
// when forced are left out: the program's readers did not decode them
// consistently.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/codec/report_encoder.h"

namespace orvanta::sim {

class ReportBlockWriter {
 public:
  struct Usage {
    ColumnMode mode;
    uint32_t written = 0;  // sub-blocks of at least two reports that carried it
    uint32_t rank = 0;     // seeded order among equals
  };

  explicit ReportBlockWriter(uint64_t seed);

  // One block (blockIndex, absent-column byte 0, chained sub-blocks) of as
  // many of `records` as fit into `capacity` bytes; the 8-byte empty block
  // when there are none. Returns the length and the reports written.
  EncodedBlock Write(const WireRecord* records, size_t count, uint16_t blockIndex, uint8_t* out,
                             size_t capacity);

  const std::vector<Usage>& Column(unsigned column) const { return columns_[column]; }
  // Modes not written yet, summed over the columns.
  size_t Unwritten() const;

 private:
  // The longest run from the start of `values` (at most n) that `mode` holds.
  static unsigned Holds(unsigned column, const ColumnMode& mode, const uint32_t* values, unsigned n);
  unsigned PlanSubBlock(const WireRecord* records, unsigned available, BlockEncoding* encoding);

  std::array<std::vector<Usage>, kColumnCount> columns_;
  size_t unwritten_ = 0;
  uint64_t subBlocks_ = 0;
};

}  // namespace orvanta::sim
