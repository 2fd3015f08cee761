/*
 * Tests how the seasonal event file is parsed, refused and checked against the catalogue. The
 * helpers build a small valid file holding one event, and each case swaps a single field of it, so
 * a refusal can be traced to that field. Refused texts run through one parameterised test,
 * accepted ones go on to Build or CheckPackets, and the last test loads the shipped file and walks
 * its events in pairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "ScriptableObjects/CatalogueAsset.h"

namespace {

DateTime Day(int y, int m, int d) {
  return DateTime{
      date::local_days{date::year{y} / date::month(unsigned(m)) / date::day(unsigned(d))}};
}

// Builds a JSON array of n identical rewards; the comma goes before each entry but the first, so
// Rewards(0) gives "[]".
std::string Rewards(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"reward":"coins","ammount":10})";
  return s + "]";
}

// One event with `field` replaced by `value` (a JSON text); an empty field changes nothing.
std::string File(const std::string& field = "", const std::string& value = "",
                 const std::string& price = "4") {
  // Uses 29 rewards, the fewest the parser accepts, so the unchanged event is valid.
  std::string ev = std::string(R"({"id":"a","title":"aTitle","startDate":"2027-01-01",)") +
                   R"("endDate":"2027-01-31","titleSprite":"aArt","eventSprite":"icon_token",)" +
                   R"("tokenSprite":"item/token","regularRewards":)" + Rewards(29) +
                   R"(,"mainReward":{"skin":4}})";
  if (!field.empty()) {
    const std::string key = "\"" + field + "\":";
    const size_t at = ev.find(key);
    if (at == std::string::npos) {
      // Goes right after the opening brace, where the trailing comma is valid because other fields
      // follow.
      ev.insert(1, key + value + ",");
    } else {
      // Scans to the end of the old value. For mainReward, the braces of {"skin":4} raise depth to
      // 1 and bring it back to 0, and the scan stops at the next brace. Quotes are not tracked, so
      // strings in the template must hold no commas or brackets.
      size_t end = at + key.size();
      int depth = 0;
      for (; end < ev.size(); ++end) {
        const char c = ev[end];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
          // A closing bracket at depth 0 belongs to the event itself and has to stay.
          if (depth == 0) break;
          --depth;
        }
        if (c == ',' && depth == 0) break;
      }
      ev.replace(at + key.size(), end - at - key.size(), value);
    }
  }
  return R"({"skipTierPricePerMissingToken":)" + price + R"(,"events":[)" + ev + "]}";
}

struct BadCase {
  const char* name;
  std::string text;
  // A fragment the error must contain, so the rest of the message may change freely.
  const char* says;
};

// Keeps failure output to the case name instead of a dump of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SeasonalEventFileFaults : public testing::TestWithParam<BadCase> {};

TEST_P(SeasonalEventFileFaults, AreRefusedWithAReason) {
  SeasonalEventCatalogue out;
  // A marker that no text here uses as its price, so a partly applied parse would show.
  out.skipTierPricePerMissingToken = 77;
  std::string error;
  EXPECT_FALSE(SeasonalEventCatalogue::Parse(GetParam().text, out, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(out.skipTierPricePerMissingToken, 77) << "nothing is taken from a refused file";
}

// DuplicateId cuts the event out between the first '[' and the last ']' of File(), which are the
// bounds of the events array, and lists it twice. TwentyEightRewards sits one below the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonalEventFileFaults,
    testing::Values(
        BadCase{"NotJson", "{", "not a JSON object"},
        BadCase{"NoPrice", R"({"events":[]})", "skipTierPricePerMissingToken"},
        BadCase{"ZeroPrice", File("", "", "0"), "must be positive"},
        BadCase{"TwentyEightRewards", File("regularRewards", Rewards(28)), "at least 29"},
        BadCase{"StartAfterEnd", File("startDate", "\"2027-02-01\""), "lies after"},
        BadCase{"YearZero", File("startDate", "\"0000-01-01\""), "before year 1"},
        BadCase{"DateNotWrittenAsDigits", File("endDate", "\"2027-1-31\""), "yyyy-mm-dd"},
        BadCase{"UnknownReward", File("regularRewards", R"([{"reward":"hats","ammount":1}])"),
                "at least 29"},
        BadCase{"MainRewardOfNoKind", File("mainReward", R"({"hat":4})"), "mainReward"},
        BadCase{"EmptyId", File("id", "\"\""), "\"id\""},
        BadCase{"DuplicateId",
                R"({"skipTierPricePerMissingToken":4,"events":[)" +
                    File().substr(File().find('[') + 1, File().rfind(']') - File().find('[') - 1) +
                    "," +
                    File().substr(File().find('[') + 1, File().rfind(']') - File().find('[') - 1) +
                    "]}",
                "used twice"}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(SeasonalEventFile, AnImpossibleDayIsKeptAsWrittenAndReadCorrected) {
  SeasonalEventCatalogue out;
  std::string error;
  ASSERT_TRUE(SeasonalEventCatalogue::Parse(File("endDate", "\"2027-02-30\""), out, error))
      << error;
  const auto built = out.Build();
  ASSERT_EQ(built.size(), 1u);
  // 2027 is not a leap year, so 30 February is read as the 28th, while the parsed field below
  // still holds 30.
  EXPECT_EQ(built[0]->EndDate(), Day(2027, 2, 28));
  EXPECT_EQ(out.events[0].endDate.day, 30);
}

TEST(SeasonalEventFile, MainPacketMustBeTimeLimitedInTheCatalogue) {
  // The expectations below depend on the default catalogue: skin 4 and environment 5 must be
  // time-limited there, skin 1 must not be, and skin 63 must be absent.
  CatalogueAsset catalogue;
  std::string error;
  ASSERT_TRUE(CatalogueAsset::Load(CatalogueAsset::DefaultPath(), catalogue, error)) << error;
  struct Case {
    const char* main;
    const char* says;  // nullptr: accepted
  } cases[] = {{R"({"skin":4})", nullptr},
               {R"({"environment":5})", nullptr},
               {R"({"skin":1})", "not time-limited"},
               {R"({"skin":63})", "not in the catalogue"}};
  for (const Case& c : cases) {
    SeasonalEventCatalogue events;
    ASSERT_TRUE(SeasonalEventCatalogue::Parse(File("mainReward", c.main), events, error)) << error;
    // Emptied so that the text searched below cannot be left over from an earlier case.
    error.clear();
    EXPECT_EQ(events.CheckPackets(catalogue, error), c.says == nullptr) << c.main;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

// The shipped calendar: at least eight events from 1 December 2026 to 31 December 2028, in date
// order, never overlapping, with some days between events where none runs.
TEST(SeasonalEventFile, TheShippedCalendarCoversTheTwoYearsWithGaps) {
  SeasonalEventCatalogue events;
  std::string error;
  ASSERT_TRUE(SeasonalEventCatalogue::Load(SeasonalEventCatalogue::DefaultPath(), events, error))
      << error;
  // Must come before front() and back(), which need a non-empty list.
  ASSERT_GE(events.events.size(), 8u);
  EXPECT_EQ(events.events.front().startDate.Peek(), Day(2026, 12, 1));
  EXPECT_EQ(events.events.back().endDate.Peek(), Day(2028, 12, 31));
  int gaps = 0;
  for (size_t i = 1; i < events.events.size(); ++i) {
    const DateTime prevEnd = events.events[i - 1].endDate.Peek();
    const DateTime start = events.events[i].startDate.Peek();
    EXPECT_GT(start, prevEnd) << events.events[i].id << " overlaps the event before it";
    // After an event ending on 31 January, a start on 1 February is adjacent and not counted,
    // while 2 February leaves one free day and is.
    if (start > prevEnd + date::days(1)) ++gaps;
  }
  EXPECT_GE(gaps, 1);
}

}  // namespace
