#include <gtest/gtest.h>

#include "../SaveTestSupport.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "UI/Quests/QuestLog.h"
#include "UI/Quests/QuestPopup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace {

class QuestScreensTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  QuestManager* manager = nullptr;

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
    manager = scene->CreateGameObject("QuestManager")->AddComponent<QuestManager>();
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
  auto* log = root->AddComponent<QuestLog>();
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

}  // namespace
