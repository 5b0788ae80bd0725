// The simulated controller fed by a hostile program. The first input byte
// picks how the rest arrives: as raw line text in chunks (frame scanning,
// challenges and answers), or as request items sealed under an established
// session, one frame per 0xFE-separated part, so every code's handler and its
// parameter layout see arbitrary values. The clock moves between frames, so
// live reports and firmware restarts interleave.
#include <cstring>
#include <memory>
#include <string>

#include "link/crc.h"
#include "link/frame.h"
#include "link/link.h"
#include "link/security.h"
#include "link/wire_fields.h"
#include "sim/controller.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;

struct Harness {
  orvanta::sim::ManualClock clock{0};
  std::unique_ptr<Controller> controller;
  std::unique_ptr<LinkContext> link = std::make_unique<LinkContext>();
  KeyTable keys{};

  Harness() {
    orvanta::sim::Options options;
    options.reports = 25;
    options.unread = 10;
    options.liveIntervalMs = 700;
    options.firmwareRestartDelayMs = 50;
    controller = std::make_unique<Controller>(options, clock);
    InitLink(link.get(), &keys);
    MakeKey("", keys.passwordKey);
  }

  void Send(const char* text, size_t n) {
    controller->Receive(reinterpret_cast<const uint8_t*>(text), n);
    const std::string out = controller->TakeOutput();
    ReceiveBytes(link.get(), reinterpret_cast<const uint8_t*>(out.data()), out.size());
  }

  // First contact: request, challenge, answer.
  void Connect() {
    BuildRequest(link.get(), kMaskStatus);
    Send(link->frame.text, link->frame.length);
    BuildRequest(link.get(), kMaskAnswer);
    Send(link->frame.text, link->frame.length);
  }

  void SendItems(const uint8_t* items, size_t size) {
    if (size > 988) size = 988;
    uint8_t frame[2 + 1000 + 2];
    Put16(frame, 4);
    std::memcpy(frame + 2, items, size);
    const uint8_t fill[16] = {};
    const size_t padded = SealWithKey(link->sec.sessionKey, fill, frame + 2, size);
    Put16(frame + 2 + padded, Crc16(frame, 2 + padded));
    FrameText text;
    FormatFrame(&text, kDataStart, frame, padded + 4);
    Send(text.text, text.length);
  }

  void Tick(int64_t ms) {
    clock.Advance(ms);
    controller->Tick();
    controller->TakeOutput();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Harness h;
  const uint8_t mode = data[0];
  ++data;
  --size;
  if (mode & 1) {
    size_t at = 0;
    while (at < size) {
      const size_t n = std::min<size_t>(1 + data[at] % 61, size - at);
      h.controller->Receive(data + at, n);
      h.Tick(data[at] % 3 == 0 ? 400 : 0);
      at += n;
    }
    return 0;
  }
  h.Connect();
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0xFE) {
      h.SendItems(data + start, i - start);
      h.Tick(int64_t(mode) * 10);
      start = i + 1;
    }
  }
  return 0;
}
