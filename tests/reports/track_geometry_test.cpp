// The track picture's geometry: projection, picking, speed colours, scale bar.
#include "reports/track_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
using namespace orvanta;

// Value-initialisation zeroes the fields not set here, so two points differ only in place and
// speed.
ReportPoint At(double lat, double lon, uint8_t speed = 0) {
  ReportPoint r{};
  r.latitude = lat;
  r.longitude = lon;
  r.speed = speed;
  return r;
}

TEST(TrackGeometry, ProjectionKeepsGroundProportionsNorthUpInsideTheMargins) {
  // A square of about 1.1 km at 60 degrees north: a degree of longitude is
  // half as long there as one of latitude.
  const std::vector<ReportPoint> reports = {At(60.0, 30.0), At(60.01, 30.0), At(60.01, 30.02), At(60.0, 30.02)};
  const TrackProjection p(reports, 400, 300, 20);
  ASSERT_EQ(p.Points().size(), 4u);
  const auto& pts = p.Points();
  // Corner 0 to 1 is the western side and corner 1 to 2 the northern one. y grows downwards, so
  // the northern corner has the smaller y and the difference comes out positive.
  const double north = pts[0].y - pts[1].y, east = pts[2].x - pts[1].x;
  EXPECT_GT(north, 0) << "north is up";
  // The square spans 0.02 degrees of longitude and 0.01 of latitude, hence the factor 2; the
  // cosine is taken at the middle latitude, which gives about 0.9998.
  EXPECT_NEAR(east / north, 2 * std::cos(60.005 * M_PI / 180), 1e-3);
  for (const auto& q : pts) {
    // The slack of 1e-9 allows for rounding at a corner that lies exactly on a margin.
    EXPECT_GE(q.x, 20 - 1e-9);
    EXPECT_LE(q.x, 380 + 1e-9);
    EXPECT_GE(q.y, 20 - 1e-9);
    EXPECT_LE(q.y, 280 + 1e-9);
  }
  EXPECT_NEAR(p.MetresPerUnit() * north, 0.01 * 111320, 1);
}

TEST(TrackGeometry, UnplaceablePositionsAreLeftOutAndASinglePlaceIsCentred) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Only index 1 can be placed: 0,0 counts as no position, 91 and -181 are out of range, and NaN
  // is no number.
  const std::vector<ReportPoint> reports = {At(0, 0), At(55.75, 37.61), At(91, 0), At(0, -181), At(nan, 10)};
  const TrackProjection p(reports, 200, 100, 10);
  ASSERT_EQ(p.Points().size(), 1u);
  // The index counts in the source reports, not among the points kept, so a picked point leads
  // back to its report.
  EXPECT_EQ(p.Points()[0].index, 1u);
  EXPECT_DOUBLE_EQ(p.Points()[0].x, 100);
  EXPECT_DOUBLE_EQ(p.Points()[0].y, 50);
  EXPECT_FALSE(p.PointOf(0));
  EXPECT_TRUE(p.PointOf(1));
  EXPECT_FALSE(p.PointOf(9));
  EXPECT_TRUE(TrackProjection({}, 100, 100, 10).Empty());
}

TEST(TrackGeometry, NearestReportWithinTheRadius) {
  const std::vector<ReportPoint> reports = {At(50, 10), At(50, 10.5), At(50, 11)};
  const TrackProjection p(reports, 300, 100, 0);
  const TrackPoint middle = *p.PointOf(1);
  // The offset of 3 and 3 is about 4.2 units away, inside the radius of 12; the next probe, 40
  // units off, finds nothing.
  EXPECT_EQ(p.Nearest(middle.x + 3, middle.y - 3, 12), 1u);
  EXPECT_EQ(p.Nearest(middle.x, middle.y + 40, 12), std::nullopt);
}

TEST(TrackGeometry, SpeedBandsRunFromBlueToRed) {
  EXPECT_EQ(SpeedBand(0), 0);
  EXPECT_EQ(SpeedBand(59), 5);
  EXPECT_EQ(SpeedBand(255), kSpeedBands - 1);
  const Rgb slow = SpeedBandColour(0), fast = SpeedBandColour(kSpeedBands - 1);
  EXPECT_GT(slow.b, slow.r);
  EXPECT_GT(fast.r, fast.b);
  EXPECT_EQ(fast.g, 0);
}

TEST(TrackGeometry, ScaleBarLengthsAreRound) {
  struct Case {
    double max, bar;
  };
  // The bar is the longest 1, 2 or 5 times a power of ten that fits: 19.9 gives 10 and 3700 gives
  // 2000. Below one metre it is 0.
  const Case cases[] = {{0.5, 0}, {1, 1}, {7, 5}, {19.9, 10}, {250, 200}, {999, 500}, {1000, 1000}, {3700, 2000}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ScaleBarMetres(c.max), c.bar) << c.max;
}

}  // namespace
