/*
 * Breaks a private copy of the shipped assets in one way per case and checks that
 * CheckShippedAssets refuses it with a usable message. The fixture copies the assets folder before
 * each test and Paths() points the check at that copy, so a case can delete or rewrite files
 * without touching the source tree. The parameterised test breaks the copy first, then runs the
 * check, then compares the message with the file and reason the case expects. A plain test on the
 * same fixture shows that the unbroken assets pass, both in place and copied. Two short tests at
 * the end look at the defaults of JumperTuning and AdsAsset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Scenes/JumperTuning.h"
#include "Scenes/ShippedAssets.h"
#include "ScriptableObjects/AdsAsset.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return qftest::ReadFile(p); }
// Replaces the whole file. The stream is a temporary that is destroyed at the end of the
// statement, so the text is flushed and the file closed before the check reads it. Binary mode
// keeps the bytes as given on every platform.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}
// Parses the file, lets the edit change the document in place and writes it back. A file that does
// not parse throws, which fails the test. Inside an edit, operator[] on an absent key adds it
// instead of failing, so a mistyped path would leave the real value intact and the case would not
// break what it means to.
void EditJson(const fs::path& p, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json doc = nlohmann::json::parse(Read(p));
  edit(doc);
  Write(p, doc.dump(2));
}

// Sets one key of a mode file's "generator" section.
std::function<void(const fs::path&)> SetGenerator(const char* file, const char* key,
                                                  nlohmann::json value) {
  // The outer lambda captures by value because it runs long after this call has returned; file and
  // key are pointers and must therefore be string literals. The inner one may capture by
  // reference, since EditJson runs it at once. A braced list such as {0.8, 1.2, 1.6} arrives as a
  // JSON array, and a string or a single number stays a scalar.
  return
      [=](const fs::path& d) { EditJson(d / file, [&](auto& j) { j["generator"][key] = value; }); };
}

// A copy of the shipped assets, broken one way per case.
struct BrokenAsset {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // Receives the root of the copy and runs after SetUp, so it can count on the complete set of
  // files being there.
  std::function<void(const fs::path& assets)> breakIt;
  // Matched as the start of the message, joined to the copy's path. It is the file to blame, which
  // need not be the one that refers to the bad entry: a missing card text is blamed on the
  // localization table, not on cards.json.
  const char* file;    // the file the error must name, relative to the copy
  const char* reason;  // a piece of what the error must say is wrong
};

// Each test gets a fixture of its own and so a fresh copy; faults cannot add up from one case to
// the next. The plain TEST_F shares this class and must not call GetParam(), because it has no
// parameter.
class ShippedAssetsTest : public testing::TestWithParam<BrokenAsset> {
 protected:
  qftest::TempDir dir;
  void SetUp() override {
    // The recursive option is needed for the localization and ui subfolders. The contents land
    // directly under dir, which is where Paths() looks for them. A failed copy throws and fails
    // the test before anything is checked.
    fs::copy(fs::path(QF_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive);
  }
  ShippedAssetPaths Paths() const {
    // Starts from the defaults and then redirects each path to the copy. A path left at its
    // default would still lead to the shipped file, and a case that breaks the copied one would go
    // unnoticed by the check. A new path in ShippedAssetPaths therefore needs a line here before
    // cases can break it.
    ShippedAssetPaths p = ShippedAssetPaths::Default();
    p.jumper = (dir / "jumper.json").string();
    p.dropper = (dir / "dropper.json").string();
    p.catalogue = (dir / "catalogue.json").string();
    p.ads = (dir / "ads.json").string();
    p.daily = (dir / "daily.json").string();
    p.cards = (dir / "cards.json").string();
    p.quests = (dir / "quests.json").string();
    p.seasonalEvents = (dir / "seasonal_events.json").string();
    p.localization = (dir / "localization").string();
    p.ui = (dir / "ui").string();
    return p;
  }
};

TEST_F(ShippedAssetsTest, TheShippedAssetsPass) {
  std::string error;
  EXPECT_TRUE(CheckShippedAssets(ShippedAssetPaths::Default(), error)) << error;
  // The control for the cases below: the untouched copy has to pass as well, so a refusal there
  // comes from the case's own edit and not from the copying or from Paths().
  EXPECT_TRUE(CheckShippedAssets(Paths(), error)) << error;
}

TEST_P(ShippedAssetsTest, AFaultNamesTheFileAndWhatIsWrong) {
  // Must come before the check, which reads the files from disk.
  GetParam().breakIt(dir);
  std::string error;
  EXPECT_FALSE(CheckShippedAssets(Paths(), error));
  // rfind with position 0 can match only at index 0, so this is a "starts with" test: it yields 0
  // when the message opens with the full path and npos otherwise.
  EXPECT_EQ(error.rfind((dir / GetParam().file).string(), 0), 0u) << error;
  // A substring match, so a case can quote as much of the wording as it cares about, from a single
  // word such as "parse" to a whole sentence with its numbers.
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // The message must stay on one line, even where the reason stems from a parser's own error text.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Each entry turns into one test, labelled by the lambda at the end of the list. A case should
// break a single rule, or the message may name another fault than the expected one. Numbers in the
// reasons follow from the edit: the chances 0.65, 0.2, 0.1, 0.0 and 0.0 add up to 0.95, and 0.6,
// 0.13, 0.13, 0.01 and 0.5 to 1.37. Indices in the reasons count from 0, so "far" in second place
// is reported as [1].
INSTANTIATE_TEST_SUITE_P(
    Faults, ShippedAssetsTest,
    testing::Values(
        BrokenAsset{"jumper_missing", [](const fs::path& d) { fs::remove(d / "jumper.json"); },
                    "jumper.json", "cannot be read"},
        BrokenAsset{"jumper_not_json",
                    [](const fs::path& d) { Write(d / "jumper.json", "{\"physics\": "); },
                    "jumper.json", "parse"},
        BrokenAsset{"jumper_without_the_coin",
                    [](const fs::path& d) {
                      // Erasing by key does nothing if the key is absent. Should the file rename
                      // its coin entry, this edit would change nothing and the test would fail at
                      // EXPECT_FALSE.
                      EditJson(d / "jumper.json", [](auto& j) { j["pickups"].erase("coin"); });
                    },
                    "jumper.json", "pickup \"coin\" is missing"},
        BrokenAsset{"jumper_without_the_shield",
                    [](const fs::path& d) {
                      EditJson(d / "jumper.json", [](auto& j) { j["pickups"].erase("shield"); });
                    },
                    "jumper.json", "pickup \"shield\" is missing"},
        BrokenAsset{"jumper_gravity_as_text",
                    [](const fs::path& d) {
                      EditJson(d / "jumper.json",
                               [](auto& j) { j["physics"]["gravity"] = "down"; });
                    },
                    "jumper.json", "type"},
        BrokenAsset{"jumper_without_physics",
                    [](const fs::path& d) {
                      // Removes the whole section, where the case above spoils one value inside
                      // it. The reason only asks that the message mention the section's name.
                      EditJson(d / "jumper.json", [](auto& j) { j.erase("physics"); });
                    },
                    "jumper.json", "physics"},
        BrokenAsset{"jumper_gaps_as_text", SetGenerator("jumper.json", "minPlatformDistances", "wide"),
                    "jumper.json", "generator.minPlatformDistances must be a non-empty list"},
        BrokenAsset{"jumper_gap_as_text",
                    SetGenerator("jumper.json", "maxPlatformDistances", {1.8, "far", 2.6, 3.0}),
                    "jumper.json", "generator.maxPlatformDistances[1] must be a number"},
        BrokenAsset{"jumper_three_gaps",
                    SetGenerator("jumper.json", "minPlatformDistances", {0.8, 1.2, 1.6}),
                    "jumper.json", "generator.minPlatformDistances must hold 4 values"},
        BrokenAsset{"jumper_negative_gap",
                    SetGenerator("jumper.json", "minPlatformDistances", {-0.1, 1.2, 1.6, 2.0}),
                    "jumper.json", "generator.minPlatformDistances[0] is a negative gap"},
        BrokenAsset{"jumper_gap_range_backwards",
                    SetGenerator("jumper.json", "minPlatformDistances", {0.8, 2.5, 1.6, 2.0}),
                    "jumper.json",
                    "generator.minPlatformDistances[1] (2.5) lies above maxPlatformDistances[1] "
                    "(2.2)"},
        BrokenAsset{"jumper_zero_gap",
                    [](const fs::path& d) {
                      // Both ends of the first range are zeroed. With the maximum alone at 0, a
                      // positive minimum would lie above it and break the backwards-range rule
                      // too. As a pair, 0.0 and 0.0 are neither negative nor backwards, which
                      // leaves just the rule that the maximum must be above 0.
                      EditJson(d / "jumper.json", [](auto& j) {
                        j["generator"]["minPlatformDistances"] = {0.0, 1.2, 1.6, 2.0};
                        j["generator"]["maxPlatformDistances"] = {0.0, 2.2, 2.6, 3.0};
                      });
                    },
                    "jumper.json", "generator.maxPlatformDistances[0] must be above 0"},
        BrokenAsset{"jumper_platform_mix_short_of_one",
                    SetGenerator("jumper.json", "easyPlatformChances", {0.65, 0.2, 0.1, 0.0, 0.0}),
                    "jumper.json", "generator.easyPlatformChances must add up to 1, not 0.95"},
        BrokenAsset{"jumper_pickup_mix_past_one",
                    SetGenerator("jumper.json", "hardPickUpChances", {0.6, 0.13, 0.13, 0.01, 0.5}),
                    "jumper.json", "generator.hardPickUpChances must add up to 1, not 1.37"},
        BrokenAsset{"jumper_bee_chance_above_one",
                    SetGenerator("jumper.json", "enemyChances", {0.0, 0.04, 1.5, 0.08}),
                    "jumper.json", "generator.enemyChances[2] must lie in [0, 1]"},
        BrokenAsset{"jumper_sectors_out_of_order",
                    SetGenerator("jumper.json", "sectorScores", {0, 3500, 600, 8000}), "jumper.json",
                    "generator.sectorScores must be four ascending whole numbers starting at 0"},
        BrokenAsset{"jumper_sector_score_fractional",
                    SetGenerator("jumper.json", "sectorScores", {0, 600.5, 3500, 8000}),
                    "jumper.json", "generator.sectorScores must be four ascending whole numbers"},
        BrokenAsset{"jumper_generator_key_misspelt",
                    SetGenerator("jumper.json", "minPlatformDistance", {0.8, 1.2, 1.6, 2.0}),
                    "jumper.json", "generator.minPlatformDistance: no such key"},
        BrokenAsset{"dropper_sectors_not_from_zero",
                    SetGenerator("dropper.json", "sectorScores", {100, 600, 3500, 8000}),
                    "dropper.json",
                    "generator.sectorScores must be four ascending whole numbers starting at 0, "
                    "not [100, 600, 3500, 8000]"},
        BrokenAsset{"dropper_score_as_text",
                    SetGenerator("dropper.json", "targetHoleSizeScore", "10000"), "dropper.json",
                    "generator.targetHoleSizeScore must be a whole number"},
        BrokenAsset{"catalogue_missing",
                    [](const fs::path& d) { fs::remove(d / "catalogue.json"); }, "catalogue.json",
                    "cannot be read"},
        BrokenAsset{"catalogue_without_skin_zero",
                    [](const fs::path& d) {
                      EditJson(d / "catalogue.json", [](auto& j) {
                        auto& skins = j["skins"];
                        // Looks the skin up by its id and not by its position, so the case holds
                        // however the file orders its skins.
                        for (auto it = skins.begin(); it != skins.end(); ++it)
                          if ((*it)["id"] == 0) {
                            skins.erase(it);
                            // The loop must stop here: erasing from the array invalidates the
                            // iterator, and advancing it afterwards would be undefined behaviour.
                            break;
                          }
                      });
                    },
                    "catalogue.json", "no skin with id 0"},
        BrokenAsset{"ads_missing", [](const fs::path& d) { fs::remove(d / "ads.json"); },
                    "ads.json", "cannot be read"},
        BrokenAsset{"ads_chance_above_one",
                    [](const fs::path& d) {
                      // This case and the next try both sides of the range, 1.5 above it and -0.1
                      // below it, since a check of one bound alone would let the other through.
                      EditJson(d / "ads.json", [](auto& j) { j["adChance"] = 1.5; });
                    },
                    "ads.json", "adChance must be between 0 and 1"},
        BrokenAsset{"ads_chance_below_zero",
                    [](const fs::path& d) {
                      EditJson(d / "ads.json", [](auto& j) { j["adChance"] = -0.1; });
                    },
                    "ads.json", "adChance must be between 0 and 1"},
        BrokenAsset{"ads_chance_as_text",
                    [](const fs::path& d) {
                      EditJson(d / "ads.json", [](auto& j) { j["adChance"] = "often"; });
                    },
                    "ads.json", "type"},
        BrokenAsset{"ads_coin_reward_zero",
                    [](const fs::path& d) {
                      // Zero is the edge of the rule: it is not negative, yet the reward must be
                      // positive.
                      EditJson(d / "ads.json", [](auto& j) { j["adCoinReward"] = 0; });
                    },
                    "ads.json", "adCoinReward must be positive"},
        // Values nlohmann would convert quietly: true as 1, 2.5 as 2, 2^32 + 1 as 1, 1e308 as
        // infinity.
        BrokenAsset{"daily_amount_as_a_flag",
                    [](const fs::path& d) {
                      // The key has to be spelled exactly as in the file. Any other spelling would
                      // add a second key beside the real one and leave the amount valid.
                      EditJson(d / "daily.json", [](auto& j) { j["dailyReward"][0]["ammount"] = true; });
                    },
                    "daily.json", "daily reward option 0: \"ammount\" has the wrong type"},
        BrokenAsset{"daily_price_fractional",
                    [](const fs::path& d) {
                      // The indices reappear in the message: dailyOffers[1][3] is reported as
                      // offer 1 option 3, both counted from 0.
                      EditJson(d / "daily.json", [](auto& j) { j["dailyOffers"][1][3]["price"] = 2.5; });
                    },
                    "daily.json", "daily offer 1 option 3: \"price\" has the wrong type"},
        BrokenAsset{"daily_gems_flag_as_a_number",
                    [](const fs::path& d) {
                      // The reverse of the flag cases: a number where a flag is due must be
                      // refused too, although 1 could pass for true.
                      EditJson(d / "daily.json",
                               [](auto& j) { j["dailyOffers"][0][0]["boughtWithGems"] = 1; });
                    },
                    "daily.json", "\"boughtWithGems\" has the wrong type"},
        BrokenAsset{"catalogue_bonus_amount_as_a_flag",
                    [](const fs::path& d) {
                      EditJson(d / "catalogue.json",
                               [](auto& j) { j["packs"][0]["bonuses"][0]["ammount"] = true; });
                    },
                    "catalogue.json", "\"ammount\" has the wrong type"},
        BrokenAsset{"catalogue_price_past_32_bits",
                    [](const fs::path& d) {
                      // 4294967297 is 2^32 + 1. Cut down to 32 bits it becomes 1, which would pass
                      // for an ordinary price, so the range has to be tested before the value is
                      // narrowed.
                      EditJson(d / "catalogue.json",
                               [](auto& j) { j["skins"][1]["price"] = 4294967297ull; });
                    },
                    "catalogue.json", "skin 1: \"price\" must be a whole number that fits 32 bits"},
        BrokenAsset{"ads_coin_reward_wrapping",
                    [](const fs::path& d) {
                      // Wrapped to 32 bits this reward would be 1, which is positive, so the rule
                      // that adCoinReward must be positive could not catch it on its own.
                      EditJson(d / "ads.json", [](auto& j) { j["adCoinReward"] = 4294967297ull; });
                    },
                    "ads.json", "\"adCoinReward\" must be a whole number that fits 32 bits"},
        BrokenAsset{"jumper_gravity_past_a_float",
                    [](const fs::path& d) {
                      // 1e308 is valid JSON and fits a double, but a float ends near 3.4e38. The
                      // value is finite as parsed and turns infinite only once it is narrowed.
                      EditJson(d / "jumper.json", [](auto& j) { j["physics"]["gravity"] = 1e308; });
                    },
                    "jumper.json", "\"gravity\" must be a finite number"},
        BrokenAsset{"cards_price_as_a_flag",
                    [](const fs::path& d) {
                      EditJson(d / "cards.json", [](auto& j) { j["rarities"]["Rare"]["sellPrice"] = true; });
                    },
                    "cards.json", "\"sellPrice\" has the wrong type"},
        BrokenAsset{"ads_empty_unit_id",
                    [](const fs::path& d) {
                      EditJson(d / "ads.json", [](auto& j) { j["units"]["iOS"]["coins"] = ""; });
                    },
                    "ads.json", "the iOS coins unit id is empty"},
        BrokenAsset{"ads_without_the_android_wheel_unit",
                    [](const fs::path& d) {
                      EditJson(d / "ads.json",
                               [](auto& j) { j["units"]["android"].erase("wheel"); });
                    },
                    "ads.json", "wheel"},
        BrokenAsset{"daily_missing", [](const fs::path& d) { fs::remove(d / "daily.json"); },
                    "daily.json", "cannot be read"},
        BrokenAsset{"daily_reward_cycle_of_six",
                    [](const fs::path& d) {
                      // Index 6 is the seventh option. Erasing it leaves the six that the message
                      // counts, one below the minimum of 7. An index past the end would throw, so
                      // the list needs at least seven entries for this edit to work.
                      EditJson(d / "daily.json", [](auto& j) { j["dailyReward"].erase(6); });
                    },
                    "daily.json", "at least 7 options, it has 6"},
        BrokenAsset{"daily_reward_unknown_type",
                    [](const fs::path& d) {
                      EditJson(d / "daily.json",
                               [](auto& j) { j["dailyReward"][2]["rewardType"] = "hats"; });
                    },
                    "daily.json", "daily reward option 2 has the unknown rewardType \"hats\""},
        BrokenAsset{"daily_offer_of_six_days",
                    [](const fs::path& d) {
                      // Leaves six options in the second offer. Unlike the daily reward, which
                      // needs at least 7, an offer must have exactly seven, so the next case tries
                      // eight.
                      EditJson(d / "daily.json", [](auto& j) { j["dailyOffers"][1].erase(0); });
                    },
                    "daily.json", "daily offer 1 needs seven options"},
        BrokenAsset{"daily_offer_of_eight_days",
                    [](const fs::path& d) {
                      EditJson(d / "daily.json", [](auto& j) {
                        // Appends a copy of an existing option, so the eighth is well formed and
                        // the count is the only thing wrong.
                        j["dailyOffers"][0].push_back(j["dailyOffers"][0][0]);
                      });
                    },
                    "daily.json", "daily offer 0 needs seven options"},
        BrokenAsset{"daily_offer_free",
                    [](const fs::path& d) {
                      EditJson(d / "daily.json",
                               [](auto& j) { j["dailyOffers"][0][3]["price"] = 0; });
                    },
                    "daily.json", "daily offer 0 option 3: price must be positive"},
        BrokenAsset{"wheel_id_not_its_position",
                    [](const fs::path& d) {
                      // An option's id must equal its index, so id 5 at index 4 is refused. The
                      // value also repeats the id that belongs to the option at index 5.
                      EditJson(d / "daily.json",
                               [](auto& j) { j["wheel"]["options"][4]["id"] = 5; });
                    },
                    "daily.json", "wheel option 4 has id 5"},
        BrokenAsset{"wheel_negative_weight",
                    [](const fs::path& d) {
                      EditJson(d / "daily.json",
                               [](auto& j) { j["wheel"]["options"][1]["weight"] = -1; });
                    },
                    "daily.json", "wheel option 1: weight must not be negative"},
        BrokenAsset{"wheel_all_weights_zero",
                    [](const fs::path& d) {
                      EditJson(d / "daily.json", [](auto& j) {
                        // A weight of 0 is not negative, so each option passes the rule tested
                        // just above. It is the sum, 0 for the whole wheel, that breaks the rule
                        // here.
                        for (auto& o : j["wheel"]["options"]) o["weight"] = 0;
                      });
                    },
                    "daily.json", "positive sum"},
        BrokenAsset{"wheel_of_seven",
                    [](const fs::path& d) {
                      // Index 7 is the eighth and last option, so the ids of the seven that remain
                      // still match their positions.
                      EditJson(d / "daily.json", [](auto& j) { j["wheel"]["options"].erase(7); });
                    },
                    "daily.json", "eight options"},
        BrokenAsset{"wheel_curve_not_ending_at_one",
                    [](const fs::path& d) {
                      // Index 10 has to be the curve's last key, the one at [1, 1], for the curve
                      // to end early. If keys are added to the shipped curve, this index must move
                      // with them.
                      EditJson(d / "daily.json",
                               [](auto& j) { j["wheel"]["spinCurve"].erase(10); });
                    },
                    "daily.json", "spinCurve must run from key [0, 0] to key [1, 1]"},
        BrokenAsset{"cards_missing", [](const fs::path& d) { fs::remove(d / "cards.json"); },
                    "cards.json", "cannot be read"},
        BrokenAsset{"cards_with_a_repeated_id",
                    [](const fs::path& d) {
                      // Gives the second card the id 0, so the message names the repeated id and
                      // not a position in the list.
                      EditJson(d / "cards.json", [](auto& j) { j["cards"][1]["id"] = 0; });
                    },
                    "cards.json", "card id 0 is repeated"},
        BrokenAsset{"cards_without_a_legendary_a_chest_draws",
                    [](const fs::path& d) {
                      EditJson(d / "cards.json", [](auto& j) {
                        // Changes the rarity instead of deleting the cards. The number of cards
                        // and their ids stay as they were, and the only thing lost is the rarity
                        // itself.
                        for (auto& c : j["cards"])
                          if (c["rarity"] == "Legendary") c["rarity"] = "Epic";
                      });
                    },
                    "cards.json", "no card is Legendary"},
        BrokenAsset{"cards_curve_ending_at_zero",
                    [](const fs::path& d) {
                      // Changes only the second number of the last key and leaves the first alone,
                      // so the curve's end value is what the check has to object to.
                      EditJson(d / "cards.json",
                               [](auto& j) { j["opening"]["speedCurve"].back()[1] = 0; });
                    },
                    "cards.json", "must end above 0"},
        BrokenAsset{"cards_text_without_polish",
                    [](const fs::path& d) {
                      // Removes one language from one text. The fault shows up while the cards are
                      // matched with their texts, but the message must name the localization
                      // table, where the repair belongs.
                      EditJson(d / "localization" / "Cards.json",
                               [](auto& j) { j["strings"]["card5Name"].erase("pl"); });
                    },
                    "localization/Cards.json", "\"card5Name\" has no pl text"},
        BrokenAsset{"tables_folder_missing",
                    [](const fs::path& d) { fs::remove_all(d / "localization"); }, "localization",
                    "folder is missing"},
        BrokenAsset{"locales_missing",
                    [](const fs::path& d) { fs::remove(d / "localization" / "locales.json"); },
                    "localization/locales.json", "cannot be read"},
        BrokenAsset{"locales_empty",
                    [](const fs::path& d) {
                      // Valid JSON with the expected key, so the complaint has to be about the
                      // empty list and not about parsing.
                      Write(d / "localization" / "locales.json", "{\"locales\": []}");
                    },
                    "localization/locales.json", "non-empty"},
        BrokenAsset{"locales_english_only",
                    [](const fs::path& d) {
                      // One well-formed locale gets past the empty-list rule and falls to the next
                      // one, the minimum of two.
                      Write(d / "localization" / "locales.json",
                            R"({"locales": [{"code": "en", "name": "English"}]})");
                    },
                    "localization/locales.json", "needs two locales"},
        BrokenAsset{"screens_table_not_json",
                    [](const fs::path& d) {
                      Write(d / "localization" / "Screens.json", "{\"strings\": {");
                    },
                    "localization/Screens.json", "not valid JSON"},
        BrokenAsset{"ui_table_with_a_number",
                    [](const fs::path& d) {
                      // Replaces the whole table by a single entry that parses but holds the
                      // number 3 where a text is due.
                      Write(d / "localization" / "UI.json", "{\"strings\": {\"ok\": {\"en\": 3}}}");
                    },
                    "localization/UI.json", "non-text"},
        BrokenAsset{"screens_table_missing",
                    [](const fs::path& d) { fs::remove(d / "localization" / "Screens.json"); },
                    "localization/Screens.json", "table is missing"},
        BrokenAsset{"theme_missing", [](const fs::path& d) { fs::remove(d / "ui" / "theme.json"); },
                    "ui/theme.json", "cannot be read"},
        BrokenAsset{"theme_look_with_an_unknown_sprite",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "theme.json",
                               [](auto& j) { j["looks"]["panel"]["sprite"] = "velvet"; });
                    },
                    "ui/theme.json", "looks/panel: unknown sprite \"velvet\""},
        BrokenAsset{
            "theme_without_the_popup_frame_look",
            [](const fs::path& d) {
              EditJson(d / "ui" / "theme.json", [](auto& j) { j["looks"].erase("popupFrame"); });
            },
            "ui/theme.json", "looks/popupFrame: the game uses this look but the file lacks it"},
        BrokenAsset{
            "loading_screen_not_json",
            [](const fs::path& d) { Write(d / "ui" / "LoadingScreen.json", "{\"root\": "); },
            "ui/LoadingScreen.json", "not valid JSON"},
        BrokenAsset{"loading_screen_with_an_unknown_style",
                    [](const fs::path& d) {
                      // The edits of screen files reach elements by position. Index 1 must be
                      // LoadingLogo, as the expected reason spells out the element's path;
                      // reordering the children in the file means changing the index here.
                      EditJson(d / "ui" / "LoadingScreen.json",
                               [](auto& j) { j["root"]["children"][1]["style"] = "headline"; });
                    },
                    "ui/LoadingScreen.json", "LoadingScreen/LoadingLogo: unknown style"},
        BrokenAsset{"loading_screen_with_an_unknown_sprite",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "LoadingScreen.json",
                               [](auto& j) { j["root"]["children"][3]["sprite"] = "skin_999"; });
                    },
                    "ui/LoadingScreen.json", "LoadingScreen/LoadingDog: unknown sprite"},
        BrokenAsset{"loading_screen_without_its_percent_text",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "LoadingScreen.json", [](auto& j) {
                        // Renames the element instead of removing it. The screen is still well
                        // formed, and what fails is the look-up of LoadingText, the name the game
                        // binds.
                        j["root"]["children"][5]["name"] = "LoadingPercent";
                      });
                    },
                    "ui/LoadingScreen.json", "LoadingText: the game binds this element"},
        BrokenAsset{"theme_without_a_colour_the_code_takes",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "theme.json",
                               [](auto& j) { j["colors"].erase("controlTrack"); });
                    },
                    "ui/theme.json",
                    "colors/controlTrack: the game uses this colour but the file lacks it"},
        BrokenAsset{"popup_without_its_close_button",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "AdErrorAlert.json", [](auto& j) {
                        auto& close = j["root"]["children"][1]["children"][1];
                        // Guards the path of indices above: if the layout file is rearranged, the
                        // case fails here and does not quietly rename some other element.
                        // ASSERT_EQ returns from this lambda only, so EditJson still writes the
                        // document back and the test carries on to its own checks.
                        ASSERT_EQ(close["name"], "AdErrorAlertCloseButton");
                        close["name"] = "AdErrorAlertClose";
                      });
                    },
                    "ui/AdErrorAlert.json",
                    "AdErrorAlertCloseButton: the game binds this element but the file lacks it"},
        BrokenAsset{"wheel_without_its_last_segment",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "SpinWheel.json", [](auto& j) {
                        auto& wheel = j["root"]["children"][1]["children"][1];
                        ASSERT_EQ(wheel["name"], "SpinWheelWheel");
                        // The segments are numbered from 0, so erasing index 7 removes
                        // SpinWheelSegment7, the eighth. The rest keep their names and positions.
                        wheel["children"].erase(7);
                      });
                    },
                    "ui/SpinWheel.json",
                    "SpinWheelSegment7: the game binds this element but the file lacks it"},
        BrokenAsset{"wheel_segment_turned_by_a_word",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "SpinWheel.json", [](auto& j) {
                        // The message must give the full path from the screen's root down to the
                        // element, because one screen file holds several nested levels.
                        j["root"]["children"][1]["children"][1]["children"][2]["rotation"] =
                            "quarter";
                      });
                    },
                    "ui/SpinWheel.json",
                    "SpinWheel/SpinWheelPopup/SpinWheelWheel/SpinWheelSegment2: rotation must be a "
                    "number"},
        BrokenAsset{"pause_panel_made_an_image",
                    [](const fs::path& d) {
                      EditJson(d / "ui" / "PauseUI.json", [](auto& j) {
                        auto& panel = j["root"]["children"][0];
                        ASSERT_EQ(panel["name"], "PausePanel");
                        // The name stays right and only the kind changes: a binding has to match
                        // in both.
                        panel["kind"] = "image";
                      });
                    },
                    "ui/PauseUI.json",
                    "PausePanel: has kind \"image\" but the game binds it as \"element\""},
        BrokenAsset{"quests_missing", [](const fs::path& d) { fs::remove(d / "quests.json"); },
                    "quests.json", "cannot be read"},
        // Fewer quests than levels per line would make a level take zero quests.
        BrokenAsset{"quests_line_shorter_than_its_levels",
                    [](const fs::path& d) {
                      EditJson(d / "quests.json", [](auto& j) {
                        auto& q = j["dropper"]["allQuests"];
                        // Keeps the quests at index 0, 1 and 2, which is one short of the 4
                        // levels. Their ids still equal their indices, so the length is the only
                        // fault.
                        q.erase(q.begin() + 3, q.end());
                      });
                    },
                    "quests.json", "dropper: the line needs at least \"levelsForQuestline\" (4)"},
        BrokenAsset{"quests_id_not_its_index",
                    [](const fs::path& d) {
                      // As with the wheel options, the id must equal the index; here index 5
                      // claims id 6.
                      EditJson(d / "quests.json",
                               [](auto& j) { j["jumper"]["allQuests"][5]["id"] = 6; });
                    },
                    "quests.json", "jumper: quest 5 has id 6"},
        BrokenAsset{"quests_more_than_the_saved_set_holds",
                    [](const fs::path& d) {
                      EditJson(d / "quests.json", [](auto& j) {
                        auto& q = j["jumper"]["allQuests"];
                        // Grows the list to 65, one more than the 64 allowed. The loop does
                        // nothing to a list that is already that long.
                        while (q.size() < 65) {
                          auto copy = q[0];
                          // The size before the push is the index the copy is about to take, so
                          // the id rule still holds: with 64 quests in the list, the last copy
                          // gets id 64 and lands at index 64. Keeping the copied id would break
                          // that rule as well.
                          copy["id"] = q.size();
                          q.push_back(copy);
                        }
                      });
                    },
                    "quests.json", "at most 64 quests"},
        BrokenAsset{"quests_no_levels_per_line",
                    [](const fs::path& d) {
                      // Zero lies just below the permitted 1..4.
                      EditJson(d / "quests.json",
                               [](auto& j) { j["jumper"]["levelsForQuestline"] = 0; });
                    },
                    "quests.json", "\"levelsForQuestline\" must lie in 1..4"},
        BrokenAsset{"quests_without_a_hard_quest",
                    [](const fs::path& d) {
                      EditJson(d / "quests.json", [](auto& j) {
                        // With the whole line set to easy no other difficulty is left, and the
                        // message names "normal" as one that is lacking.
                        for (auto& q : j["dropper"]["allQuests"]) q["difficulty"] = "easy";
                      });
                    },
                    "quests.json", "no quest of difficulty \"normal\""},
        BrokenAsset{"quests_unknown_resource",
                    [](const fs::path& d) {
                      EditJson(d / "quests.json", [](auto& j) {
                        j["jumper"]["allQuests"][2]["questResourceType"] = "feathers";
                      });
                    },
                    "quests.json", "jumper.allQuests[2]: \"questResourceType\" is not a known"},
        BrokenAsset{"quests_image_not_in_the_art_kit",
                    [](const fs::path& d) {
                      EditJson(d / "quests.json",
                               [](auto& j) { j["jumper"]["allQuests"][1]["sprite"] = "icon_x"; });
                    },
                    "quests.json", "the image \"icon_x\" is not in the art kit"},
        BrokenAsset{"quests_text_without_polish",
                    [](const fs::path& d) {
                      // Like the card text above, the missing translation is blamed on the table
                      // that should hold it, not on quests.json.
                      EditJson(d / "localization" / "Quests.json",
                               [](auto& j) { j["strings"]["dropper7Desc"].erase("pl"); });
                    },
                    "localization/Quests.json", "\"dropper7Desc\" has no pl text"},
        BrokenAsset{"event_icon_not_in_the_art_kit",
                    [](const fs::path& d) {
                      EditJson(d / "seasonal_events.json",
                               [](auto& j) { j["events"][2]["eventSprite"] = "eventIcon_x"; });
                    },
                    "seasonal_events.json", "the icon \"eventIcon_x\" is not in the art kit"},
        BrokenAsset{"event_token_not_in_the_art_kit",
                    [](const fs::path& d) {
                      EditJson(d / "seasonal_events.json",
                               [](auto& j) { j["events"][4]["tokenSprite"] = "event/x/token"; });
                    },
                    "seasonal_events.json",
                    "the token \"event/x/token\" is not an item or event token of the art kit"},
        BrokenAsset{"event_token_named_as_a_ui_sprite",
                    [](const fs::path& d) {
                      EditJson(d / "seasonal_events.json", [](auto& j) {
                        // A name that looks right is not enough: tokenSprite accepts only the art
                        // kit's item and event tokens.
                        j["events"][0]["tokenSprite"] = "eventToken_winterTale2026";
                      });
                    },
                    "seasonal_events.json",
                    "the token \"eventToken_winterTale2026\" is not an item or event token"},
        BrokenAsset{"event_title_artwork_without_polish",
                    [](const fs::path& d) {
                      EditJson(d / "localization" / "SeasonalEvents.json", [](auto& j) {
                        // Artwork is listed per language under "images", apart from "strings", and
                        // needs an entry for each language just as a text does.
                        j["images"]["harvest2027TitleArt"].erase("pl");
                      });
                    },
                    "localization/SeasonalEvents.json",
                    "artwork \"harvest2027TitleArt\" has no pl image"},
        BrokenAsset{"event_title_artwork_not_in_the_art_kit",
                    [](const fs::path& d) {
                      EditJson(d / "localization" / "SeasonalEvents.json", [](auto& j) {
                        // The entry for English is present but names an unknown picture, so the
                        // check has to follow the name into the art kit and not just confirm that
                        // the key exists.
                        j["images"]["blossom2028TitleArt"]["en"] = "eventTitle_x";
                      });
                    },
                    "localization/SeasonalEvents.json",
                    "names \"eventTitle_x\", which is not in the art kit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tuning read by the game itself is the checked one: every pickup has its authored values.
TEST(JumperTuningTest, DefaultCarriesEveryPickupAndTheAuthoredGravity) {
  const JumperTuning& t = JumperTuning::Default();
  // Tests the sign and not the exact figure, so the jump can be retuned freely; a gravity of zero
  // or above fails.
  EXPECT_LT(t.gravity, 0.f);
  EXPECT_GT(t.Values(PickUpType::coin).strength, 0.f);
  // Goes by the list of pickups in JumperTuning, so a type added there without values in the
  // tuning fails here, with its name in the output.
  for (PickUpType type : JumperTuning::JumperPickUps)
    EXPECT_TRUE(t.pickups.contains(type)) << PickUpTypeName(type);
}

// The boot scene's ad manager takes the authored values; a restart's draw is 0.3 as shipped.
TEST(AdsAssetTest, DefaultCarriesTheShippedChanceAndAUnitForEverySlot) {
  const AdsAsset& ads = AdsAsset::Default();
  // These two are pinned to exact numbers and have to be updated together with the shipped values.
  // The float comparison allows for rounding, as 0.3 has no exact binary form.
  EXPECT_FLOAT_EQ(ads.adChance, 0.3f);
  EXPECT_EQ(ads.adCoinReward, 50);
  // Walks pointers to avoid copying the units and strings: two platforms with four slots each, so
  // eight ids in all.
  for (const AdsAsset::Units* u : {&ads.android, &ads.iOS})
    for (const std::string* id : {&u->interstitial, &u->respawn, &u->coins, &u->wheel})
      EXPECT_FALSE(id->empty());
}

}  // namespace
