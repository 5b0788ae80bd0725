#pragma once
// Where a chart's value axis puts its ticks and how it writes them: round
// steps (1, 2 or 5 times a power of ten), ticks on whole multiples of the
// step, and labels with just the decimals the step needs.
#include <string>
#include <vector>

namespace orvanta::chart {

struct ValueRange {
  double low = 0;
  double high = 1;
};

// The smallest of 1, 2 or 5 times a power of ten that is at least `span`;
// 1 for a span that is not a positive finite number.
double RoundStepAtLeast(double span);

// A round step that cuts [low, high] into at most `maxIntervals` intervals
// (at least one).
double RoundStepFor(double low, double high, int maxIntervals);

// [low, high] widened to whole multiples of `step`, and never empty: a range
// of a single value becomes one step wide.
ValueRange WidenToSteps(double low, double high, double step);

// The multiples of `step` inside [low, high]; each is computed as a whole
// multiple of the step rounded to its decimals, so 0.1 steps give 0.3, not
// 0.30000000000000004.
// Empty for a step or range that is not finite, and capped at 1000 ticks.
std::vector<double> TicksOf(double low, double high, double step);

// The decimals a label needs to show every multiple of `step` exactly
// (0 for whole steps, 1 for 0.5, 2 for 0.25 ...), at most 6.
int DecimalsFor(double step);

// `value` with `decimals` decimals and a point, never "-0".
std::string FormatTick(double value, int decimals);

}  // namespace orvanta::chart
