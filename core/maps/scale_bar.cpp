/*
 * Turns the ground width of the available room into a round length through ScaleBarMetres, then
 * derives the bar's pixels, unit and number from it.
 */
#include "maps/scale_bar.h"

#include <cmath>

#include "reports/track_geometry.h"

namespace orvanta::maps {

ScaleBar ChooseScaleBar(double metresPerPixel, double maxPixels) {
  // Written as negated comparisons so that NaN also yields the empty bar.
  if (!(metresPerPixel > 0) || !(maxPixels > 0)) return {};
  const double metres = ScaleBarMetres(metresPerPixel * maxPixels);
  if (metres <= 0) return {};
  ScaleBar bar;
  bar.pixels = metres / metresPerPixel;
  bar.kilometres = metres >= 1000;
  bar.value = int64_t(std::llround(bar.kilometres ? metres / 1000 : metres));
  return bar;
}

}  // namespace orvanta::maps
