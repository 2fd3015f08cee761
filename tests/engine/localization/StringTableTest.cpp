/*
 * Checks the pieces beneath a localized lookup. TextFormat fills numbered placeholders and counts
 * those it cannot fill, while StringTable loads a JSON document and finds texts and image names by
 * key and locale index, giving null when there is none.
 */
#include <gtest/gtest.h>

#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"

namespace {

using qf::Locale;
using qf::StringTable;
using qf::TextFormat;

struct FormatCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
  // Placeholders left in the result as written, such as {1} when there is one argument.
  int unresolved;
};

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatCases, FillsPlaceholders) {
  // Starts at -1 so that a count that was not written fails even where 0 is expected.
  int unresolved = -1;
  EXPECT_EQ(TextFormat::Format(GetParam().pattern, GetParam().args, &unresolved),
            GetParam().expected);
  EXPECT_EQ(unresolved, GetParam().unresolved);
}

// Doubled braces are literal: "{{0}} = {0}" with "x" gives "{0} = x" and counts nothing as
// unresolved.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFormatCases,
    ::testing::Values(FormatCase{"Sprzedaj za {0}", {"150"}, "Sprzedaj za 150", 0},
                      FormatCase{"{1}/{0}", {"5", "2"}, "2/5", 0},
                      FormatCase{"{0} i {0}", {"kot"}, "kot i kot", 0},
                      FormatCase{"brak {1}", {"a"}, "brak {1}", 1},
                      FormatCase{"{name}", {"a"}, "{name}", 1},
                      FormatCase{"{{0}} = {0}", {"x"}, "{0} = x", 0},
                      FormatCase{"open {0", {"x"}, "open {0", 1}, FormatCase{"", {}, "", 0},
                      FormatCase{"Zażółć gęślą jaźń {0}", {"ĄĘ"}, "Zażółć gęślą jaźń ĄĘ", 0}));

const std::vector<Locale> kLocales = {{"pl", "Polski"}, {"en", "English"}};

TEST(StringTable, FindsTextPerLocaleAndReportsUntranslated) {
  StringTable t("UI", kLocales);
  ASSERT_TRUE(
      t.Load(R"({"strings": {"play": {"pl": "Graj", "en": "Play"}, "onlyPl": {"pl": "Tylko"}},
                         "images": {"logo": {"pl": "logo_pl", "en": "logo_en"}}})"));
  ASSERT_NE(t.FindString("play", 0), nullptr);
  EXPECT_EQ(*t.FindString("play", 0), "Graj");
  EXPECT_EQ(*t.FindString("play", 1), "Play");
  // The table itself does not fall back to another locale; it reports the gap to its caller.
  EXPECT_EQ(t.FindString("onlyPl", 1), nullptr);
  EXPECT_EQ(t.FindString("missing", 0), nullptr);
  // Two locales are known, so index 7 is out of range and gives null.
  EXPECT_EQ(t.FindString("play", 7), nullptr);
  EXPECT_EQ(*t.FindImage("logo", 1), "logo_en");
}

TEST(StringTable, MalformedDocumentIsRejectedAndTheOldContentKept) {
  StringTable t("UI", kLocales);
  ASSERT_TRUE(t.Load(R"({"strings": {"play": {"pl": "Graj"}}})"));
  // Broken syntax first, then a wrong type at the root, the section, the entry and the text.
  for (const char* bad : {"{", "[1]", R"({"strings": 3})", R"({"strings": {"a": "flat"}})",
                          R"({"strings": {"a": {"pl": 5}}})"}) {
    std::string error;
    EXPECT_FALSE(t.Load(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(*t.FindString("play", 0), "Graj");
}

}  // namespace
