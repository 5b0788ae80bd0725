#pragma once
// Bounded reading of a received block: every read is checked against the end
// of the available bytes, and a failed read leaves the position unchanged.
#include <cstddef>
#include <cstdint>

namespace orvanta::codec {

class ByteSource {
 public:
  ByteSource(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end) {}

  size_t Remaining() const { return size_t(end_ - pos_); }
  const uint8_t* Position() const { return pos_; }

  // Hands out the next count bytes, or nullptr when fewer remain.
  const uint8_t* Take(size_t count) {
    if (count > Remaining()) return nullptr;
    const uint8_t* p = pos_;
    pos_ += count;
    return p;
  }

  bool Byte(uint8_t* out) {
    if (pos_ == end_) return false;
    *out = *pos_++;
    return true;
  }

  // A big-endian number of 0 to 8 bytes.
  bool Number(unsigned bytes, uint64_t* out) {
    const uint8_t* p = Take(bytes);
    if (p == nullptr) return false;
    uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    *out = v;
    return true;
  }

 private:
  const uint8_t* pos_;
  const uint8_t* end_;
};

}  // namespace orvanta::codec
