// The findings' texts: values put into translated patterns, the report a
// terminal or a script reads, and an English text for every Russian one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "doctor/findings_report.h"
#include "doctor/user_text_format.h"
#include "text/english_texts.h"
#include "text/user_language.h"

using namespace orvanta;

namespace {
using orvanta::doctor::Finding;
using orvanta::doctor::FormatUserText;
using orvanta::text::Language;

// Switches the texts to English for the scope it is declared in. The destructor also runs when a
// failed ASSERT leaves the test early, so the tests that expect Russian are not disturbed. It sets
// Russian, not the language found before, so nesting two of these would end the English early.
class EnglishForOneTest {
 public:
  EnglishForOneTest() { orvanta::text::SetUserLanguage(Language::kEnglish); }
  ~EnglishForOneTest() { orvanta::text::SetUserLanguage(Language::kRussian); }
};

TEST(FormatUserTextTest, PutsValuesIntoThePatternOfTheUsersLanguage) {
  // The Russian pattern doubles as the key of the translation, so the same call gives the English
  // sentence further down once the language is switched.
  EXPECT_EQ(FormatUserText("Порт {} занят программой {} (процесс {}).", {"/dev/ttyUSB0", "minicom", "555"}),
            "Порт /dev/ttyUSB0 занят программой minicom (процесс 555).");
  // A value with braces in it is not a slot; slots without values stay empty.
  EXPECT_EQ(FormatUserText("Найден порт {}: {}.", {"{}"}), "Найден порт {}: .");
  // Values beyond the last slot are dropped.
  EXPECT_EQ(FormatUserText("Найден порт {}.", {"a", "b"}), "Найден порт a.");
  // A device naming itself with terminal controls does not reach the terminal with them.
  EXPECT_EQ(FormatUserText("Найден порт {}: {}.", {"/dev/ttyUSB0", "Evil\x1b[2J\nline\x7f"}),
            "Найден порт /dev/ttyUSB0: Evil?[2J?line?.");
  // Declared only here because it acts until the end of the scope; the checks above need Russian.
  EnglishForOneTest english;
  EXPECT_EQ(FormatUserText("Порт {} занят программой {} (процесс {}).", {"/dev/ttyUSB0", "minicom", "555"}),
            "The port /dev/ttyUSB0 is held by the program minicom (process 555).");
}

TEST(FindingsReportTest, MarksEachLineAndIndentsTheAdvice) {
  // A finding is its ok mark, its text and its advice. Empty advice adds no line to the report,
  // and the five spaces before real advice line it up with the text after the mark.
  const std::vector<Finding> findings = {{true, "Найден порт /dev/ttyUSB0.", ""},
                                         {false, "Порт /dev/ttyUSB0 занят.", "Закройте программу."}};
  EXPECT_EQ(orvanta::doctor::FindingsText(findings),
            "[OK] Найден порт /dev/ttyUSB0.\n[!!] Порт /dev/ttyUSB0 занят.\n     Закройте программу.\n");
  const auto json = nlohmann::json::parse(orvanta::doctor::FindingsJson(findings));
  // One problem is enough to make the overall "ok" false; the good finding alone, below, gives
  // true.
  EXPECT_FALSE(json["ok"]);
  EXPECT_EQ(json["findings"][1]["advice"], "Закройте программу.");
  EXPECT_TRUE(nlohmann::json::parse(orvanta::doctor::FindingsJson({findings[0]}))["ok"]);
}

TEST(FindingsReportTest, JsonSurvivesADeviceNameThatIsNotUtf8) {
  // The bytes ff and fe occur nowhere in UTF-8, and nlohmann's dump throws on such text by
  // default. The space after \xfe ends the escape; without it the "ad" of "adapter" would be read
  // as more hex digits.
  const std::vector<Finding> findings = {{true, "Найден порт /dev/ttyUSB0: \xff\xfe adapter.", ""}};
  const auto json = nlohmann::json::parse(orvanta::doctor::FindingsJson(findings));
  // Only the readable part is checked, which leaves open what the bad bytes are replaced with.
  EXPECT_NE(json["findings"][0]["text"].get<std::string>().find("adapter"), std::string::npos);
}

// Counts the places for values in a pattern; "Порт {} занят программой {} (процесс {})." has 3.
// Searching on from at + 2 steps over the pair just counted.
size_t Slots(std::string_view pattern) {
  size_t slots = 0;
  for (size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", at + 2)) ++slots;
  return slots;
}

// Every text the checks mark has its English translation in the table.
TEST(PortCheckTextsTest, EveryMarkedTextHasAnEnglishTranslation) {
  const std::filesystem::path source = ORVANTA_SOURCE_DIR;
  // Captures the literal between the quotes, with escaped quotes inside it. Only a mark around one
  // single literal matches. The raw string needs its own delimiter because the pattern contains )"
  // itself.
  const std::regex marked(R"re(OV_TEXT\("((?:[^"\\]|\\.)*)"\))re");
  int seen = 0;
  for (const auto& file : {source / "core/doctor/modem_manager_check.cpp", source / "core/doctor/brltty_check.cpp",
                           source / "core/doctor/port_holder_check.cpp",
                           source / "core/platform/posix/linux_port_checks.cpp",
                           source / "core/platform/win32/port_checks_win32.cpp"}) {
    std::ifstream in(file);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // A file that was moved or cannot be opened reads as empty and would otherwise pass with
    // nothing checked.
    ASSERT_FALSE(text.empty()) << file;
    for (std::sregex_iterator it(text.begin(), text.end(), marked), end; it != end; ++it, ++seen) {
      // The source spells a quote as \" while the table holds the plain character, so the
      // backslash is taken off before the lookup.
      const std::string russian = std::regex_replace((*it)[1].str(), std::regex(R"(\\(.))"), "$1");
      const std::string_view* english = orvanta::text::FindEnglishText(russian);
      ASSERT_NE(english, nullptr) << file.filename() << ": " << russian;
      // With fewer slots a value would vanish from the English sentence, with more a gap would
      // stay in it.
      EXPECT_EQ(Slots(*english), Slots(russian)) << russian;
    }
  }
  // Guards the search itself: if the marker's spelling changed, no text would match and the loops
  // would pass without checking anything.
  EXPECT_GT(seen, 20);
}

}  // namespace
