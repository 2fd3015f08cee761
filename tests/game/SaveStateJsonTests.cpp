/*
 * Checks the JSON text form of a SaveState in both directions. Written text is parsed back with
 * the JSON library itself, so key order and value types are judged without relying on FromJson,
 * while reading is judged by comparing whole records. A table of malformed texts then feeds one
 * parameterised test that demands std::invalid_argument, and the last test fixes the exact wording
 * of one such error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Managers/Save/SaveStateFields.h"
#include "Managers/Save/SaveStateJson.h"

namespace {

TEST(SaveStateJson, KeysAreTheFieldsInDeclaredOrder) {
  // ordered_json keeps keys in the order of the text; plain json would sort them and hide a wrong
  // order.
  auto j = nlohmann::ordered_json::parse(SaveStateJson::ToJson(SaveState{}));
  // Stops the test on a size mismatch, since the loop would otherwise index past the end of
  // SaveStateFields.
  ASSERT_EQ(j.size(), SaveStateFields.size());
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), SaveStateFields[i].name);
}

TEST(SaveStateJson, ValuesHaveTheirJsonTypes) {
  SaveState s;
  s.coins = -5;
  s.sounds = true;
  s.currentSeasonalEventId = "winter";
  s.activeQuestIdsJumper = std::vector<int>{4, -1, 2};
  // An empty list must be written as [], distinct from the null of a list that was never set.
  s.activeQuestIdsDropper = std::vector<int>{};
  s.currentSeasonalEventClaimedRewards = {9, 1, 5};
  s.endedSeasonalEvents = {"b", "a"};
  auto j = nlohmann::json::parse(SaveStateJson::ToJson(s));
  EXPECT_EQ(j["coins"], -5);
  EXPECT_EQ(j["sounds"], true);
  EXPECT_EQ(j["music"], false);
  EXPECT_EQ(j["currentSeasonalEventId"], "winter");
  EXPECT_EQ(j["activeQuestIdsJumper"], nlohmann::json({4, -1, 2}));
  EXPECT_EQ(j["activeQuestIdsDropper"], nlohmann::json::array());
  EXPECT_TRUE(j["gamesInRowDoneJumper"].is_null());
  EXPECT_EQ(j["currentSeasonalEventClaimedRewards"], nlohmann::json({1, 5, 9}));
  EXPECT_EQ(j["endedSeasonalEvents"], nlohmann::json({"a", "b"}));
}

TEST(SaveStateJson, RoundTripsAndMissingKeysStayBlank) {
  SaveState s;
  s.gems = 2147483647;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int.
  s.keys = -2147483647 - 1;
  s.alerts = true;
  s.gamesInRowDoneDropper = std::vector<int>{1, 2, 3};
  s.endedSeasonalEvents = {"x", ""};
  EXPECT_EQ(SaveStateJson::FromJson(SaveStateJson::ToJson(s)), s);

  // Null reads the same as a missing list, and the repeated 3 collapses, so [3, 3, 1] becomes {1,
  // 3}.
  SaveState partial = SaveStateJson::FromJson(R"({"coins": 7, "activeQuestIdsJumper": null,
                                                    "currentSeasonalEventClaimedRewards": [3, 3, 1]})");
  SaveState expected;
  expected.coins = 7;
  expected.currentSeasonalEventClaimedRewards = {1, 3};
  EXPECT_EQ(partial, expected);
}

struct BadJson {
  // Becomes the test name's suffix, so it must be unique and made of letters and digits.
  const char* label;
  const char* text;
};

class SaveStateJsonWrongShape : public testing::TestWithParam<BadJson> {};

TEST_P(SaveStateJsonWrongShape, IsRefused) {
  EXPECT_THROW(SaveStateJson::FromJson(GetParam().text), std::invalid_argument) << GetParam().text;
}

// The range cases lie one step outside a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveStateJsonWrongShape,
    testing::Values(BadJson{"NotJson", "{coins: 1}"}, BadJson{"Empty", ""},
                    BadJson{"Array", "[1, 2]"}, BadJson{"UnknownKey", R"({"coin": 1})"},
                    BadJson{"IntAsString", R"({"coins": "1"})"},
                    BadJson{"IntAsFraction", R"({"coins": 1.5})"},
                    BadJson{"IntAsBool", R"({"coins": true})"},
                    BadJson{"IntAboveRange", R"({"coins": 2147483648})"},
                    BadJson{"IntBelowRange", R"({"coins": -2147483649})"},
                    BadJson{"BoolAsNumber", R"({"sounds": 1})"},
                    BadJson{"StringAsNumber", R"({"currentSeasonalEventId": 3})"},
                    BadJson{"ArrayAsNumber", R"({"activeQuestIdsJumper": 3})"},
                    BadJson{"ArrayOfStrings", R"({"activeQuestIdsJumper": ["1"]})"},
                    BadJson{"SetNull", R"({"endedSeasonalEvents": null})"},
                    BadJson{"SetOfNumbers", R"({"endedSeasonalEvents": [1]})"},
                    BadJson{"TrailingGarbage", R"({"coins": 1} x)"},
                    // The parser reports a number past a double as out of range, not as a
                    // parse error; it is still text that is not a record.
                    BadJson{"NumberPastADouble", R"({"coins": 9e999})"}),
    [](const testing::TestParamInfo<BadJson>& info) { return std::string(info.param.label); });

TEST(SaveStateJson, ErrorNamesTheField) {
  try {
    SaveStateJson::FromJson(R"({"gems": "many"})");
    // Reached only when nothing was thrown.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "field \"gems\": expected a whole number, got \"many\"");
  }
}

}  // namespace
