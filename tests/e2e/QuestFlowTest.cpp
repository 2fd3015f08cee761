// The quests as a player meets them: the real binary, headless and offline, driven by UI scripts
// against the names of the quest screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test has its own data folder. Play launches the app on it and returns once the app has
// ended, so a second Play in the same test is a relaunch on the save the first one left, and a
// test can edit prefs.json in between. What the screens showed is checked inside the script, or
// afterwards from a dump the script wrote.
class QuestFlow : public ::testing::Test {
 protected:
  QuestFlow() { fs::create_directories(dir / "data"); }

  // The seed is fixed and run.script is overwritten by each call, but the data folder is not
  // cleared. stderr joins the output, so a failed check prints both.
  qftest::RunResult Play(const std::string& script) {
    const fs::path file = dir / "run.script";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the app reads it.
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                            "/quillfen' --headless --offline --seed 3 --script '" + file.string() +
                            "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }

  std::string Dump(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The text of the element at `path` in a dump (empty when it is not there).
  static std::string TextAt(const std::string& dump, const std::string& path) {
    // The closing quote is part of the key, so a path matches whole: one that ends in QuestElement
    // does not hit QuestElementTitle.
    const std::string key = "\"path\":\"" + path + "\"";
    const size_t at = dump.find(key);
    if (at == std::string::npos) return "";
    const size_t text = dump.find("\"text\":\"", at);
    // An element takes one line of the dump. A text found past the end of that line belongs to a
    // later element and counts as none here.
    const size_t end = dump.find('\n', at);
    if (text == std::string::npos || text > end) return "";
    const size_t from = text + 8;
    return dump.substr(from, dump.find('"', from) - from);
  }

  qftest::TempDir dir;
};

// For a launch on a fresh save only, since it waits for OnboardingPanel. The tests that set
// tutorialDone to true in the save begin at MenuPanel instead.
constexpr const char* OpenMenu =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";

constexpr const char* ListPath = "Canvas/QuestLog/QuestLogPopup/CurrentQuestsList/";

TEST_F(QuestFlow, AFreshSaveShowsThreeEasyQuestsInTheQuestLog) {
  const auto r = Play(std::string(OpenMenu) +
                      "expect-text QuestlogButtonLevelText 1\n"
                      "tap QuestlogButton\n"
                      "wait-visible QuestLogPopup 5\n"
                      "expect-text CurrentQuestsListLevelText 1\n"
                      "expect-text QuestLogQuestCounter 0/42\n"
                      "expect-text QuestLogLineLevels0 2\n"
                      "expect-text QuestLogLineLevels3 5\n"
                      "expect-text QuestLogSmallRewardCoins0 50\n"
                      "expect-text QuestLogMainRewardTitle 20 gems!\n"
                      "expect-text CurrentQuestsListQuest0Title Runs: at least 1\n"
                      "expect-text CurrentQuestsListQuest1Title Coins: at least 10\n"
                      "expect-text CurrentQuestsListQuest2Title Score: at least 100\n"
                      "tap QuestLogCloseButton\n"
                      "wait-hidden QuestLogPopup 5\n"
                      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The quest log's level bar only shows the progress: a tap or a drag on it changes nothing (it
// jumped to where it was touched).
TEST_F(QuestFlow, TheLevelBarOfTheQuestLogTakesNoInput) {
  const auto r = Play(std::string(OpenMenu) +
                      "tap QuestlogButton\n"
                      "wait-visible QuestLogPopup 5\n"
                      "wait 1\n"
                      "tap QuestLogProgressBar\n"
                      "dump " +
                      (dir / "log.json").string() + "\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = nlohmann::json::parse(Dump("log.json"));
  // -1 marks an element the dump does not have, so the assertions after the loop tell a missing
  // fill from an empty one.
  float bar = -1.f, fill = -1.f;
  for (const auto& e : dump) {
    const std::string path = e.value("path", "");
    if (path.ends_with("/QuestLogProgressBar")) bar = e["rect"][2].get<float>();
    if (path.ends_with("/QuestLogProgressBar/Fill Area/Fill")) fill = e["rect"][2].get<float>();
  }
  ASSERT_GT(bar, 0.f);
  // Zero is allowed, since a fresh save has no progress. On a bar 400 wide the fill must stay
  // below 40, while a jump to its middle would give 200.
  ASSERT_GE(fill, 0.f);
  EXPECT_LT(fill, bar * 0.1f) << "a fresh save's bar stays empty";
}

// The played-game quest is met by every run: the summary's strip shows it with its check mark,
// and the quest log of the next run shows its replacement and the count of done quests.
TEST_F(QuestFlow, ARunCompletesThePlayedGameQuestAndTheLogShowsItsReplacement) {
  // RespawnButton is not tapped: the script sits out the offer for 5.5 s, and DeathPanel must be
  // up by then. The first dump is the summary, the second the quest log after the return to the
  // menu.
  const auto r = Play(std::string(OpenMenu) +
                      "tap PlayButton\n"
                      "wait-visible SessionPanel 5\n"
                      "wait-visible RespawnPanel 240\n"
                      "wait-real 5.5\n"
                      "expect-visible DeathPanel\n"
                      "wait 1.1\n"
                      "dump " +
                      (dir / "summary.json").string() +
                      "\n"
                      "tap ContinueButton\n"
                      "wait-visible MenuPanel 20\n"
                      "tap QuestlogButton\n"
                      "wait-visible QuestLogPopup 5\n"
                      "expect-text QuestLogQuestCounter 1/42\n"
                      "dump " +
                      (dir / "log.json").string() +
                      "\n"
                      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = Dump("summary.json");
  EXPECT_EQ(TextAt(summary, "Canvas/QuestsShower/QuestElement/QuestElementTitle"),
            "Runs: at least 1");
  // Searched as raw text, which needs "visible" to follow "path" directly in the dump.
  EXPECT_NE(summary.find("\"path\":\"Canvas/QuestsShower/QuestElement/QuestElementCheckmark\","
                         "\"visible\":true"),
            std::string::npos);
  const std::string log = Dump("log.json");
  const std::string first =
      TextAt(log, std::string(ListPath) + "CurrentQuestsListQuest0/CurrentQuestsListQuest0Title");
  // TextAt returns an empty string for a missing element, which would pass the inequality below on
  // its own.
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, "Runs: at least 1");
  EXPECT_EQ(
      TextAt(log, std::string(ListPath) + "CurrentQuestsListQuest1/CurrentQuestsListQuest1Title"),
      "Coins: at least 10");
}

// A stored line one quest short of level 2, whose first slot is the played-game quest: the run's
// summary opens the level popup, and a double tap on collect pays its 50 coins once, on disk.
TEST_F(QuestFlow, ALevelUpOpensTheLevelPopupAndPaysOnce) {
  // This launch is there to have the app write a complete save. It has ended before the file is
  // edited, so nothing it holds in memory can overwrite the edit.
  ASSERT_EQ(Play(std::string(OpenMenu) + "quit\n").exitCode, 0);
  const fs::path prefs = dir / "data" / "prefs.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(prefs));
  // prefs.json is JSON with the save as XML text in one of its strings. Editing the decoded string
  // and dumping the document again leaves the escaping to the JSON library.
  std::string save = doc["save"].get<std::string>();
  // 9 done quests and the one this run completes make the 10 that level 2 takes.
  save = std::regex_replace(save, std::regex("<questsDoneCount>\\d+</questsDoneCount>"),
                            "<questsDoneCount>9</questsDoneCount>");
  std::smatch slot;
  ASSERT_TRUE(std::regex_search(save, slot, std::regex("<activeQuestIdsJumper>\\s*<int>(\\d+)")));
  // Only the captured digits are replaced, so the tags and the other slots stay as they are. The
  // match refers into save, so it must not be used after this line.
  save.replace(static_cast<size_t>(slot.position(1)), static_cast<size_t>(slot.length(1)), "0");
  save = std::regex_replace(save, std::regex("<tutorialDone>false</tutorialDone>"),
                            "<tutorialDone>true</tutorialDone>");
  doc["save"] = save;
  std::ofstream(prefs) << doc.dump();

  const auto r = Play(
      "wait-visible MenuPanel 30\n"
      "tap PlayButton\n"
      "wait-visible SessionPanel 5\n"
      "wait-visible RespawnPanel 240\n"
      "wait-real 5.5\n"
      "wait-visible LevelPopupPopup 5\n"
      "expect-text LevelPopupLevelText 2\n"
      "expect-text LevelPopupRewardName 50 coins!\n"
      "expect-text LevelPopupNextRewardName 100 coins!\n"
      "tap LevelPopupCollectButton\n"
      "tap LevelPopupCollectButton\n"
      "wait-hidden LevelPopupPopup 5\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string after = nlohmann::json::parse(std::ifstream(prefs))["save"].get<std::string>();
  // The tags make the match exact: a reward paid twice would read 100 and not be found. The check
  // also needs a run that adds no coins of its own.
  EXPECT_NE(after.find("<coins>50</coins>"), std::string::npos);
  EXPECT_NE(after.find("<level>2</level>"), std::string::npos);
}

// A stored line whose first slot is the easy "two runs in a row" quest: the first run's summary
// advances its streak and keeps it active; the second completes it and draws its replacement.
TEST_F(QuestFlow, AStreakQuestAdvancesOverRunsAndCompletesOnTheLast) {
  ASSERT_EQ(Play(std::string(OpenMenu) + "quit\n").exitCode, 0);
  const fs::path prefs = dir / "data" / "prefs.json";
  auto stored = [&prefs] {
    return nlohmann::json::parse(std::ifstream(prefs))["save"].get<std::string>();
  };
  // -99 stands for a field that is not found, a value the equality checks below cannot match.
  auto firstOf = [](const std::string& save, const std::string& field) {
    std::smatch m;
    if (!std::regex_search(save, m, std::regex("<" + field + ">\\s*<int>(-?\\d+)"))) return -99;
    return std::stoi(m[1].str());
  };
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(prefs));
  std::string save = doc["save"].get<std::string>();
  std::smatch slot;
  ASSERT_TRUE(std::regex_search(save, slot, std::regex("<activeQuestIdsJumper>\\s*<int>(\\d+)")));
  save.replace(static_cast<size_t>(slot.position(1)), static_cast<size_t>(slot.length(1)), "12");
  save = std::regex_replace(save, std::regex("<tutorialDone>false</tutorialDone>"),
                            "<tutorialDone>true</tutorialDone>");
  doc["save"] = save;
  std::ofstream(prefs) << doc.dump();

  const std::string oneRun =
      "wait-visible MenuPanel 30\n"
      "tap PlayButton\n"
      "wait-visible SessionPanel 5\n"
      "wait-visible RespawnPanel 240\n"
      "wait-real 5.5\n"
      "expect-visible DeathPanel\n"
      "wait 1.1\n"
      "quit\n";
  ASSERT_EQ(Play(oneRun).exitCode, 0);
  const std::string afterFirst = stored();
  EXPECT_EQ(firstOf(afterFirst, "activeQuestIdsJumper"), 12) << afterFirst;
  EXPECT_EQ(firstOf(afterFirst, "gamesInRowDoneJumper"), 1) << afterFirst;

  const auto second = Play(oneRun);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string afterSecond = stored();
  // The second run makes it two in a row: the slot gets another id and its counter is back at 0.
  EXPECT_NE(firstOf(afterSecond, "activeQuestIdsJumper"), 12) << afterSecond;
  EXPECT_EQ(firstOf(afterSecond, "gamesInRowDoneJumper"), 0) << afterSecond;
}

}  // namespace
