// Drawing fewer points: a line reduced to four points per pixel column must
// cover the same pixels, markers one per pixel, and the hover read-out finds
// the point nearest in pixels.
#include "chart/decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>

using namespace orvanta::chart;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Same(const Point& a, const Point& b) {
  return (IsGap(a) && IsGap(b)) || (!IsGap(a) && !IsGap(b) && a.x == b.x && a.y == b.y);
}

::testing::AssertionResult SamePoints(const std::vector<Point>& got, const std::vector<Point>& want) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i) same = Same(got[i], want[i]);
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "got";
  for (const Point& p : got) failure << " (" << p.x << "," << p.y << ")";
  return failure;
}

// The lowest and highest y each column's points reach, and what the line
// does between columns (the pair of y values where it crosses from one
// column into the next, in order).
struct Footprint {
  std::map<int, std::pair<double, double>> extremes;
  std::vector<std::pair<double, double>> crossings;
};

Footprint FootprintOf(const std::vector<Point>& points, const PixelGrid& columns) {
  Footprint f;
  int previous = std::numeric_limits<int>::min();
  double previousY = 0;
  for (const Point& p : points) {
    const double scale = columns.pixels / (columns.high - columns.low);
    const int column = std::clamp(int(std::floor((p.x - columns.low) * scale)), -1, columns.pixels);
    auto [it, fresh] = f.extremes.try_emplace(column, p.y, p.y);
    if (!fresh) it->second = {std::min(it->second.first, p.y), std::max(it->second.second, p.y)};
    if (column != previous && previous != std::numeric_limits<int>::min()) f.crossings.push_back({previousY, p.y});
    previous = column;
    previousY = p.y;
  }
  return f;
}

TEST(Decimation, KeepsFirstLowestHighestAndLastOfEachColumnInOrder) {
  const PixelGrid columns{0, 10, 10};
  const std::vector<Point> points = {{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 4}, {0.5, 3}, {0.9, 6}, {1.2, 7}, {1.8, 7}};
  EXPECT_TRUE(
      SamePoints(ReduceToColumns(points, columns), {{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.9, 6}, {1.2, 7}, {1.8, 7}}));
  // The lowest before the highest stays in that order.
  EXPECT_TRUE(SamePoints(ReduceToColumns(std::vector<Point>{{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 5}, {0.5, 5}}, columns),
                         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.5, 5}}));
  // A column of one or two points is kept as it is.
  EXPECT_TRUE(SamePoints(ReduceToColumns(std::vector<Point>{{0.5, 1}, {3.5, 2}, {3.6, 3}}, columns),
                         {{0.5, 1}, {3.5, 2}, {3.6, 3}}));
}

TEST(Decimation, AFullMemoryOfReportsCoversTheSamePixelsFromAFewPointsPerColumn) {
  // Speed over time: 29124 reports, stops at zero, peaks, repeated times.
  std::mt19937 random(26);
  std::vector<Point> speed;
  double t = 0;
  for (int i = 0; i < 29124; ++i) {
    t += (random() % 10 == 0) ? 0 : double(random() % 120);
    speed.push_back({t, (random() % 7 == 0) ? 0.0 : double(random() % 130)});
  }
  const PixelGrid columns{0, t, 537};
  const std::vector<Point> reduced = ReduceToColumns(speed, columns);
  EXPECT_LE(reduced.size(), 4u * 538);
  const Footprint full = FootprintOf(speed, columns), drawn = FootprintOf(reduced, columns);
  EXPECT_EQ(drawn.extremes, full.extremes);
  EXPECT_EQ(drawn.crossings, full.crossings);
}

