// Pacing output to the line's speed.
#include "sim/pacer.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using orvanta::sim::Pacer;

TEST(Pacer, FiftySevenThousandSixHundredBaudCarriesFiftySevenSixtyCharactersASecond) {
  Pacer pacer(57600);
  ASSERT_TRUE(pacer.Paced());
  EXPECT_EQ(pacer.Schedule(0, 5760), 1000000);
  // Back to back: the next group follows the first, even when looked at late.
  EXPECT_EQ(pacer.Schedule(1003000, 16), 1000000 + 2778);
  // After a pause the line starts again from the present.
  EXPECT_EQ(pacer.Schedule(5000000, 1), 5000000 + 174);
}

TEST(Pacer, ZeroBaudIsUnpaced) { EXPECT_FALSE(Pacer(0).Paced()); }

}  // namespace
