// Throughput of the receive path: scanning frame text, opening the payloads
// and dispatching their items, in bytes of line text per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/peer.h"

using namespace orvanta;

namespace {
// Reply frames full of status items, sealed under the all-zero session key
// of a freshly initialised link.
std::string StatusFrames(int frames) {
  std::vector<uint8_t> items;
  for (int i = 0; i < 13; ++i) {
    items.insert(items.end(), {0x84, 0, 73});
    for (int b = 0; b < 73; ++b) items.push_back(uint8_t(b * 13 + i));
  }
  const uint8_t key[16] = {};
  const uint8_t fill[16] = {};
  std::vector<uint8_t> frame(PaddedLength(items.size()) + 4);
  const size_t length = PeerDataFrame(key, fill, 4, items.data(), items.size(), frame.data());
  FrameText text{};
  FormatFrame(&text, kDataStart, frame.data(), length);
  std::string all;
  for (int i = 0; i < frames; ++i) all.append(text.text, text.length);
  return all;
}

void BM_ReceiveStatusFrames(benchmark::State& state) {
  const std::string text = StatusFrames(64);
  const size_t chunk = size_t(state.range(0));
  KeyTable keys{};
  auto link = std::make_unique<LinkContext>();
  InitLink(link.get(), &keys);
  for (auto _ : state) {
    for (size_t at = 0; at < text.size(); at += chunk) {
      const size_t n = std::min(chunk, text.size() - at);
      ReceiveBytes(link.get(), reinterpret_cast<const uint8_t*>(text.data()) + at, n);
      while (DispatchPending(link.get())) {
      }
    }
    benchmark::DoNotOptimize(link->replyFlags);
    link->replyFlags = 0;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReceiveStatusFrames)->Arg(64)->Arg(576)->Arg(2048);
}  // namespace
