#pragma once
// The map's scale bar: a round length (1, 2 or 5 times a power of ten
// metres) no longer than the room given, and its label as a whole number
// with its unit: metres below a kilometre, kilometres from one on
// ("500 м", "2 км", "2000 км").
#include <cstdint>

namespace orvanta::maps {

struct ScaleBar {
  double pixels = 0;       // 0: no bar (the ground is unknown)
  int64_t value = 0;       // the label's number
  bool kilometres = false; // the label's unit
};

ScaleBar ChooseScaleBar(double metresPerPixel, double maxPixels);

}  // namespace orvanta::maps
