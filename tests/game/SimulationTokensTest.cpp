#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Autoplay/DropperSimulation.h"
#include "Autoplay/JumperSimulation.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"

namespace {

int Field(const std::string& save, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(save, m, std::regex("<" + name + ">(-?\\d+)</" + name + ">"))) return -1;
  return std::stoi(m[1]);
}

std::string Text(const std::string& save, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(save, m, std::regex("<" + name + ">([^<]*)</" + name + ">"))) return "";
  return m[1];
}

template <class Sim>
void CheckTokensCarryOver() {
  std::string save;
  int total = 0;
  for (uint64_t seed = 21; seed < 24; ++seed) {
    typename Sim::Options o;
    o.maxSeconds = 240.0;
    o.save = save;
    o.date = "2027-03-20";
    const typename Sim::Run r = Sim::PlayOne(seed, o);
    EXPECT_GE(r.tokens, 0);
    total += r.tokens;
    save = r.save;
    EXPECT_EQ(Text(save, "currentSeasonalEventId"), "springBloom2027") << seed;
  }
  ASSERT_GT(total, 0) << "no token in three runs: the check below shows nothing";
  // The record holds every token of the three runs, as tiers reached and tokens towards the next.
  int level = 0, left = total;
  while (left >= SeasonalEventsManager::GetTokensForLevel(level + 1))
    left -= SeasonalEventsManager::GetTokensForLevel(++level);
  EXPECT_EQ(Field(save, "currentSeasonalEventLevel"), level);
  EXPECT_EQ(Field(save, "currentSeasonalEventPickupsCount"), left);
}

// `sim --date`: the event's progress goes from run to run in the record, like the quest line.
TEST(SimulationTokens, TheEventsTokensCarryFromRunToRunInTheRecord) {
  CheckTokensCarryOver<JumperSimulation>();
  CheckTokensCarryOver<DropperSimulation>();
}

}  // namespace
