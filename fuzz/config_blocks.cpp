// The three configuration block decoders on any bytes, and the text
// conversions on the same bytes read as text. A decoded record must survive
// encoding and decoding again unchanged.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/text_fields.h"
#include "config/wire_blocks.h"

using namespace orvanta;

namespace {

void RoundTrip(const DeviceConfig& cfg) {
  uint8_t network[kNetworkBlockSize], events[kEventsBlockSize],
      server[kServerBlockSize];
  if (!EncodeNetworkBlock(cfg, network, sizeof network) ||
      !EncodeEventsBlock(cfg, events, sizeof events) ||
      !EncodeServerBlock(cfg, server, sizeof server)) {
    std::abort();
  }
  DeviceConfig again = cfg;
  if (!DecodeNetworkBlock(&again, network, sizeof network) ||
      !DecodeEventsBlock(&again, events, sizeof events)) {
    std::abort();
  }
  if (std::memcmp(&again, &cfg, sizeof cfg) != 0) std::abort();
}

void Texts(std::string_view text, const uint8_t* data, size_t size) {
  DeviceConfig cfg{};
  uint32_t address = 0;
  if (SetServerIp(&cfg, text) && (!CheckServerIp(text, &address) || address != cfg.serverIp)) {
    std::abort();
  }
  if (SetSimPin(&cfg, text) && FormatSimPin(cfg) != text) std::abort();
  if (SetPhone(&cfg, PhoneField::SmsCenter, text) && !text.empty() &&
      FormatPhone(cfg, PhoneField::SmsCenter) != text) {
    std::abort();
  }
  if (SetText(&cfg, GprsTextField::Apn, text) && text.find('\0') == std::string_view::npos &&
      GetText(cfg, GprsTextField::Apn) != text) {
    std::abort();
  }
  if (size >= kPhoneFieldSize) (void)FormatPhoneBytes(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DeviceConfig cfg;
  std::memset(&cfg, 0xA5, sizeof cfg);
  const DeviceConfig before = cfg;

  const bool network = DecodeNetworkBlock(&cfg, data, size);
  const bool events = DecodeEventsBlock(&cfg, data, size);
  if (network != (size >= kNetworkBlockSize)) std::abort();
  if (events != (size >= kEventsBlockSize)) std::abort();
  if (!network && !events && std::memcmp(&cfg, &before, sizeof cfg) != 0) std::abort();
  // Decoded texts keep nothing after a NUL, so encoding and decoding again
  // gives the same record.
  if (network) RoundTrip(cfg);

  DeviceConfig serverCfg = before;
  if (DecodeServerBlock(&serverCfg, data, size) != (size >= kServerBlockSize)) std::abort();

  Texts(std::string_view(reinterpret_cast<const char*>(data), size), data, size);
  return 0;
}
