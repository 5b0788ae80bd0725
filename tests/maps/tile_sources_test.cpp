// Tile server addresses, the bytes a tile claims to be, attributions as
// plain text, and which source the map takes from the settings and the
// environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/tile_image.h"
#include "maps/tile_source_choice.h"
#include "maps/tile_url.h"

using namespace orvanta::maps;

namespace {

TEST(TileUrl, TakesOnlyWebAddressesWithAllThreePlaceholders) {
  struct Case {
    std::string text;
    TileUrlError error;
  };
  const Case cases[] = {
      {kDefaultTileUrl, TileUrlError::kNone},
      {"HTTP://127.0.0.1:8080/t/{z}/{x}/{y}.png?key=a&b=c", TileUrlError::kNone},
      {"https://tiles.example/{z}/{y}/{x}", TileUrlError::kNone},
      {"file:///etc/{z}/{x}/{y}", TileUrlError::kBadScheme},
      {"ftp://host/{z}/{x}/{y}", TileUrlError::kBadScheme},
      {"javascript:{z}{x}{y}", TileUrlError::kBadScheme},
      {"tile.openstreetmap.org/{z}/{x}/{y}.png", TileUrlError::kBadScheme},
      {"https:///{z}/{x}/{y}", TileUrlError::kNoHost},
      {"https://user@host/{z}/{x}/{y}", TileUrlError::kNoHost},
      {"https://host/{z}/{x}.png", TileUrlError::kMissingRow},
      {"https://host/{x}/{y}.png", TileUrlError::kMissingZoom},
      {"https://host/{z}/{y}.png", TileUrlError::kMissingColumn},
      {"https://host/{z}/{x}/{y}/{s}.png", TileUrlError::kUnknownPlaceholder},
      {"https://host/{z}/{x}/{y}}", TileUrlError::kUnknownPlaceholder},
      {"https://host/{z}/{x}/{y} .png", TileUrlError::kBadCharacter},
      {"https://host/{z}/{x}/{y}\r\nX: 1", TileUrlError::kBadCharacter},
      {"https://h\xC3\xB6st/{z}/{x}/{y}", TileUrlError::kBadCharacter},
      {"https://host/{z}/{x}/{y}?" + std::string(kMaxTileUrlLength, 'a'), TileUrlError::kTooLong},
  };
  for (const Case& c : cases) {
    const TileUrlTemplate t = TileUrlTemplate::Parse(c.text);
    EXPECT_EQ(t.Error(), c.error) << c.text;
    EXPECT_EQ(t.Valid(), c.error == TileUrlError::kNone);
    if (!t.Valid()) EXPECT_EQ(t.Expand({1, 0, 0}), "");
  }
  const TileUrlTemplate t = TileUrlTemplate::Parse("https://Tiles.Example:81/{z}/{x}/{y}.png?z={z}");
  EXPECT_EQ(t.Host(), "tiles.example");
  EXPECT_EQ(t.Expand({14, 9876, 5432}), "https://Tiles.Example:81/14/9876/5432.png?z=14");
  EXPECT_TRUE(IsWebUrl("hTTps://x"));
  EXPECT_FALSE(IsWebUrl("file:///tmp/a.png"));
  EXPECT_FALSE(IsWebUrl("data:image/png;base64,"));
}

TEST(TileImage, TellsRasterTilesFromEverythingElse) {
  struct Case {
    std::vector<uint8_t> bytes;
    TileFormat format;
  };
  const Case cases[] = {
      {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}, TileFormat::kPng},
      {{0xFF, 0xD8, 0xFF, 0xE0}, TileFormat::kJpeg},
      {{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P'}, TileFormat::kWebp},
      {{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'}, TileFormat::kUnknown},
      {{0x1F, 0x8B, 8, 0}, TileFormat::kVector},
      {{'<', 'h', 't', 'm', 'l', '>'}, TileFormat::kUnknown},
      {{0x89, 'P', 'N'}, TileFormat::kUnknown},
      {{}, TileFormat::kUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SniffTileFormat(c.bytes), c.format) << c.bytes.size();
}

TEST(TileImage, AttributionsBecomePlainBoundedText) {
  struct Case {
    std::string html, text;
  };
  const Case cases[] = {
      {"<a href=\"https://www.openstreetmap.org/copyright\">&copy; OpenStreetMap contributors</a>",
       "© OpenStreetMap contributors"},
      {"  Map\n\tdata &amp; tiles &lt;x&gt;  ", "Map data & tiles <x>"},
      {"<b>bold</b> <i unclosed", "bold"},
      {"&unknown; entity", "&unknown; entity"},
      {"Карта © Депо", "Карта © Депо"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainAttribution(c.html), c.text) << c.html;
  std::string longText;
  for (int i = 0; i < 300; ++i) longText += "ё";
  const std::string cut = PlainAttribution(longText);
  EXPECT_EQ(cut.size(), kMaxAttributionLength * 2) << "cut at a whole character";
}

TEST(TileSourceChoice, FileFirstThenTheEnvironmentThenTheSettings) {
  MapSettings defaults;
  MapSettings other;
  other.tileUrl = "https://maps.depot.example/{z}/{x}/{y}.png";
  other.online = OnlineMapsAnswer::kOn;
  MapSettings titled = other;
  titled.tileAttribution = "Депо";
  MapSettings off;
  off.online = OnlineMapsAnswer::kOff;
  MapSettings withFile = off;
  withFile.mapFile = "/maps/region.mbtiles";
  MapSettings emptyUrl;
  emptyUrl.tileUrl.clear();
  MapSettings badUrl;
  badUrl.tileUrl = "ftp://x/{z}/{x}/{y}";
  MapSettings claimsOsm;
  claimsOsm.tileUrl = kDefaultTileUrl;
  claimsOsm.tileAttribution = "mine";

  struct Case {
    const char* name;
    MapSettings settings;
    std::optional<std::string> environment;
    std::string url, attribution, file;
    bool askFirst;
    std::optional<TileUrlError> error;
  };
  const Case cases[] = {
      {"defaults ask first", defaults, std::nullopt, kDefaultTileUrl, kOpenStreetMapAttribution, "", true, {}},
      {"another server, answered", other, std::nullopt, other.tileUrl, "maps.depot.example", "", false, {}},
      {"its own attribution", titled, std::nullopt, other.tileUrl, "Депо", "", false, {}},
      {"OpenStreetMap keeps its attribution", claimsOsm, std::nullopt, kDefaultTileUrl, kOpenStreetMapAttribution, "",
       true, {}},
      {"turned off", off, std::nullopt, "", "", "", false, {}},
      {"map file, online off", withFile, std::nullopt, "", "", withFile.mapFile, false, {}},
      {"empty address", emptyUrl, std::nullopt, "", "", "", false, {}},
      {"bad address", badUrl, std::nullopt, "", "", "", false, TileUrlError::kBadScheme},
      {"environment overrides, no question", defaults, "http://127.0.0.1:5/{z}/{x}/{y}.png",
       "http://127.0.0.1:5/{z}/{x}/{y}.png", "127.0.0.1", "", false, {}},
      {"environment even when turned off", off, "http://127.0.0.1:5/{z}/{x}/{y}.png",
       "http://127.0.0.1:5/{z}/{x}/{y}.png", "127.0.0.1", "", false, {}},
      {"empty environment: offline", defaults, "", "", "", "", false, {}},
      {"environment's bad address", defaults, "file:///{z}/{x}/{y}", "", "", "", false, TileUrlError::kBadScheme},
  };
  for (const Case& c : cases) {
    const TileSourceChoice choice = ChooseTileSource(c.settings, c.environment);
    EXPECT_EQ(choice.online ? choice.online->Text() : "", c.url) << c.name;
    EXPECT_EQ(choice.attribution, c.attribution) << c.name;
    EXPECT_EQ(choice.mapFile, c.file) << c.name;
    EXPECT_EQ(choice.askFirst, c.askFirst) << c.name;
    EXPECT_EQ(choice.urlError, c.error) << c.name;
  }
}

}  // namespace