TEST(Decimation, TimeGoingBackKeepsEachVisitOfAColumn) {
  // The controller's clock was set back: the line returns to an earlier column.
  const PixelGrid columns{0, 100, 10};
  const std::vector<Point> points = {{1, 1}, {2, 2}, {3, 3}, {55, 50}, {56, 60}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
  const std::vector<Point> reduced = ReduceToColumns(points, columns);
  EXPECT_TRUE(SamePoints(reduced, {{1, 1}, {3, 3}, {55, 50}, {56, 60}, {4, 4}, {7, 7}}));
  EXPECT_EQ(FootprintOf(reduced, columns).crossings, FootprintOf(points, columns).crossings);
}

TEST(Decimation, GapsStayAndPointsOutsideTheAxisGatherAtItsSides) {
  const PixelGrid columns{0, 10, 10};
  EXPECT_TRUE(SamePoints(
      ReduceToColumns(
          std::vector<Point>{{0.1, kNaN}, {0.2, 1}, {0.3, 2}, {0.4, kNaN}, {0.5, kNaN}, {0.6, 3}, {kNaN, 4}, {0.7, 5}},
          columns),
      {{0.2, 1}, {0.3, 2}, {0, kNaN}, {0.6, 3}, {0, kNaN}, {0.7, 5}}));
  // Left of the axis: one run, whose last point is where the line comes in.
  const std::vector<Point> outside = {{-30, 1}, {-20, 8}, {-10, 2}, {-5, 3}, {0.5, 4}, {20, 9}, {30, 0}};
  EXPECT_TRUE(SamePoints(ReduceToColumns(outside, columns), {{-30, 1}, {-20, 8}, {-5, 3}, {0.5, 4}, {20, 9}, {30, 0}}));
  // Infinite values are far off the axis, not a crash.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ReduceToColumns(std::vector<Point>{{-inf, 1}, {inf, 2}, {5, inf}}, columns).size(), 3u);
}

TEST(Decimation, AnAxisWithoutWidthLeavesThePointsAsTheyAre) {
  const std::vector<Point> points = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
  for (const PixelGrid& grid :
       {PixelGrid{1, 1, 100}, PixelGrid{0, 10, 0}, PixelGrid{5, 0, 100}, PixelGrid{0, kNaN, 100}})
    EXPECT_TRUE(SamePoints(ReduceToColumns(points, grid), points));
  EXPECT_TRUE(ReduceToColumns({}, PixelGrid{0, 10, 10}).empty());
}

TEST(Decimation, MarkersOnePerPixelCell) {
  const PixelGrid columns{0, 100, 100}, rows{0, 10, 10};
  const std::vector<Point> marks = {{10.2, 5.1}, {10.7, 5.9}, {10.7, 6.1}, {11.0, 5.1}, {10.3, kNaN}, {10.4, 5.5}};
  EXPECT_TRUE(SamePoints(OnePerCell(marks, columns, rows), {{10.2, 5.1}, {10.7, 6.1}, {11.0, 5.1}}));
  // Without a usable grid every marker is drawn (gaps never are).
  EXPECT_EQ(OnePerCell(marks, PixelGrid{0, 0, 100}, rows).size(), 5u);
}

TEST(Decimation, NearestPointIsMeasuredInPixels) {
  // A day across 100 pixels, 0..100 km/h across 100 pixels: 10 s away but
  // 30 km/h lower is far, 1000 s away at the same speed is near.
  const PixelGrid columns{0, 86400, 100}, rows{0, 100, 100};
  const std::vector<Point> points = {{43210, 20}, {kNaN, 50}, {44200, 50}, {44200, 50}, {80000, 50}};
  EXPECT_EQ(NearestPoint(points, {43200, 50}, columns, rows, 10), std::optional<size_t>(2));  // the first of a tie
  EXPECT_EQ(NearestPoint(points, {43200, 22}, columns, rows, 10), std::optional<size_t>(0));
  EXPECT_EQ(NearestPoint(points, {20000, 50}, columns, rows, 10), std::nullopt);  // none within 10 pixels
  EXPECT_EQ(NearestPoint(points, {43200, kNaN}, columns, rows, 10), std::nullopt);
  EXPECT_EQ(NearestPoint({}, {1, 1}, columns, rows, 10), std::nullopt);
}

}  // namespace
