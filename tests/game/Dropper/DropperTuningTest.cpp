/*
 * Checks how the dropper's tuning JSON is read, working from the shipped asset itself. Each
 * refusal case parses a fresh copy of that asset, damages one thing in it and hands the text to
 * Parse, which must fail, name the fault and leave its output as it was. The last test loads the
 * asset undamaged and compares a few values with literals and with the struct's own defaults.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "Scenes/DropperTuning.h"

namespace {

// Reads the file again on each call, so one case's damage never reaches another. If the file can't
// be opened the text is empty and the JSON parser throws, which fails the test before Parse is
// reached.
nlohmann::json Shipped() {
  std::ifstream in(DropperTuning::DefaultPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

struct Refusal {
  const char* name;
  std::function<void(nlohmann::json&)> breakIt;
  // Matched as a substring, so a distinctive piece of the message is enough.
  const char* reason;
};

class DropperTuningRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(DropperTuningRefusal, IsRefusedWithAClearErrorAndLeavesTheOutputAlone) {
  nlohmann::json doc = Shipped();
  GetParam().breakIt(doc);
  DropperTuning out;
  // A marker set before the call: if Parse wrote fields while still checking, the comparison at
  // the end could catch it.
  out.gravity = -1.f;
  std::string error;
  EXPECT_FALSE(DropperTuning::Parse(doc.dump(), out, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // rfind from position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(error.rfind("dropper tuning: ", 0), 0u) << error;
  EXPECT_FLOAT_EQ(out.gravity, -1.f);
}

// Counts in the reasons follow from the edits: erasing index 3 of four distances leaves 3, and
// appending a copy of the first makes 5.
INSTANTIATE_TEST_SUITE_P(
    Faults, DropperTuningRefusal,
    ::testing::Values(
        Refusal{"hole_score_zero", [](auto& j) { j["generator"]["targetHoleSizeScore"] = 0; },
                "targetHoleSizeScore must be positive"},
        Refusal{"three_distances", [](auto& j) { j["platformDistances"].erase(3); },
                "platformDistances must hold one entry per sector (4), not 3"},
        Refusal{"five_distances",
                [](auto& j) { j["platformDistances"].push_back(j["platformDistances"][0]); },
                "not 5"},
        Refusal{"empty_enemy_chances",
                [](auto& j) { j["generator"]["enemyChances"] = nlohmann::json::array(); },
                "enemyChances must be a non-empty list"},
        Refusal{"empty_pickup_table",
                [](auto& j) { j["generator"]["hardPickUpChances"] = nlohmann::json::array(); },
                "hardPickUpChances must be a non-empty list"},
        Refusal{"short_platform_table",
                [](auto& j) { j["generator"]["easyPlatformChances"] = {1.0}; },
                "easyPlatformChances must hold 2 values"},
        Refusal{"negative_chance",
                [](auto& j) {
                  j["generator"]["blockerChances"] = {0.0, -0.1, 0.2, 0.3};
                },
                "negative chance"},
        Refusal{"range_backwards",
                [](auto& j) { j["platformDistances"][1]["upperRangeMax"] = 1.0; },
                "platformDistances[1]: a range has its ends the wrong way round"},
        Refusal{"gap_too_small", [](auto& j) { j["platformDistances"][2]["lowerRangeMin"] = 0.4; },
                "no room between platforms"},
        Refusal{"speed_bands_crossed",
                [](auto& j) { j["generator"]["noCameraAcceerationScore"] = 4000; },
                "noCameraAcceerationScore must lie above"},
        Refusal{"no_crusher", [](auto& j) { j["pickups"].erase("crusher"); },
                "pickup \"crusher\" is missing"},
        Refusal{"no_big_coin", [](auto& j) { j["pickups"].erase("bigCoin"); },
                "pickup \"bigCoin\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropperTuning, TheShippedAssetKeepsEveryDefaultItLeavesOut) {
  DropperTuning t;
  std::string error;
  ASSERT_TRUE(DropperTuning::Load(DropperTuning::DefaultPath(), t, error)) << error;
  DropperTuning::Generator defaults;
  EXPECT_EQ(t.generator.targetHoleSizeScore, defaults.targetHoleSizeScore);
  EXPECT_FLOAT_EQ(t.generator.startingCameraSpeed, 1.3f);
  EXPECT_FLOAT_EQ(t.generator.pickUpChance, 0.12f);
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(t.generator.pickUpChances[1], (std::array<float, 3>{0.78f, 0.2f, 0.02f}));
  for (const auto& d : t.generator.platformDistances) {
    EXPECT_GE(d.lowerRangeMin, DropperTuning::MinGap);
    EXPECT_LE(d.upperRangeMax, 2.6f);  // holes stay reachable while falling through a row
  }
}

}  // namespace
