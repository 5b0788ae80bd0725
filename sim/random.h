#pragma once
// A small deterministic generator (splitmix64): the same seed gives the same
// track, challenges and faults on every machine, which std:: distributions do
// not promise.
#include <cstdint>

namespace orvanta::sim {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); n > 0.
  uint32_t Below(uint32_t n) { return uint32_t((Next() >> 32) * n >> 32); }
  // Uniform in [lo, hi].
  int Between(int lo, int hi) { return lo + int(Below(uint32_t(hi - lo + 1))); }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  bool Chance(double p) { return Unit() < p; }
  void Fill(uint8_t* bytes, unsigned count) {
    for (unsigned i = 0; i < count; ++i) bytes[i] = uint8_t(Next() >> 56);
  }

 private:
  uint64_t state_;
};

}  // namespace orvanta::sim
