#pragma once
// A long track drawn at any zoom without drawing every point: for each zoom
// level the points that matter at that scale, found once and kept. The line
// is simplified (Douglas-Peucker, to within a fraction of a pixel at that
// zoom) between the ends of every stretch of one speed band that is long
// enough to be seen at that zoom, so each visible colour change stays where
// it was; segments shorter than the tolerance are then merged into their
// neighbours.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "maps/web_mercator.h"

namespace orvanta::maps {

// The points of `points` (each with its speed band `bands[i]`) to draw at
// `zoom`, as indices in order; the first and the last are always kept.
// `tolerancePixels`: how far the simplified line may leave the real one.
std::vector<uint32_t> SimplifyTrack(std::span<const WorldPoint> points, std::span<const uint8_t> bands, int zoom,
                                    double tolerancePixels = 0.6);

class TrackLevels {
 public:
  TrackLevels() = default;
  TrackLevels(std::vector<WorldPoint> points, std::vector<uint8_t> bands);

  std::span<const WorldPoint> Points() const { return points_; }
  std::span<const uint8_t> Bands() const { return bands_; }
  // The indices to draw at `zoom` (simplified the first time it is asked).
  const std::vector<uint32_t>& ForZoom(int zoom) const;

 private:
  std::vector<WorldPoint> points_;
  std::vector<uint8_t> bands_;
  mutable std::array<std::optional<std::vector<uint32_t>>, kMaxZoom + 1> levels_;
};

}  // namespace orvanta::maps
