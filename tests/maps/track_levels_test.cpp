// The track simplified for a zoom level: it stays within the tolerance of
// the real line, keeps every colour change that can be seen, and gets
// shorter as the map zooms out.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "maps/track_levels.h"

using namespace orvanta::maps;

namespace {

double DistanceToSegment(WorldPoint p, WorldPoint a, WorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
  const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// A wandering vehicle: small random turns, speeds drifting across bands.
struct Walk {
  std::vector<WorldPoint> points;
  std::vector<uint8_t> bands;
  explicit Walk(size_t n, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> turn(0, 0.3);
    std::uniform_int_distribution<int> change(0, 9);
    WorldPoint p = ToWorld(55.0, 37.0);
    double heading = 0;
    int band = 3;
    for (size_t i = 0; i < n; ++i) {
      heading += turn(rng);
      p.x += std::cos(heading) * 2e-7;
      p.y += std::sin(heading) * 2e-7;
      if (change(rng) == 0) band = std::clamp(band + (change(rng) < 5 ? -1 : 1), 0, 12);
      points.push_back(p);
      bands.push_back(uint8_t(band));
    }
  }
};

TEST(TrackLevels, StaysWithinTheToleranceAndShrinksWhenZoomedOut) {
  const Walk walk(5000);
  size_t previous = 0;
  for (int zoom : {18, 14, 10, 6}) {
    const auto kept = SimplifyTrack(walk.points, walk.bands, zoom, 0.6);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), walk.points.size() - 1);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    if (previous) EXPECT_LT(kept.size(), previous) << zoom;
    previous = kept.size();
    // Every real point lies near the drawn line: within the tolerance, plus
    // the merged stretches (one more tolerance).
    const double tolerance = 0.6 / WorldPixels(zoom);
    for (size_t k = 1; k < kept.size(); ++k)
      for (uint32_t i = kept[k - 1]; i <= kept[k]; ++i)
        ASSERT_LE(DistanceToSegment(walk.points[i], walk.points[kept[k - 1]], walk.points[kept[k]]), 2.01 * tolerance)
            << "zoom " << zoom << " point " << i;
  }
  EXPECT_LT(previous, walk.points.size() / 50) << "at zoom 6 the whole walk is a few pixels";
}

TEST(TrackLevels, AColourChangeOnAStraightRoadIsKept) {
  // A straight road: fast for the first half, slow for the second. A plain
  // simplification would keep the two ends and paint it all slow.
  std::vector<WorldPoint> points;
  std::vector<uint8_t> bands;
  for (int i = 0; i <= 200; ++i) {
    points.push_back({0.5 + i * 1e-6, 0.5});
    bands.push_back(i <= 100 ? 9 : 2);
  }
  const auto kept = SimplifyTrack(points, bands, 16);
  ASSERT_EQ(kept, (std::vector<uint32_t>{0, 100, 200}));
  EXPECT_EQ(bands[kept[1]], 9);
  EXPECT_EQ(bands[kept[2]], 2);

  // The same road at a zoom where it is under a pixel long: the colours
  // cannot be seen, and the line is its two ends.
  EXPECT_EQ(SimplifyTrack(points, bands, 2), (std::vector<uint32_t>{0, 200}));
}

TEST(TrackLevels, AFullMemoryIsSimplifiedOncePerZoom) {
  const Walk walk(29124);
  const TrackLevels levels(walk.points, walk.bands);
  const auto& first = levels.ForZoom(11);
  EXPECT_EQ(&levels.ForZoom(11), &first) << "kept, not simplified again";
  EXPECT_LT(first.size(), walk.points.size() / 10);
  EXPECT_EQ(levels.ForZoom(99).size(), levels.ForZoom(kMaxZoom).size());
  EXPECT_TRUE(SimplifyTrack({}, {}, 5).empty());
  const WorldPoint one[] = {{0.3, 0.3}};
  const uint8_t band[] = {0};
  EXPECT_EQ(SimplifyTrack(one, band, 5), (std::vector<uint32_t>{0}));
}

}  // namespace
