#include "chart/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "fileio/number_text.h"

namespace orvanta::chart {

namespace {
constexpr size_t kMostTicks = 1000;
constexpr int kMostDecimals = 6;

// Slack for values a rounding error puts just beside a multiple of the step.
constexpr double kSlack = 1e-9;
}  // namespace

double RoundStepAtLeast(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(span)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= span * (1 - kSlack)) return factor * power;
  return 10 * power;
}

double RoundStepFor(double low, double high, int maxIntervals) {
  return RoundStepAtLeast((high - low) / std::max(1, maxIntervals));
}

ValueRange WidenToSteps(double low, double high, double step) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high)) return {low, high};
  if (high < low) std::swap(low, high);
  const double first = std::floor(low / step + kSlack);
  const double last = std::max(std::ceil(high / step - kSlack), first + 1);
  return {first * step, last * step};
}

std::vector<double> TicksOf(double low, double high, double step) {
  std::vector<double> ticks;
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high) || high < low) return ticks;
  const double first = std::ceil(low / step - kSlack);
  const double last = std::floor(high / step + kSlack);
  if (!(last - first < double(kMostTicks))) return ticks;
  // Rounded to the decimals of the step (3 * 0.1 is 0.30000000000000004);
  // a step finer than the labels show is left as it is.
  const int decimals = DecimalsFor(step);
  const double scale = std::pow(10.0, decimals);
  for (double k = first; k <= last; ++k)
    ticks.push_back(decimals < kMostDecimals ? std::round(k * step * scale) / scale : k * step);
  return ticks;
}

int DecimalsFor(double step) {
  if (!(step > 0) || !std::isfinite(step)) return 0;
  for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::round(scaled) >= 1 && std::abs(scaled - std::round(scaled)) < 1e-6 * scaled) return decimals;
  }
  return kMostDecimals;
}

std::string FormatTick(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  // FixedDecimal writes a point whatever the C locale says (the desktop
  // program runs under the user's locale, whose printf writes a comma).
  std::string result = FixedDecimal(value, std::clamp(decimals, 0, kMostDecimals));
  // -0.00 and the like: a value that rounds to zero is written as zero.
  if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  return result;
}

}  // namespace orvanta::chart
