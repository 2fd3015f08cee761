#include <gtest/gtest.h>

#include "../SaveTestSupport.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/BootScene.h"
#include "UI/Quests/QuestLog.h"
#include "UI/Quests/QuestPopup.h"
#include "UI/Quests/QuestsShower.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace {

class QuestScreensTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  QuestManager* manager = nullptr;
  VaultManager* vault = nullptr;

  void SetUp() override {
    save = CreateManager();
    QuestLine line;
    for (int k = 0; k < 40; ++k) {
      QuestSO q;
      q.id = k;
      q.difficulty = static_cast<QuestDifficulty>(k % 3);
      line.allQuests.push_back(q);
    }
    line.smallReward1 = {"icon_coins", Currency::coins, 50, 25};
    line.smallReward2 = {"icon_coins", Currency::coins, 100, 50};
    line.smallReward3 = {"icon_gems", Currency::gems, 5, 2};
    line.mainLevelReward = {"icon_chest", Currency::gems, 20, 10};
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    manager = scene->CreateGameObject("QuestManager")->AddComponent<QuestManager>(*save, *vault);
    manager->Configure(line);
    engine.RunFrames(2);
  }

  Ref<Text> Label(GameObject* parent, const std::string& name) {
    return Ref<Text>(UiBuilder::Label(parent, name, "", 20, Color::White()));
  }
};

// A quest needing three runs shows three marks, as many done as its streak; a quest with
// gamesInRow 0 takes the element with steps but shows no mark.
TEST_F(QuestScreensTest, StepMarksFollowTheStreak) {
  struct Case {
    int gamesInRow, done, marks, doneMarks;
  };
  for (const Case c : {Case{3, 2, 3, 2}, Case{3, 3, 3, 3}, Case{0, 0, 0, 0}, Case{2, 0, 2, 0}}) {
    GameObject* host = scene->CreateGameObject("Quest");
    auto* popup = host->AddComponent<QuestPopup>();
    popup->hasSteps = QuestShowsSteps(c.gamesInRow);
    popup->stepsParent = host->CreateChild("Steps");
    popup->stepDoneSprite = std::make_shared<Sprite>();
    popup->stepNotDoneSprite = std::make_shared<Sprite>();
    popup->emptyImagePrefab = [](GameObject* p) { return UiBuilder::AddImage(p, "Step", nullptr); };
    QuestSO q;
    q.gamesInRow = c.gamesInRow;
    popup->Init(q, c.done);
    EXPECT_TRUE(popup->hasSteps) << c.gamesInRow;
    EXPECT_EQ(popup->StepCount(), c.marks) << c.gamesInRow << "/" << c.done;
    EXPECT_EQ(popup->DoneSteps(), c.doneMarks) << c.gamesInRow << "/" << c.done;
  }
  EXPECT_FALSE(QuestShowsSteps(1));
}

// At level 5 with four levels per line the log lists levels 6 to 9 and the small amounts of
// levels 6, 7 and 8 (one extra each); the counter shows the line's progress.
TEST_F(QuestScreensTest, TheLogAtLevelFiveListsTheNextLine) {
  save->state.level = 5;
  save->state.questsDoneCount = 7;
  GameObject* root = scene->CreateGameObject("QuestLog");
  auto* log = root->AddComponent<QuestLog>(*save, *manager);
  for (int k = 0; k < 4; ++k) log->lineLevels.push_back(Label(root, "L" + std::to_string(k)));
  for (int k = 0; k < 3; ++k) log->smallRewardCoins.push_back(Label(root, "S" + std::to_string(k)));
  log->questCounter = Label(root, "Counter");
  engine.RunFrames(2);
  log->Show();
  std::vector<std::string> levels, amounts;
  for (auto& t : log->lineLevels) levels.push_back(t->GetText());
  for (auto& t : log->smallRewardCoins) amounts.push_back(t->GetText());
  EXPECT_EQ(levels, (std::vector<std::string>{"6", "7", "8", "9"}));
  EXPECT_EQ(amounts, (std::vector<std::string>{"75", "150", "7"}));
  EXPECT_EQ(log->questCounter->GetText(), "7/40");
  save->state.level = 4;
  log->Show();
  EXPECT_EQ(log->lineLevels[0]->GetText(), "2");
  EXPECT_EQ(log->smallRewardCoins[0]->GetText(), "50");
}

// The quest strip as the run screens make it: with the boot managers, and a quest manager and a
// run manager of its scene (on an object that stays inactive, so they never wake).
class QuestStripTest : public ::testing::Test {
 protected:
  LogCapture quiet;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Boot");

  QuestsShower* Strip(GameObject* host) {
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    const BootManagers& managers = BuildBootManagers(scene, offline);
    engine.RunFrames(1);
    GameObject* idle = scene.CreateGameObject("Run");
    idle->SetActive(false);
    auto* run = idle->AddComponent<JumperGameManager>(managers);
    auto* quests = idle->AddComponent<QuestManager>(managers.save, managers.vault);
    return host->AddComponent<QuestsShower>(*run, *quests, managers.save);
  }
};

// The strip deactivates each element once its step has carried it a whole screen width out to
// the left, and only then: the element on show and those still waiting stay active.
TEST_F(QuestStripTest, TheStripDeactivatesTheElementsItCarriedOut) {
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  GameObject* host = UiBuilder::Element(canvas, "QuestsShower");
  auto* strip = Strip(host);
  strip->screenWidth = 1080.f;
  strip->questElement = [](GameObject* parent) {
    GameObject* e = UiBuilder::Element(parent, "QuestElement");
    return e->AddComponent<QuestPopup>();
  };
  strip->questElementWithSteps = strip->questElement;
  engine.RunFrames(2);
  std::vector<QuestSO> quests(3);
  for (QuestSO& q : quests) q.gamesInRow = 1;
  strip->ShowQuests({&quests[0], &quests[1], &quests[2]}, {0, 0, 0}, false);
  ASSERT_EQ(strip->Elements().size(), 3u);
  auto active = [&] {
    std::vector<bool> a;
    for (const Ref<QuestPopup>& e : strip->Elements())
      a.push_back(e.Get() && e.Get()->gameObject()->ActiveSelf());
    return a;
  };
  // Steps of 0.2 s slide + 0.16 s bounce + 2 s wait, after 1 s: step r ends near 1.36 + 2.36 r.
  const double start = Time::GameTime();
  auto at = [&](double seconds) {
    while (Time::GameTime() - start < seconds) engine.RunFrames(1);
  };
  at(1.6f);  // the first element is on show
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));
  at(3.9f);  // the second is on show, the first carried out
  EXPECT_EQ(active(), (std::vector<bool>{false, true, true}));
  at(6.2f);
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  at(8.6f);  // the last step carried the last one out
  EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
  // The next showing starts afresh with active elements.
  strip->ShowQuests({&quests[0]}, {1}, true);
  engine.RunFrames(2);
  EXPECT_EQ(active(), (std::vector<bool>{true}));
}

}  // namespace
