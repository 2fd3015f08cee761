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
int Level() {
  return SaveManager::instance ? SaveManager::instance->GetLevel(GameManager::CurrentGameMode())
                               : 1;
}
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.Get()) x->SetText(s);
}
}  // namespace

void CurrentQuestsList::Refresh() {
  SetText(levelText, std::to_string(Level()));
  // Elements of an earlier showing go first.
  std::vector<GameObject*> old;
  for (const auto& child : gameObject()->Children()) old.push_back(child.get());
  for (GameObject* g : old) qf::Destroy(g);
  QuestManager* m = QuestManager::instance;
  if (!m) return;
  std::vector<int> streaks;
  if (SaveManager::instance)
    streaks = SaveManager::instance->GetGamesInRowDone(GameManager::CurrentGameMode())
                  .value_or(std::vector<int>{});
  const auto active = m->ActiveQuests();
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
    e->Init(*q, i < streaks.size() ? streaks[i] : 0);
  }
}

void QuestLog::Start() {
  questManager = QuestManager::instance;
  saveManager = SaveManager::instance;
}

void QuestLog::Show() {
  Open();
  if (!questManager) questManager = QuestManager::instance;
  if (!saveManager) saveManager = SaveManager::instance;
  QuestManager* m = questManager;
  if (!m) return;
  const int L = m->LevelsPerQuestline();
  const int v = Level();
  if (L <= 0) return;
  for (size_t k = 0; k < lineLevels.size(); ++k)
    SetText(lineLevels[k], std::to_string(v - ((v - 1) % L) + 1 + static_cast<int>(k)));
  const int a = L * ((v - 1) / L);
  for (int k = 2; k <= 4; ++k) {
    const size_t slot = static_cast<size_t>(k - 2);
    if (slot >= smallRewardCoins.size()) break;
    const LevelReward* r = m->GetLevelReward(a + k);
    SetText(smallRewardCoins[slot], r ? std::to_string(r->GetReward(a + k, L).first) : "");
  }
  if (const LevelReward* main = m->GetLevelReward(a + 5)) {
    if (Image* i = mainRewardImage.Get()) i->SetSprite(main->Sprite());
    SetText(mainRewardTitle, m->GetRewardTitle(*main, a + 5));
  }
  const int done =
      saveManager ? saveManager->GetQuestsDoneCount(GameManager::CurrentGameMode()) : 0;
  SetText(questCounter, std::to_string(done) + "/" + std::to_string(m->QuestsCount()));
  if (Slider* s = progressBar.Get())
    s->SetValueWithoutNotify(m->QuestsCount() > 0
                                 ? static_cast<float>(done) / static_cast<float>(m->QuestsCount())
                                 : 0.f);
  if (CurrentQuestsList* list = currentQuests.Get()) list->Refresh();
}

void QuestlogButton::Start() {
  SetText(levelText, std::to_string(Level()));
  if (Image* ring = experienceCircleImg.Get())
    ring->SetFillAmount(QuestManager::instance ? QuestManager::instance->ExpFactor() : 0.f);
}

void QuestlogButton::OpenPopup() {
  if (QuestLog* p = popup.Get()) p->Show();
}
