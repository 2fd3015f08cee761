/*
 * Fills the menu's quest screens from the save and the quest manager. QuestLog::Show opens the
 * popup, writes the level line, rewards and progress, then has CurrentQuestsList rebuild its
 * elements; QuestlogButton opens that popup and shows level and experience. Levels and streaks are
 * read for the current game mode, and unset references are skipped.
 */
#include "UI/Quests/QuestLog.h"

#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
int Level(const SaveManager& save) { return save.GetLevel(GameManager::CurrentGameMode()); }
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.Get()) x->SetText(s);
}
}  // namespace

void CurrentQuestsList::Refresh() {
  SetText(levelText, std::to_string(Level(save)));
  // Elements of an earlier showing go first.
  std::vector<GameObject*> old;
  // Pointers are gathered first, so that Destroy cannot disturb the child list being walked.
  for (const auto& child : gameObject()->Children()) old.push_back(child.get());
  for (GameObject* g : old) qf::Destroy(g);
  const std::vector<int> streaks =
      save.GetGamesInRowDone(GameManager::CurrentGameMode()).value_or(std::vector<int>{});
  const auto active = quests.ActiveQuests();
  for (size_t i = 0; i < active.size(); ++i) {
    const QuestSO* q = active[i];
    if (!q) continue;
    const QuestElementTemplate& make =
        QuestShowsSteps(q->gamesInRow) ? questElementWithSteps : questElement;
    if (!make) continue;
    QuestPopup* e = make(gameObject());
    if (!e) continue;
    e->gameObject()->name = "CurrentQuestsListQuest" + std::to_string(i);
    if (Text* t = e->title.Get()) t->gameObject()->name = e->gameObject()->name + "Title";
    // `i` indexes both lists, so a skipped quest does not shift the streaks; a missing streak
    // counts as 0.
    e->Init(*q, i < streaks.size() ? streaks[i] : 0);
  }
}

void QuestLog::Show() {
  Open();
  const int L = quests.LevelsPerQuestline();
  const int v = Level(save);
  // Guards the divisions by L below; the popup is then open with its contents left as they were.
  if (L <= 0) return;
  for (size_t k = 0; k < lineLevels.size(); ++k)
    SetText(lineLevels[k], std::to_string(v - ((v - 1) % L) + 1 + static_cast<int>(k)));
  // `a` is the last level of the line before: L = 5 and v = 7 give 5, so the small rewards are
  // those of levels 7 to 9 and the main one that of level 10.
  const int a = L * ((v - 1) / L);
  for (int k = 2; k <= 4; ++k) {
    const size_t slot = static_cast<size_t>(k - 2);
    if (slot >= smallRewardCoins.size()) break;
    const LevelReward* r = quests.GetLevelReward(a + k);
    SetText(smallRewardCoins[slot], r ? std::to_string(r->GetReward(a + k, L).first) : "");
  }
  if (const LevelReward* main = quests.GetLevelReward(a + 5)) {
    if (Image* i = mainRewardImage.Get()) i->SetSprite(main->Sprite());
    SetText(mainRewardTitle, quests.GetRewardTitle(*main, a + 5));
  }
  const int done = save.GetQuestsDoneCount(GameManager::CurrentGameMode());
  SetText(questCounter, std::to_string(done) + "/" + std::to_string(quests.QuestsCount()));
  // Set without notifying, so change listeners do not run; with no quests at all the bar is empty.
  if (Slider* s = progressBar.Get())
    s->SetValueWithoutNotify(quests.QuestsCount() > 0 ? static_cast<float>(done) /
                                                            static_cast<float>(quests.QuestsCount())
                                                      : 0.f);
  if (CurrentQuestsList* list = currentQuests.Get()) list->Refresh();
}

void QuestlogButton::Start() {
  SetText(levelText, std::to_string(Level(save)));
  if (Image* ring = experienceCircleImg.Get()) ring->SetFillAmount(quests.ExpFactor());
}

void QuestlogButton::OpenPopup() {
  if (QuestLog* p = popup.Get()) p->Show();
}
