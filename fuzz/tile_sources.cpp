// Arbitrary bytes as a tile server address, a tile and an attribution: the
// template is either refused or expands to an http(s) address with the
// tile's numbers and no space or line break; the sniffer and the
// attribution's plain text never crash, and the text stays bounded.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "maps/tile_image.h"
#include "maps/tile_url.h"

using namespace orvanta::maps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TileUrlTemplate url = TileUrlTemplate::Parse(text);
  if (url.Valid()) {
    const std::string expanded = url.Expand({18, 262143, 131071});
    if (!IsWebUrl(expanded) || expanded.find_first_of(" \r\n{}") != std::string::npos) std::abort();
    if (expanded.find("262143") == std::string::npos || url.Host().empty()) std::abort();
  } else if (!url.Expand({1, 0, 0}).empty()) {
    std::abort();
  }
  (void)SniffTileFormat(std::span(data, size));
  const std::string plain = PlainAttribution(text);
  if (plain.size() > 4 * kMaxAttributionLength) std::abort();
  return 0;
}
