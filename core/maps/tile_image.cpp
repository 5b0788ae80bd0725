/*
 * Two independent helpers for untrusted map data: one recognises a tile's format by its leading
 * bytes, the other reduces an HTML attribution to a line of plain text. The text helper drops
 * tags, decodes entities and folds white space in a single pass, then cuts the result by
 * characters.
 */
#include "maps/tile_image.h"

#include <algorithm>
#include <array>

namespace orvanta::maps {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The number of bytes of a UTF-8 sequence starting with `lead` (1 for a
// stray continuation byte, so that cutting never loops).
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TileFormat SniffTileFormat(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return TileFormat::kPng;
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return TileFormat::kJpeg;
  // RIFF is a container that other formats share, so the type at bytes 8 to 11 decides; bytes 4 to
  // 7 hold a size and are not compared.
  if (bytes.size() >= 12 && StartsWith(bytes, {'R', 'I', 'F', 'F'}) && bytes[8] == 'W' && bytes[9] == 'E' &&
      bytes[10] == 'B' && bytes[11] == 'P')
    return TileFormat::kWebp;
  if (StartsWith(bytes, {0x1F, 0x8B})) return TileFormat::kVector;
  return TileFormat::kUnknown;
}

std::string PlainAttribution(std::string_view html) {
  struct Entity {
    std::string_view name, text;
  };
  static constexpr std::array<Entity, 7> kEntities{{{"&copy;", "©"},
                                                    {"&#169;", "©"},
                                                    {"&amp;", "&"},
                                                    {"&lt;", "<"},
                                                    {"&gt;", ">"},
                                                    {"&quot;", "\""},
                                                    {"&nbsp;", " "}}};
  std::string text;
  // A space that is owed but not yet written. It goes out only before the next visible piece, so "
  // a  b " becomes "a b" with nothing at either end.
  bool space = false;
  for (size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const size_t end = html.find('>', at);
      // A tag that never closes swallows the rest of the text.
      at = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    std::string_view piece = html.substr(at, 1);
    size_t used = 1;
    // An unknown entity keeps its ampersand and is copied as it stands. Decoded text is not
    // scanned again, so "&amp;lt;" ends as "&lt;".
    if (c == '&') {
      for (const Entity& e : kEntities)
        if (html.substr(at).starts_with(e.name)) {
          piece = e.text;
          used = e.name.size();
          break;
        }
    }
    at += used;
    if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) <= 0x20) {
      space = !text.empty();
      continue;
    }
    if (space) text.push_back(' ');
    space = false;
    text.append(piece);
  }
  // Cut at a whole character.
  size_t cut = 0, characters = 0;
  while (cut < text.size() && characters < kMaxAttributionLength) {
    cut += Utf8Length(static_cast<unsigned char>(text[cut]));
    ++characters;
  }
  // A sequence broken off at the end can carry cut past the size; without the minimum, resize
  // would pad with zero bytes.
  text.resize(std::min(cut, text.size()));
  return text;
}

}  // namespace orvanta::maps
