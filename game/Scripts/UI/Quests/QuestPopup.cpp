/*
 * Fills one quest element and reads its step marks back. Init builds the marks under
 * `stepsParent`; StepCount and DoneSteps keep no counters of their own but inspect that object's
 * children.
 */
#include "UI/Quests/QuestPopup.h"

#include "GameFunctionalities/Quests/QuestSO.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void QuestPopup::Init(const QuestSO& quest, int gamesInRowDone) {
  if (Image* i = image.Get()) i->SetSprite(quest.Sprite());
  if (Text* t = title.Get()) t->SetText(quest.Title());
  if (Text* t = desctiption.Get()) t->SetText(quest.Desc());
  GameObject* steps = stepsParent.Get();
  if (!hasSteps || !steps || !emptyImagePrefab) return;
  // gamesInRow 3 with 1 done gives one done mark, then two open ones; 0 or less builds none.
  for (int k = 0; k < quest.gamesInRow; ++k)
    if (Image* mark = emptyImagePrefab(steps))
      mark->SetSprite(k < gamesInRowDone ? stepDoneSprite : stepNotDoneSprite);
}

void QuestPopup::ShowCheckmark() {
  if (GameObject* c = checkmark.Get()) c->SetActive(true);
}

int QuestPopup::StepCount() const {
  GameObject* steps = stepsParent.Get();
  return steps ? static_cast<int>(steps->Children().size()) : 0;
}

int QuestPopup::DoneSteps() const {
  GameObject* steps = stepsParent.Get();
  int done = 0;
  if (!steps) return 0;
  // A mark counts as done when it carries the very sprite Init gives to done steps; without that
  // sprite the count is 0.
  for (const auto& child : steps->Children())
    if (Image* i = child->GetComponent<Image>();
        i && stepDoneSprite && i->Sprite() == stepDoneSprite)
      ++done;
  return done;
}
