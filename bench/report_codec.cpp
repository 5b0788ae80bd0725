// Decoding the controller's full memory of 29124 reports from compressed
// blocks of about 1000 bytes, as a report download receives them; plus the
// encoder that the simulated controller uses. Every allocation in the
// program is counted, to show that decoding allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "link/codec/report_codec.h"
#include "link/codec/report_encoder.h"

using namespace orvanta;

namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

// Kept out of line so that the compiler does not pair a new with a free.
[[gnu::noinline]] void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr size_t kMemoryReports = 29124;
// Room for the block in a reply frame: the 988-byte item budget less the
// code byte and the uint16 before the block.
constexpr size_t kBlockBudget = 985;

// A plausible vehicle day after day: drives with 30-second reports and
// stops with 5-minute reports, ignition and inputs changing rarely.
std::vector<WireRecord> VehicleTrack(size_t count) {
  std::mt19937 rng(2024);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<WireRecord> track;
  track.reserve(count);
  WireRecord r;
  r.b = 0x50;  // time valid, battery 2
  r.lat = 554512340u;
  r.lon = 374498760u;
  r.time = 700000000u;
  r.alt = 156;
  r.counter = 120000;
  r.an1 = 180, r.an2 = 12, r.an3 = 0;
  r.c = 0x00;
  r.d = 0xC0;  // registered, external power
  bool moving = false;
  int legLeft = 0;
  int dLat = 0, dLon = 0;
  while (track.size() < count) {
    if (legLeft-- <= 0) {
      moving = !moving;
      legLeft = moving ? pick(20, 200) : pick(3, 40);
      r.d = uint8_t((r.d & ~0x20) | (moving ? 0x20 : 0));  // ignition
    }
    if (moving) {
      if (pick(0, 9) == 0) {
        dLat = pick(-15000, 15000);
        dLon = pick(-25000, 25000);
      }
      r.lat = uint32_t(int64_t(r.lat) + dLat + pick(-200, 200));
      r.lon = uint32_t(int64_t(r.lon) + dLon + pick(-200, 200));
      r.time += pick(0, 5) == 0 ? uint32_t(pick(5, 29)) : 30u;  // course-change reports in between
      r.speed = uint8_t(std::clamp(int(r.speed) + pick(-6, 6), 15, 110));
      r.courseHalf = uint8_t(std::clamp(int(r.courseHalf) + pick(-4, 4), 0, 179));
      r.alt = uint16_t(std::clamp(int(r.alt) + pick(-2, 2), 0, 0x1FFF));
      r.counter = (r.counter + uint32_t(pick(0, 6))) & 0xFFFFFF;
      r.a = uint8_t(0x83 | (pick(0, 15) == 0 ? pick(1, 12) : 0) << 2);  // moving, 3D fix
    } else {
      r.time += 300;
      r.speed = 0;
      r.a = 0x03;
    }
    if (pick(0, 60) == 0) r.d ^= uint8_t(1u << pick(0, 4));
    if (pick(0, 200) == 0) r.c ^= uint8_t(1u << pick(0, 4));
    r.an1 = uint8_t(std::clamp(int(r.an1) + pick(-1, 1), 0, 255));
    track.push_back(r);
  }
  return track;
}

struct Memory {
  std::vector<std::vector<uint8_t>> blocks;
  size_t bytes = 0;
};

Memory EncodeMemory(const std::vector<WireRecord>& track) {
  Memory m;
  size_t done = 0;
  while (done < track.size()) {
    std::vector<uint8_t> block(kBlockBudget);
    const EncodedBlock out = EncodeReportBlock(track.data() + done, track.size() - done,
                                                       uint16_t(done), {}, block.data(), block.size());
    block.resize(out.bytes);
    m.bytes += out.bytes;
    m.blocks.push_back(std::move(block));
    done += out.records;
  }
  return m;
}

const std::vector<WireRecord>& Track() {
  static const std::vector<WireRecord> track = VehicleTrack(kMemoryReports);
  return track;
}

const Memory& EncodedMemory() {
  static const Memory memory = EncodeMemory(Track());
  return memory;
}

void BM_DecodeFullMemory(benchmark::State& state) {
  const Memory& memory = EncodedMemory();
  auto store = std::make_unique<ReportStore>();
  size_t decoded = 0;
  const size_t allocationsBefore = g_allocations.load();
  for (auto _ : state) {
    decoded = 0;
    for (const std::vector<uint8_t>& block : memory.blocks) {
      benchmark::DoNotOptimize(DecodeReportBlock(block.data(), block.size(), store.get()));
      decoded += store->pointCount;
    }
    benchmark::ClobberMemory();
  }
  const size_t allocations = g_allocations.load() - allocationsBefore;
  if (decoded != kMemoryReports) state.SkipWithError("not every report decoded");
  state.counters["reports"] = double(decoded);
  state.counters["blocks"] = double(memory.blocks.size());
  state.counters["bytes_per_report"] = double(memory.bytes) / double(kMemoryReports);
  state.counters["allocations_per_block"] =
      double(allocations) / double(state.iterations()) / double(memory.blocks.size());
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kMemoryReports));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(memory.bytes));
}
BENCHMARK(BM_DecodeFullMemory)->Unit(benchmark::kMillisecond);

// The simulated controller's side: one block of about 1000 bytes.
void BM_EncodeOneBlock(benchmark::State& state) {
  const std::vector<WireRecord>& track = Track();
  std::vector<uint8_t> block(kBlockBudget);
  size_t records = 0;
  for (auto _ : state) {
    const EncodedBlock out = EncodeReportBlock(track.data(), track.size(), 0, {}, block.data(), block.size());
    records = out.records;
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["records"] = double(records);
}
BENCHMARK(BM_EncodeOneBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
