// Received characters into the link context: the frame scanner, payload
// opening and the reply dispatcher. The first input byte picks how the rest
// is delivered: as raw line text in chunks, or as reply items sealed into
// valid frames (under the all-zero session key of a fresh link), so the
// dispatcher sees every code's reader.
#include <cstring>
#include <memory>
#include <vector>

#include "link/link.h"
#include "link/peer.h"

using namespace orvanta;

namespace {
KeyTable keys{};

void FeedText(LinkContext* link, const uint8_t* data, size_t size) {
  // Chunk sizes come from the data itself so splits land anywhere.
  size_t at = 0;
  while (at < size) {
    const size_t chunk = 1 + data[at] % 97;
    const size_t n = chunk < size - at ? chunk : size - at;
    ReceiveBytes(link, data + at, n);
    at += n;
  }
}

void FeedSealedItems(LinkContext* link, const uint8_t* data, size_t size) {
  const uint8_t zeroKey[16] = {};
  const uint8_t fill[16] = {};
  size_t at = 0;
  while (at < size) {
    const size_t n = size - at < kMaxReplyPayload - 4 ? size - at : kMaxReplyPayload - 4;
    std::vector<uint8_t> frame(PaddedLength(n) + 4);
    const size_t length = PeerDataFrame(zeroKey, fill, 4, data + at, n, frame.data());
    FrameText text{};
    FormatFrame(&text, kDataStart, frame.data(), length);
    ReceiveBytes(link, reinterpret_cast<const uint8_t*>(text.text), text.length);
    while (DispatchPending(link)) {
    }
    at += n;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto link = std::make_unique<LinkContext>();
  InitLink(link.get(), &keys);
  if (data[0] & 1)
    FeedSealedItems(link.get(), data + 1, size - 1);
  else
    FeedText(link.get(), data + 1, size - 1);
  return 0;
}
