// Value axes of the charts: round steps, ticks on whole multiples, labels.
#include "chart/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orvanta::chart;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AxisTicks, RoundStepIsOneTwoOrFiveTimesAPowerOfTenAtLeastTheSpan) {
  struct Case {
    double span, step;
  };
  const Case cases[] = {
      {1, 1},     {1.01, 2},   {2, 2},       {2.5, 5},    {7, 10}, {20, 20}, {50, 50},  {51, 100},
      {0.3, 0.5}, {0.07, 0.1}, {3e-7, 5e-7}, {55.4, 100}, {0, 1},  {-5, 1},  {kInf, 1}, {kNaN, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundStepAtLeast(c.span), c.step) << c.span;
  // Five intervals over the calibration curve's litres.
  EXPECT_DOUBLE_EQ(RoundStepFor(-13.12, 264.33, 5), 100);
  EXPECT_DOUBLE_EQ(RoundStepFor(0, 120, 4), 50);
  EXPECT_DOUBLE_EQ(RoundStepFor(0, 120, 0), 200);  // never less than one interval
}

TEST(AxisTicks, RangeWidensToWholeStepsAndIsNeverEmpty) {
  struct Case {
    double low, high, step, wideLow, wideHigh;
  };
  const Case cases[] = {
      {-13.12, 264.33, 50, -50, 300}, {0, 255, 50, 0, 300}, {0, 100, 20, 0, 100},  // already on steps: unchanged
      {40, 40, 10, 40, 50},                                                        // one value: one step wide
      {100, 0, 20, 0, 100},                                                        // reversed
      {-0.3, -0.1, 0.1, -0.3, -0.1},
  };
  for (const Case& c : cases) {
    const ValueRange r = WidenToSteps(c.low, c.high, c.step);
    EXPECT_NEAR(r.low, c.wideLow, 1e-12) << c.low << ".." << c.high;
    EXPECT_NEAR(r.high, c.wideHigh, 1e-12) << c.low << ".." << c.high;
  }
}

TEST(AxisTicks, TicksAreExactMultiplesInsideTheRange) {
  EXPECT_EQ(TicksOf(0, 16, 4), (std::vector<double>{0, 4, 8, 12, 16}));
  EXPECT_EQ(TicksOf(-120, -40, 20), (std::vector<double>{-120, -100, -80, -60, -40}));
  EXPECT_EQ(TicksOf(0, 256, 64), (std::vector<double>{0, 64, 128, 192, 256}));
  EXPECT_EQ(TicksOf(-13.12, 264.33, 50), (std::vector<double>{0, 50, 100, 150, 200, 250}));
  // Exactly the numbers the labels name, not 0.30000000000000004.
  EXPECT_EQ(TicksOf(0, 0.3, 0.1), (std::vector<double>{0, 0.1, 0.2, 0.3}));
  // Ends that a rounding error puts a hair beside a tick still get it.
  EXPECT_EQ(TicksOf(0.1 + 0.2, 0.9, 0.3), (std::vector<double>{0.3, 0.6, 0.9}));
}

TEST(AxisTicks, NoTicksForUnusableInput) {
  EXPECT_TRUE(TicksOf(0, 10, 0).empty());
  EXPECT_TRUE(TicksOf(0, 10, -1).empty());
  EXPECT_TRUE(TicksOf(0, 10, kNaN).empty());
  EXPECT_TRUE(TicksOf(kNaN, 10, 1).empty());
  EXPECT_TRUE(TicksOf(0, kInf, 1).empty());
  EXPECT_TRUE(TicksOf(10, 0, 1).empty());
  // A step far too fine for the range: no million ticks.
  EXPECT_TRUE(TicksOf(0, 1e6, 1).empty());
  EXPECT_EQ(TicksOf(0, 999, 1).size(), 1000u);
}

TEST(AxisTicks, LabelsCarryTheDecimalsTheStepNeeds) {
  struct Case {
    double step;
    int decimals;
  };
  const Case cases[] = {{1, 0}, {20, 0}, {1e5, 0}, {0.5, 1}, {0.1, 1}, {0.25, 2}, {0.02, 2}, {1e-9, 6}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(DecimalsFor(c.step), c.decimals) << c.step;

  struct Label {
    double value;
    int decimals;
    const char* text;
  };
  const Label labels[] = {
      {-120, 0, "-120"}, {2.5, 1, "2.5"},    {0.3, 1, "0.3"},   {1e6, 0, "1000000"}, {-0.001, 2, "0.00"},
      {-0.0, 0, "0"},    {-1e-12, 1, "0.0"}, {-0.5, 1, "-0.5"}, {kNaN, 1, ""},       {1.5, 99, "1.500000"},
  };
  for (const Label& l : labels) EXPECT_EQ(FormatTick(l.value, l.decimals), l.text) << l.value;
}

}  // namespace
