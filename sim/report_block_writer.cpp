/*
 * Builds compressed report blocks while steering which coder mode each column uses. Write() cuts
 * the records into sub-blocks: PlanSubBlock() picks a length and the forced modes, the encoder
 * codes that piece as a block of its own, and its body is chained into the output. Usage counts
 * rise only after a piece has been written, and they decide the next plan. The counts live as long
 * as the object, so coverage builds up over successive blocks.
 */
#include "sim/report_block_writer.h"

#include <algorithm>
#include <cstring>

#include "link/codec/column_encoder.h"
#include "link/wire_fields.h"
#include "sim/random.h"

namespace orvanta::sim {
namespace {

// The sub-block's count byte uses bit 7 as the "another follows" flag, which leaves 127 as the
// largest count.
constexpr unsigned kSubBlockRecords = 127;
constexpr size_t kBlockHeader = 3;     // blockIndex, absent-column byte
constexpr size_t kEmptyBlock = 8;      // header and one empty sub-block header

// Least written first, then the seeded rank, so that equal counts still give the same order for
// the same seed.
bool Before(const ReportBlockWriter::Usage& a, const ReportBlockWriter::Usage& b) {
  return a.written != b.written ? a.written < b.written : a.rank < b.rank;
}

}  // namespace

ReportBlockWriter::ReportBlockWriter(uint64_t seed) {
  Random rng(seed ^ 0xC0DE5EEDull);
  for (unsigned c = 0; c < kColumnCount; ++c) {
    for (const ColumnModeChoice& choice : ColumnModes(ReportColumn(c))) {
      if (!choice.automatic) continue;
      Usage u;
      u.mode = choice.mode;
      u.rank = uint32_t(rng.Next() >> 32);
      columns_[c].push_back(u);
      ++unwritten_;
    }
  }
}

size_t ReportBlockWriter::Unwritten() const { return unwritten_; }

// Tests by encoding into a scratch buffer, where a result of 0 means the mode cannot hold the
// values. In the bisection `good` always fits and `bad` never does: with n = 8 and a true run of 5
// it tries 4, 6 and 5, and returns 5.
unsigned ReportBlockWriter::Holds(unsigned column, const ColumnMode& mode, const uint32_t* values, unsigned n) {
  uint8_t scratch[codec::kMaxEncodedColumn];
  auto fits = [&](unsigned m) { return codec::EncodeColumn(column, mode, values, m, scratch, sizeof scratch) != 0; };
  if (n == 0 || !fits(1)) return 0;
  if (fits(n)) return n;
  // What a mode holds for some values it holds for fewer: bisect.
  unsigned good = 1, bad = n;
  while (bad - good > 1) {
    const unsigned mid = (good + bad) / 2;
    (fits(mid) ? good : bad) = mid;
  }
  return good;
}

unsigned ReportBlockWriter::PlanSubBlock(const WireRecord* records, unsigned available,
                                         BlockEncoding* encoding) {
  uint32_t values[kColumnCount][kSubBlockRecords];
  for (unsigned c = 0; c < kColumnCount; ++c)
    for (unsigned i = 0; i < available; ++i) values[c][i] = records[i].Column(c);

  unsigned n = available;
  int stuckColumn = -1;
  ColumnMode stuckMode;
  // A single record is no use here, since Write() counts a mode as used only in sub-blocks of two
  // or more.
  if (unwritten_ > 0 && available >= 2) {
    // A mode not used yet that holds a run from here: that run alone.
    unsigned best = 1;
    // Starting from 1 with a strict comparison, a run needs at least two records to win, and on a
    // tie the first one found stays.
    for (unsigned c = 0; c < kColumnCount; ++c) {
      for (const Usage& u : columns_[c]) {
        if (u.written) continue;
        const unsigned h = Holds(c, u.mode, values[c], available);
        if (h > best) {
          best = h;
          stuckColumn = int(c);
          stuckMode = u.mode;
        }
      }
    }
    if (stuckColumn >= 0) {
      n = best;
    } else {
      // Else end this sub-block where such a run begins.
      for (unsigned p = 1; p + 1 < available && n == available; ++p) {
        // n == available means nothing found yet. Two values are enough to mark a start; the run's
        // full length is measured when the next sub-block is planned from there. A find at p = 40
        // makes this sub-block 40 records long.
        for (unsigned c = 0; c < kColumnCount && n == available; ++c) {
          for (const Usage& u : columns_[c]) {
            if (!u.written && Holds(c, u.mode, values[c] + p, 2) == 2) {
              n = p;
              break;
            }
          }
        }
      }
    }
  }

  // Once every mode has been used, two columns a sub-block take turns and
  // the others get the encoder's smallest choice.
  const unsigned turn = unsigned(subBlocks_++ % kColumnCount);
  for (unsigned c = 0; c < kColumnCount; ++c) {
    // The pair lies half the columns apart and moves on by one with each planned sub-block. While
    // any mode is still unwritten, no column is skipped.
    if (unwritten_ == 0 && c != turn && c != (turn + kColumnCount / 2) % kColumnCount) continue;
    if (int(c) == stuckColumn) {
      encoding->forced[c] = stuckMode;
      continue;
    }
    // Sorts pointers, so the usage list keeps its own order.
    std::vector<const Usage*> order;
    for (const Usage& u : columns_[c]) order.push_back(&u);
    std::sort(order.begin(), order.end(), [](const Usage* a, const Usage* b) { return Before(*a, *b); });
    for (const Usage* u : order) {
      // The first mode in order that holds all n values wins. If none does, nothing is forced and
      // the encoder chooses for this column.
      if (Holds(c, u->mode, values[c], n) == n) {
        encoding->forced[c] = u->mode;
        break;
      }
    }
  }
  return n;
}

EncodedBlock ReportBlockWriter::Write(const WireRecord* records, size_t count, uint16_t blockIndex,
                                              uint8_t* out, size_t capacity) {
  EncodedBlock result;
  // Too small even for the empty block: the result reports no records and nothing is written.
  if (out == nullptr || capacity < kEmptyBlock) return result;
  if (records == nullptr) count = 0;
  count = std::min<size_t>(count, kMaxPoints);  // the program's store
  Put16(out, blockIndex);
  out[2] = 0;  // every column present
  size_t used = kBlockHeader;
  size_t previousCount = 0;
  uint8_t chunk[2048];

  while (result.records < count) {
    const unsigned available = unsigned(std::min<size_t>(kSubBlockRecords, count - result.records));
    const WireRecord* first = records + result.records;
    BlockEncoding encoding;
    const unsigned n = PlanSubBlock(first, available, &encoding);
    // Each sub-block is encoded as a block of its own; its sub-block is then
    // chained behind the ones before.
    const size_t room = std::min(sizeof chunk, capacity - used + kBlockHeader);
    const EncodedBlock sub = EncodeReportBlock(first, n, blockIndex, encoding, chunk, room);
    if (sub.records == 0) break;
    // The flag goes into the previous sub-block only now that a next one exists, so the last in
    // the chain stays unmarked. Offset 0 can stand for "none" because sub-blocks start at 3.
    if (previousCount != 0) out[previousCount] |= 0x80;  // another sub-block follows
    previousCount = used;
    std::memcpy(out + used, chunk + kBlockHeader, sub.bytes - kBlockHeader);
    used += sub.bytes - kBlockHeader;
    result.records += sub.records;

    if (sub.records >= 2) {
      for (unsigned c = 0; c < kColumnCount; ++c) {
        // A column where the encoder fell back did not carry the forced mode, so it earns no use.
        if (!encoding.forced[c] || (sub.fallbackColumns & (1u << c))) continue;
        for (Usage& u : columns_[c]) {
          if (!(u.mode == *encoding.forced[c])) continue;
          // Only the step from 0 to 1 lowers the count of unused modes, so each mode is taken off
          // once.
          if (u.written++ == 0) --unwritten_;
        }
      }
    }
    if (sub.records < n) break;  // the budget is full
  }
  if (result.records == 0) {
    // Five zero bytes after the header form the one empty sub-block.
    std::memset(out + kBlockHeader, 0, kEmptyBlock - kBlockHeader);
    used = kEmptyBlock;
  }
  result.bytes = used;
  return result;
}

}  // namespace orvanta::sim
