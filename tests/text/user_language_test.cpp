// The user's language: parsing it, finding it in a locale, and the texts
// in it; files keep their Russian contents whatever the language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fileio/bounded_file.h"
#include "reports/report_columns.h"
#include "reports/report_fixtures.h"
#include "reports/text_export.h"
#include "text/user_language.h"

using namespace orvanta;

namespace {
using orvanta::text::Language;

// Every test leaves the process Russian, as the other tests expect it.
class UserLanguageTest : public testing::Test {
 protected:
  // The language is process-wide state. GoogleTest runs TearDown after a fatal failure too, so a
  // test may switch to English and need not switch back itself.
  void TearDown() override { orvanta::text::SetUserLanguage(Language::kRussian); }
};

TEST_F(UserLanguageTest, ParsesOnlyTheTwoNames) {
  EXPECT_EQ(orvanta::text::ParseLanguage("ru"), Language::kRussian);
  EXPECT_EQ(orvanta::text::ParseLanguage("en"), Language::kEnglish);
  // The match is exact: another case, a region suffix or a trailing space makes the name unknown,
  // and the result is nullopt rather than a default language.
  for (const char* other : {"", "RU", "En", "de", "english", "ru_RU", "ru "})
    EXPECT_EQ(orvanta::text::ParseLanguage(other), std::nullopt) << other;
}

TEST_F(UserLanguageTest, LocaleNamesTheLanguage) {
  struct Case {
    const char* locale;
    Language language;
  };
  // The language part ends at '_', '-', '.', '@' or the end of the string and must be exactly
  // "ru". So "ru@euro" is Russian, while "rue_UA", which only begins with the same letters, and
  // "r" are English. English is also the answer for an empty locale.
  const Case cases[] = {
      {"ru_RU.UTF-8", Language::kRussian}, {"ru", Language::kRussian},          {"ru_UA.KOI8-U", Language::kRussian},
      {"ru-RU", Language::kRussian},       {"ru@euro", Language::kRussian},     {"ru.CP1251", Language::kRussian},
      {"en_US.UTF-8", Language::kEnglish}, {"C", Language::kEnglish},           {"POSIX", Language::kEnglish},
      {"C.UTF-8", Language::kEnglish},     {"", Language::kEnglish},            {"de_DE", Language::kEnglish},
      {"rue_UA", Language::kEnglish},      {"r", Language::kEnglish},
  };
  for (const Case& c : cases) EXPECT_EQ(orvanta::text::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(UserLanguageTest, MessagesLocaleIsTheFirstSetOfLcAllLcMessagesLang) {
  using orvanta::text::MessagesLocale;
  EXPECT_EQ(MessagesLocale("ru_RU", "en_US", "de_DE"), "ru_RU");
  // An empty string counts as unset and passes the choice on to the next argument; here the second
  // one decides, and "ru_RU" in third place has no effect.
  EXPECT_EQ(MessagesLocale("", "en_US", "ru_RU"), "en_US");
  EXPECT_EQ(MessagesLocale("", "", "ru_RU"), "ru_RU");
  EXPECT_EQ(MessagesLocale("", "", ""), "");
}

TEST_F(UserLanguageTest, TextsInEachLanguage) {
  const std::string_view known = "Контроллер не отвечает.";
  const std::string_view unknown = "Текст, которого нет в таблице";
  // Must come before the switch below. It also relies on TearDown having restored Russian if
  // another test of this fixture ran earlier in the process.
  EXPECT_EQ(orvanta::text::UserLanguage(), Language::kRussian) << "Russian until set";
  EXPECT_EQ(orvanta::text::UserText(known), known);
  orvanta::text::SetUserLanguage(Language::kEnglish);
  EXPECT_EQ(orvanta::text::UserText(known), "The controller does not answer.");
  EXPECT_EQ(orvanta::text::UserText(unknown), unknown) << "a text without a translation stays as it is";
  // The NUL-terminated form ends where the translation ends.
  const char* english = orvanta::text::UserText("Контроллер не отвечает.");
  EXPECT_EQ(std::strlen(english), std::strlen("The controller does not answer."));
}

TEST_F(UserLanguageTest, TemplatesAreTranslatedWholeAndFilled) {
  const std::string path(300, 'x');  // longer than any fixed buffer
  // The template itself, with %s still in it, is what gets translated; the path is filled in
  // afterwards, since no table could hold a text for every path.
  EXPECT_EQ(orvanta::text::UserFormat(OV_TEXT("Порт %s занят другой программой."), path.c_str()),
            "Порт " + path + " занят другой программой.");
  orvanta::text::SetUserLanguage(Language::kEnglish);
  EXPECT_EQ(orvanta::text::UserFormat(OV_TEXT("Порт %s занят другой программой."), path.c_str()),
            "Port " + path + " is in use by another program.");
  // Both languages take the same arguments in the same order: 3 fills the first %u and 7 the
  // second, so a translation must keep the order and types of its placeholders.
  EXPECT_EQ(orvanta::text::UserFormat(OV_TEXT("Передача продолжается с блока %u из %u"), 3u, 7u),
            "Transfer resumes at block 3 of 7");
}

TEST_F(UserLanguageTest, CoreMessagesComeInTheUserLanguage) {
  // Filled by hand, so no file is needed. The same status is described in both languages, which
  // shows that the language is applied when the text is made, not when the error is recorded.
  orvanta::FileReadStatus tooLarge;
  tooLarge.error = orvanta::FileReadError::kTooLarge;
  tooLarge.limit = 164;
  EXPECT_EQ(orvanta::DescribeFileReadError(tooLarge), "файл больше 164 байт: слишком велик для файла этого вида");
  orvanta::text::SetUserLanguage(Language::kEnglish);
  EXPECT_EQ(orvanta::DescribeFileReadError(tooLarge),
            "the file is larger than 164 bytes: too large for a file of this kind");
}

// The screen shows the report list's titles and cells in the user's
// language; the text export file keeps its Russian header and cells.
TEST_F(UserLanguageTest, FilesStayRussianWhenTheScreenIsEnglish) {
  // The ignition flag is set for the last check of this test, where column 16 of this report must
  // read "Broken" on an English screen.
  ReportPoint broken = testutil::Report(19, {2026, 12, 14, 9, 30, 22},
                                          kStatusTimeValid | kStatusIgnitionBreak);
  const std::vector<ReportPoint> reports{broken};
  // A fixed creation time lets the two exports be compared as whole strings.
  const ControllerTime created{2026, 12, 14, 10, 0, 0};
  // The reference texts are taken while the language is still Russian. Taken after the switch,
  // they would be compared with texts made under the same language, and the test would prove
  // nothing.
  const std::string russianFile = orvanta::FormatTextExport(reports, 31, 0, created);
  const std::string russianHeader = orvanta::TextExportHeader();

  orvanta::text::SetUserLanguage(Language::kEnglish);
  EXPECT_EQ(orvanta::FormatTextExport(reports, 31, 0, created), russianFile);
  EXPECT_EQ(orvanta::TextExportHeader(), russianHeader);
  // Equality alone would also hold for a header that was English both times, so a Russian word is
  // looked for as well.
  EXPECT_NE(russianHeader.find("Время"), std::string::npos);
  // Column 0 has two titles: the one for files stays Russian, while the one for the screen follows
  // the language.
  EXPECT_EQ(orvanta::ReportColumnFileTitle(0), "Время");
  EXPECT_EQ(orvanta::ReportColumnTitle(0), "Time");
  EXPECT_EQ(orvanta::ReportColumnTitle(8), "AN1");
  EXPECT_EQ(orvanta::ReportCellText(broken, 16, 0), "Broken");
}

}  // namespace
