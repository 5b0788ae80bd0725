/*
 * Picks one address from the environment or the settings, parses it and attaches an attribution.
 * The map file is copied first, so every return carries it, even those that leave online unset.
 */
#include "maps/tile_source_choice.h"

namespace orvanta::maps {

TileSourceChoice ChooseTileSource(const MapSettings& settings, const std::optional<std::string>& environmentUrl) {
  TileSourceChoice choice;
  choice.mapFile = settings.mapFile;
  std::string url;
  std::string attribution = settings.tileAttribution;
  if (environmentUrl) {
    url = *environmentUrl;
    // The settings' attribution belongs to the settings' server, so it is not shown for this one.
    attribution.clear();
  } else if (settings.online != OnlineMapsAnswer::kOff) {
    url = settings.tileUrl;
    choice.askFirst = settings.online == OnlineMapsAnswer::kNotAsked;
  }
  if (url.empty()) {
    // With no server to contact there is nothing to ask about.
    choice.askFirst = false;
    return choice;
  }
  TileUrlTemplate parsed = TileUrlTemplate::Parse(url);
  if (!parsed.Valid()) {
    choice.urlError = parsed.Error();
    choice.askFirst = false;
    return choice;
  }
  // OpenStreetMap's own servers always get the attribution their policy asks for.
  const std::string& host = parsed.Host();
  // The leading dot limits the suffix match to real subdomains: "notopenstreetmap.org" does not
  // match.
  if (host == "openstreetmap.org" || host.ends_with(".openstreetmap.org"))
    attribution = kOpenStreetMapAttribution;
  else if (attribution.empty())
    attribution = host;
  choice.attribution = attribution;
  // Moved last, because host refers into parsed.
  choice.online = std::move(parsed);
  return choice;
}

}  // namespace orvanta::maps
