// The run's own screens as a player meets them: the real binary, headless and offline, driven by
// UI scripts at two phone shapes, read back from UI dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The name becomes the test's suffix, and the args go unquoted into the shell command so that they
// split into separate options.
struct Shape {
  const char* name;
  const char* args;  // --size and --safe-area
};

struct Box {
  float top = 0.f, bottom = 0.f, left = 0.f, right = 0.f;
  // The comparisons are strict, so boxes that merely touch do not overlap: one ending at 68 and
  // another starting at 68 give false.
  bool Overlaps(const Box& o) const {
    return top < o.bottom && o.top < bottom && left < o.right && o.left < right;
  }
};

class RunScreens : public ::testing::Test {
 protected:
  RunScreens() { fs::create_directories(dir / "data"); }

  // Writes the script to disk, runs the app on it and returns the exit code with the output.
  // Repeated calls within one test share the same data directory, so a later run starts from the
  // save the earlier one left.
  qftest::RunResult Play(const std::string& script, const std::string& shapeArgs = "") {
    const fs::path file = dir / "run.script";
    // The temporary stream closes at the end of this statement, which flushes the script before
    // the app opens it.
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                            "/quillfen' --headless --offline --seed 3 " + shapeArgs +
                            " --script '" + file.string() + "' --data-dir '" +
                            (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }

  std::string At(const std::string& name) const { return (dir / name).string(); }

  // The last argument turns parse exceptions off: a missing or malformed dump yields a discarded
  // value, which is no array, so Visible returns an empty list for it.
  nlohmann::json Dump(const std::string& name) const {
    return nlohmann::json::parse(std::ifstream(dir / name), nullptr, false);
  }

  // The visible elements whose path ends in `suffix`.
  static std::vector<Box> Visible(const nlohmann::json& dump, const std::string& suffix) {
    std::vector<Box> out;
    if (!dump.is_array()) return out;
    for (const auto& e : dump) {
      const std::string path = e.value("path", "");
      // The length test must come first, because the subtraction would wrap around for a path
      // shorter than the suffix. Callers start the suffix with a slash to match a whole element
      // name: "/ScoreText" does not match a path ending in "/DeathScoreText".
      if (!e.value("visible", false) || path.size() < suffix.size() ||
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      const auto& r = e["rect"];
      // The dump's rect is x, y, width, height, while Box wants top, bottom, left, right. A rect
      // of 10, 20, 100, 30 becomes top 20, bottom 50, left 10, right 110.
      out.push_back({r[1].get<float>(), r[1].get<float>() + r[3].get<float>(), r[0].get<float>(),
                     r[0].get<float>() + r[2].get<float>()});
    }
    return out;
  }

  // Rewrites the stored save text through `edit` (the app must have written one first).
  void EditSave(const std::function<std::string(std::string)>& edit) {
    const fs::path prefs = dir / "data" / "prefs.json";
    // Unlike Dump, this parse throws when the file is missing or broken, so the test stops before
    // anything is written back.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(prefs));
    // The save is XML text held as one JSON string, so it is unescaped here, edited as plain text
    // and escaped again by dump().
    doc["save"] = edit(doc["save"].get<std::string>());
    std::ofstream(prefs) << doc.dump();
  }

  qftest::TempDir dir;
};

// Fits a fresh data directory, where onboarding covers the menu. A run on a save that is past
// onboarding has to wait for MenuPanel instead.
constexpr const char* OpenMenu =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";

class RunScreensAtShape : public RunScreens, public ::testing::WithParamInterface<Shape> {};

// The strip slides in under the HUD's row and lets taps through: the pause control works while it
// shows (on a notched phone it sat on that control), and on the pause card the strip keeps clear
// of the title.
TEST_P(RunScreensAtShape, TheQuestStripLeavesTheHudRowAndThePauseTitleFree) {
  const auto r = Play(std::string(OpenMenu) +
                          "tap PlayButton\n"
                          "wait-visible SessionPanel 5\n"
                          "wait 1.4\n"
                          "dump " +
                          At("start.json") +
                          "\n"
                          "tap PauseButton\n"
                          "expect-visible PausePanel\n"
                          "dump " +
                          At("pause.json") + "\nquit\n",
                      GetParam().args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto start = Dump("start.json");
  const auto strip = Visible(start, "/QuestsShower/QuestElement");
  // Without this check an empty list would skip the loops below and the test would pass having
  // compared nothing.
  ASSERT_FALSE(strip.empty()) << "the strip is on screen 1.4 s into the run";
  for (const char* hud : {"/ScoreText", "/PauseButton", "/SessionCoinsBox"}) {
    const auto row = Visible(start, hud);
    ASSERT_EQ(row.size(), 1u) << hud;
    // Stricter than Overlaps: the strip must start at or below the bottom of the HUD element even
    // where the two are apart horizontally.
    for (const Box& e : strip) EXPECT_GE(e.top, row[0].bottom) << hud;
  }
  const auto pause = Dump("pause.json");
  const auto title = Visible(pause, "/PauseCard/Header");
  ASSERT_EQ(title.size(), 1u);
  const auto parked = Visible(pause, "/QuestsShower/QuestElement");
  ASSERT_FALSE(parked.empty()) << "the strip holds its place while the game is paused";
  for (const Box& e : parked) EXPECT_FALSE(e.Overlaps(title[0]));
}

// The summary's strip keeps clear of the death card's title.
TEST_P(RunScreensAtShape, TheSummaryStripLeavesTheGameOverTitleFree) {
  // The script sends no input during the run, so it waits for the run to end by itself, with a
  // long limit of 240, then declines the respawn to reach the death card.
  const auto r = Play(std::string(OpenMenu) +
                          "tap PlayButton\n"
                          "wait-visible SessionPanel 5\n"
                          "wait-visible RespawnPanel 240\n"
                          "tap DeclineButton\n"
                          "wait-visible DeathPanel 5\n"
                          "wait 1.3\n"
                          "dump " +
                          At("death.json") + "\nquit\n",
                      GetParam().args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto death = Dump("death.json");
  const auto title = Visible(death, "/DeathCard/Header");
  ASSERT_EQ(title.size(), 1u);
  const auto strip = Visible(death, "/QuestsShower/QuestElement");
  ASSERT_FALSE(strip.empty());
  for (const Box& e : strip) EXPECT_FALSE(e.Overlaps(title[0]));
}

// The generated names may hold only letters, digits and underscores, which is why the shape names
// have no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Shapes, RunScreensAtShape,
                         ::testing::Values(Shape{"Plain540x960", "--size 540x960"},
                                           Shape{"Notched540x1170",
                                                 "--size 540x1170 --safe-area 88,68"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first run beats the empty record: the death screen says so with the score; a run under a
// stored record that high says nothing.
TEST_F(RunScreens, TheDeathScreenHailsANewBestOnlyWhenOneWasSet) {
  // Starts from a visible menu and is shared by both runs below, which differ in how they get
  // there. The second run overwrites the first one's death.json.
  const std::string run = std::string("tap PlayButton\n") +
                          "wait-visible SessionPanel 5\n"
                          "wait-visible RespawnPanel 240\n"
                          "tap DeclineButton\n"
                          "wait-visible DeathPanel 5\n"
                          "dump " +
                          At("death.json") + "\nquit\n";
  auto r = Play(OpenMenu + run);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto death = Dump("death.json");
  ASSERT_EQ(Visible(death, "/DeathUINewBest").size(), 1u);
  std::string score, banner;
  // Visible returns boxes without text, so the score and the banner are picked out of the raw dump
  // here.
  for (const auto& e : death) {
    const std::string path = e.value("path", "");
    if (path.ends_with("/DeathScoreText")) score = e.value("text", "");
    if (path.ends_with("/DeathUINewBestText")) banner = e.value("text", "");
  }
  ASSERT_FALSE(score.empty());
  // A score of 0 would not beat an empty record, so the banner check needs a run that scored.
  EXPECT_NE(score, "0");
  EXPECT_EQ(banner, "New best! " + score);

  // Both replacements leave the text unchanged if their pattern is absent. The record of 999999 is
  // meant to be out of reach of the second run, which replays the same script and seed.
  EditSave([](std::string save) {
    save = std::regex_replace(save, std::regex("<tutorialDone>false</tutorialDone>"),
                              "<tutorialDone>true</tutorialDone>");
    return std::regex_replace(save, std::regex("<highscore>\\d+</highscore>"),
                              "<highscore>999999</highscore>");
  });
  r = Play("wait-visible MenuPanel 30\n" + run);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  death = Dump("death.json");
  EXPECT_TRUE(Visible(death, "/DeathUINewBest").empty());
}

class RunScreensResumeKey : public RunScreens, public ::testing::WithParamInterface<const char*> {};

// Each of these keys ends the pause (the resume countdown starts), as P and Esc begin it.
TEST_P(RunScreensResumeKey, ResumesFromThePauseScreen) {
  // The first P opens the pause, then the parameter key has to close it. For the "p" case the same
  // key does both.
  const auto r = Play(std::string(OpenMenu) +
                      "tap PlayButton\n"
                      "wait-visible SessionPanel 5\n"
                      "key p\n"
                      "expect-visible PausePanel\n"
                      "key " +
                      GetParam() +
                      "\n"
                      "expect-hidden PausePanel\n"
                      "expect-visible CountdownPanel\n"
                      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// No name generator is given, so the cases are numbered 0 to 3 in this order.
INSTANTIATE_TEST_SUITE_P(Keys, RunScreensResumeKey,
                         ::testing::Values("space", "return", "p", "escape"));

}  // namespace
