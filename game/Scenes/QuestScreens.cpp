#include "Scenes/QuestScreens.h"

#include "Art/Art.h"
#include "Scenes/ScreenFiles.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Quests/LevelPopup.h"
#include "UI/Quests/QuestLog.h"
#include "UI/Quests/QuestsShower.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace QuestScreens {

void BindLevelPopup(LevelPopup& popup, const BuiltScreen& s) {
  popup.levelText = s.Get<Text>("LevelPopupLevelText");
  popup.rewardName = s.Get<Text>("LevelPopupRewardName");
  popup.rewardImage = s.Get<Image>("LevelPopupRewardImage");
  popup.nextRewardName = s.Get<Text>("LevelPopupNextRewardName");
  popup.nextRewardImage = s.Get<Image>("LevelPopupNextRewardImage");
  Ref<LevelPopup> ref(&popup);
  Button* collect = s.Get<Button>("LevelPopupCollectButton");
  collect->onClick.Add(collect, [ref] {
    if (LevelPopup* p = ref.Get()) p->Collect();
  });
  Button* twice = s.Get<Button>("LevelPopupCollectDoubleButton");
  twice->onClick.Add(twice, [ref] {
    if (LevelPopup* p = ref.Get()) p->CollectDouble();
  });
}

QuestElementTemplate QuestElement(bool withSteps) {
  return [withSteps](GameObject* parent) -> QuestPopup* {
    BuiltScreen s = ScreenFiles::Build(parent, "QuestElement");
    auto* q = s.root->AddComponent<QuestPopup>();
    q->hasSteps = withSteps;
    q->image = s.Get<Image>("QuestElementImage");
    q->title = s.Get<Text>("QuestElementTitle");
    q->desctiption = s.Get<Text>("QuestElementDescription");
    q->checkmark = s.Get("QuestElementCheckmark");
    q->stepsParent = s.Get("QuestElementSteps");
    q->stepDoneSprite = Art::UiSprite("toggleOn");
    q->stepNotDoneSprite = Art::UiSprite("toggleOff");
    q->emptyImagePrefab = [](GameObject* steps) {
      Image* mark = UiBuilder::AddImage(steps, "Step", nullptr);
      if (auto* rt = mark->gameObject()->GetComponent<RectTransform>())
        rt->SetSizeDelta({36.f, 36.f});
      return mark;
    };
    return q;
  };
}

void BuildQuestsShower(GameObject* canvas) {
  BuiltScreen s = ScreenFiles::Build(canvas, "QuestsShower");
  auto* strip = s.root->AddComponent<QuestsShower>();
  strip->questElement = QuestElement(false);
  strip->questElementWithSteps = QuestElement(true);
}

void BuildQuestLog(GameObject* canvas, const BuiltScreen& menu) {
  BuiltScreen s = ScreenFiles::Build(canvas, "QuestLog");
  auto* log = s.root->AddComponent<QuestLog>();
  log->background = s.Get("QuestLogBackground");
  GameObject* panel = s.Get("QuestLogPopup");
  panel->AddComponent<PopupAnimator>();
  log->popup = panel;
  log->questCounter = s.Get<Text>("QuestLogQuestCounter");
  log->mainRewardTitle = s.Get<Text>("QuestLogMainRewardTitle");
  log->mainRewardImage = s.Get<Image>("QuestLogMainRewardImage");
  log->progressBar = s.Get<Slider>("QuestLogProgressBar");
  for (int k = 0; k < 3; ++k)
    log->smallRewardCoins.emplace_back(s.Get<Text>("QuestLogSmallRewardCoins" + std::to_string(k)));
  for (int k = 0; k < 4; ++k)
    log->lineLevels.emplace_back(s.Get<Text>("QuestLogLineLevels" + std::to_string(k)));
  auto* list = s.Get("CurrentQuestsList")->AddComponent<CurrentQuestsList>();
  list->levelText = s.Get<Text>("CurrentQuestsListLevelText");
  list->questElement = QuestElement(false);
  list->questElementWithSteps = QuestElement(true);
  log->currentQuests = list;
  Ref<QuestLog> ref(log);
  Button* close = s.Get<Button>("QuestLogCloseButton");
  close->onClick.Add(close, [ref] {
    if (QuestLog* p = ref.Get()) p->Close();
  });

  Button* open = menu.Get<Button>("QuestlogButton");
  auto* button = open->gameObject()->AddComponent<QuestlogButton>();
  button->popup = log;
  button->levelText = menu.Get<Text>("QuestlogButtonLevelText");
  button->experienceCircleImg = menu.Get<Image>("QuestlogButtonExperienceCircleImg");
  Ref<QuestlogButton> buttonRef(button);
  open->onClick.Add(open, [buttonRef] {
    if (QuestlogButton* b = buttonRef.Get()) b->OpenPopup();
  });
  open->gameObject()->SetActive(true);
}

}  // namespace QuestScreens
