#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Managers/Save/SaveState.h"
#include "Managers/Save/Serializer.h"

// The encoder keeps the last tree it built on each thread and refills it when the next record has
// the same shape. These records follow one another on one thread, each changing the shape or only
// the values (texts getting longer and shorter), and every text must equal the one a thread that
// never encoded before writes for the same record.
namespace {

// The text of `s` from a thread with nothing kept from earlier encodes.
std::string FreshEncode(const SaveState& s) {
  std::string text;
  std::thread([&] { text = Serializer::Serialize(s); }).join();
  return text;
}

struct Step {
  const char* what;
  std::function<void(SaveState&)> change;
};

TEST(SerializerReuse, RecordsOfChangingShapeEncodeAsIfFresh) {
  const std::vector<Step> steps = {
      {"blank record", [](SaveState&) {}},
      {"same shape, longer ints",
       [](SaveState& s) { s.coins = -2147483647 - 1, s.gems = 123456789; }},
      {"same shape, shorter ints", [](SaveState& s) { s.coins = 5, s.gems = 0; }},
      {"bools flip", [](SaveState& s) { s.tutorialDone = true, s.sounds = true; }},
      {"string appears", [](SaveState& s) { s.currentSeasonalEventId = "summer"; }},
      {"string grows",
       [](SaveState& s) { s.currentSeasonalEventId = "a much longer event id & <more>"; }},
      {"string shrinks", [](SaveState& s) { s.currentSeasonalEventId = "x"; }},
      {"string disappears", [](SaveState& s) { s.currentSeasonalEventId.clear(); }},
      {"array appears",
       [](SaveState& s) {
         s.activeQuestIdsJumper = std::vector<int>{-1, 12, 40};
       }},
      {"array values change",
       [](SaveState& s) {
         s.activeQuestIdsJumper = std::vector<int>{7, -2000000, 3};
       }},
      {"array grows", [](SaveState& s) { s.activeQuestIdsJumper->push_back(9); }},
      {"array becomes empty", [](SaveState& s) { s.activeQuestIdsJumper->clear(); }},
      {"other array appears",
       [](SaveState& s) {
         s.gamesInRowDoneDropper = std::vector<int>{1, 1, 1};
       }},
      {"array disappears", [](SaveState& s) { s.activeQuestIdsJumper.reset(); }},
      {"int set grows",
       [](SaveState& s) {
         s.currentSeasonalEventClaimedRewards = {0, 3, 29};
       }},
      {"int set same size, new members",
       [](SaveState& s) {
         s.currentSeasonalEventClaimedRewards = {10, 20, 1000};
       }},
      {"int set shrinks", [](SaveState& s) { s.currentSeasonalEventClaimedRewards = {4}; }},
      {"string set grows",
       [](SaveState& s) {
         s.endedSeasonalEvents = {"halloween", "a&b"};
       }},
      {"string set same size, an empty member",
       [](SaveState& s) {
         s.endedSeasonalEvents = {"", "winter"};
       }},
      {"string set same size, the empty member gone",
       [](SaveState& s) {
         s.endedSeasonalEvents = {"  ", "winter-2024-long-name"};
       }},
      {"string set emptied", [](SaveState& s) { s.endedSeasonalEvents.clear(); }},
      {"int set emptied", [](SaveState& s) { s.currentSeasonalEventClaimedRewards.clear(); }},
      {"a record too large to keep",
       [](SaveState& s) {
         for (int i = 0; i < 5000; ++i) s.endedSeasonalEvents.insert("event-" + std::to_string(i));
       }},
      {"back to blank", [](SaveState& s) { s = SaveState{}; }},
  };
  SaveState s;
  for (const Step& step : steps) {
    step.change(s);
    // Twice: the first may build the tree, the second refills it.
    for (int pass = 0; pass < 2; ++pass) {
      const std::string text = Serializer::Serialize(s);
      ASSERT_EQ(text, FreshEncode(s)) << step.what << ", pass " << pass;
      ASSERT_EQ(Serializer::Deserialize<SaveState>(text), s) << step.what << ", pass " << pass;
    }
  }
}

// Records that alternate between two shapes, and values that differ on every call, over enough
// calls that the kept tree is also rebuilt on its periodic schedule.
TEST(SerializerReuse, ManyEncodesStayExact) {
  SaveState a;
  a.activeQuestIdsDropper = std::vector<int>{1, 2, 3};
  a.endedSeasonalEvents = {"spring"};
  SaveState b = a;
  b.activeQuestIdsDropper.reset();
  for (int i = 0; i < 10000; ++i) {
    SaveState& s = i % 7 == 0 ? b : a;
    s.coins = i * 104729;
    s.level = i % 10 == 0 ? 1000000 : i % 10;
    s.currentSeasonalEventId = std::string(static_cast<size_t>(i % 5), 'e');
    const std::string text = Serializer::Serialize(s);
    if (i % 997 == 0) {
      ASSERT_EQ(text, FreshEncode(s)) << "encode " << i;
    }
    ASSERT_EQ(Serializer::Deserialize<SaveState>(text), s) << "encode " << i;
  }
}

}  // namespace
