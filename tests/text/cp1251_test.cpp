/*
 * Checks the conversion between UTF-8 and Windows-1251 in both directions from one table, and that
 * input which can't be converted gives an empty optional, not a substitute text.
 */
#include "text/cp1251.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

TEST(Cp1251, ConvertsBothWays) {
  const struct {
    const char* utf8;
    const char* cp1251;
  } cases[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"Профиль считан из контроллера",
       "\xCF\xF0\xEE\xF4\xE8\xEB\xFC \xF1\xF7\xE8\xF2\xE0\xED \xE8\xE7 "
       "\xEA\xEE\xED\xF2\xF0\xEE\xEB\xEB\xE5\xF0\xE0"},
      {"ЁёАЯая№", "\xA8\xB8\xC0\xDF\xE0\xFF\xB9"},
      {"€", "\x88"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), std::string(c.cp1251)) << c.utf8;
    EXPECT_EQ(Cp1251ToUtf8(c.cp1251), std::string(c.utf8)) << c.utf8;
  }
}

TEST(Cp1251, RefusesWhatItCannotRepresent) {
  // The first two are valid UTF-8 with characters the code page lacks; the last two are malformed,
  // "Ж\xD0" ending in a lead byte without its second byte.
  for (const char* utf8 : {"日本", "abc ß", "\xFF\xFE", "Ж\xD0"}) {
    EXPECT_FALSE(Utf8ToCp1251(utf8).has_value()) << utf8;
  }
  EXPECT_FALSE(Cp1251ToUtf8("ab\x98").has_value());  // 0x98 is undefined
  EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
