/*
 * Validates a tile address template once and then expands it for individual tiles. Parse runs its
 * checks in order and stops at the first error; success leaves the original text and a lower-case
 * host name. Expand works on a copy of that text and returns an empty string for an invalid
 * template.
 */
#include "maps/tile_url.h"

#include <algorithm>
#include <cctype>

namespace orvanta::maps {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The result doubles as a yes/no answer and as the position where the host begins; 0 means no web
// scheme.
size_t SchemeLength(std::string_view url) {
  if (StartsWithNoCase(url, "http://")) return 7;
  if (StartsWithNoCase(url, "https://")) return 8;
  return 0;
}

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement is never scanned again and the
  // loop ends.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

bool IsWebUrl(std::string_view url) { return SchemeLength(url) != 0; }

TileUrlTemplate TileUrlTemplate::Parse(std::string_view text) {
  TileUrlTemplate t;
  t.text_ = std::string(text);
  // Returns a copy that keeps the text but has no host, so no half-checked host name gets out.
  const auto fail = [&t](TileUrlError error) {
    t.error_ = error;
    t.host_.clear();
    return t;
  };
  if (text.size() > kMaxTileUrlLength) return fail(TileUrlError::kTooLong);
  const size_t scheme = SchemeLength(text);
  if (scheme == 0) return fail(TileUrlError::kBadScheme);
  // Refuses spaces, control characters and everything outside ASCII; such characters have to be
  // percent-encoded in the address.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return fail(TileUrlError::kBadCharacter);
  // A port is left out of the host. The brace is a delimiter too, so an address that starts its
  // host with a placeholder has an empty host and is refused.
  const size_t hostEnd = text.find_first_of("/:?#{", scheme);
  t.host_ = std::string(text.substr(scheme, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - scheme));
  if (t.host_.empty() || t.host_.find('@') != std::string::npos) return fail(TileUrlError::kNoHost);
  std::transform(t.host_.begin(), t.host_.end(), t.host_.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // Every brace must open one of the three placeholders.
  for (size_t at = text.find_first_of("{}"); at != std::string_view::npos; at = text.find_first_of("{}", at + 1)) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("{z}") || rest.starts_with("{x}") || rest.starts_with("{y}")) {
      // Moves to the closing brace, and the loop's at + 1 then steps past it. Otherwise that brace
      // would be found next and refused as a stray one.
      at += 2;
      continue;
    }
    return fail(TileUrlError::kUnknownPlaceholder);
  }
  // The loop above only rejects unknown braces; these checks require each placeholder at least
  // once, and repeats are allowed.
  if (text.find("{z}") == std::string_view::npos) return fail(TileUrlError::kMissingZoom);
  if (text.find("{x}") == std::string_view::npos) return fail(TileUrlError::kMissingColumn);
  if (text.find("{y}") == std::string_view::npos) return fail(TileUrlError::kMissingRow);
  return t;
}

std::string TileUrlTemplate::Expand(const TileId& tile) const {
  if (!Valid()) return {};
  std::string url = text_;
  // Numbers contain no braces, so the three replacements cannot disturb one another.
  ReplaceAll(url, "{z}", std::to_string(tile.z));
  ReplaceAll(url, "{x}", std::to_string(tile.x));
  ReplaceAll(url, "{y}", std::to_string(tile.y));
  return url;
}

}  // namespace orvanta::maps
