/*
 * Describes the quest screens as tables of rows, each naming an element of a screen file and what
 * to do with it. The tables serve two passes: Files() makes them with null pointers to read the
 * names, and the builders bind them to a built screen, which runs the rows' functions. Code that
 * adds rows may therefore pass a pointer on or capture it, but may follow it only inside a
 * function that runs on binding. The quest log and the quest strip both take their entries from
 * QuestElement, once with step marks and once without.
 */
#include "Scenes/QuestScreens.h"

#include <functional>
#include <memory>
#include <string>

#include "Art/Art.h"
#include "Scenes/PopupBuilder.h"
#include "Scenes/ScreenFiles.h"
#include "UI/Quests/LevelPopup.h"
#include "UI/Quests/QuestLog.h"
#include "UI/Quests/QuestsShower.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace QuestScreens {

using K = ScreenElementKind;

void LevelPopupRows(ScreenTable& t, LevelPopup* popup) {
  t.Field("LevelPopupLevelText", K::Text, popup, &LevelPopup::levelText);
  t.Field("LevelPopupRewardName", K::Text, popup, &LevelPopup::rewardName);
  t.Field("LevelPopupRewardImage", K::Image, popup, &LevelPopup::rewardImage);
  t.Field("LevelPopupNextRewardName", K::Text, popup, &LevelPopup::nextRewardName);
  t.Field("LevelPopupNextRewardImage", K::Image, popup, &LevelPopup::nextRewardImage);
  t.Tap("LevelPopupCollectButton", popup, &LevelPopup::Collect);
  t.Tap("LevelPopupCollectDoubleButton", popup, &LevelPopup::CollectDouble);
}

namespace {

// Made anew for each element built, since the rows hold the pointer of the one QuestPopup they
// fill.
ScreenTable ElementTable(QuestPopup* q) {
  ScreenTable t;
  t.Need("QuestElement", K::Panel);
  t.Field("QuestElementImage", K::Image, q, &QuestPopup::image);
  t.Field("QuestElementTitle", K::Text, q, &QuestPopup::title);
  t.Field("QuestElementDescription", K::Text, q, &QuestPopup::desctiption);
  t.Field("QuestElementCheckmark", K::Image, q, &QuestPopup::checkmark);
  t.Field("QuestElementSteps", K::Element, q, &QuestPopup::stepsParent);
  return t;
}

// The log's rows; its list of current quests is made with `save` and `quests` (null while the
// check reads the rows).
void QuestLogRows(ScreenTable& t, QuestLog* log, SaveManager* save, QuestManager* quests) {
  t.Field("QuestLogQuestCounter", K::Text, log, &QuestLog::questCounter);
  t.Field("QuestLogMainRewardTitle", K::Text, log, &QuestLog::mainRewardTitle);
  t.Field("QuestLogMainRewardImage", K::Image, log, &QuestLog::mainRewardImage);
  t.Field("QuestLogProgressBar", K::Slider, log, &QuestLog::progressBar);
  // The level's bar only shows the progress: no knob, and a drag or a tap goes through it.
  t.With("QuestLogProgressBar", K::Slider, [](GameObject* g) {
    // Looks by name among the direct children only; a bar without such a child is left as it is.
    for (const auto& child : g->Children())
      if (child->name == "Handle Slide Area") child->SetActive(false);
    g->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  });
  // The number completes the name, so the rows are QuestLogSmallRewardCoins0, 1 and 2, and all
  // three bind into the one member. The four line levels below work the same way.
  for (int k = 0; k < 3; ++k)
    t.Field("QuestLogSmallRewardCoins" + std::to_string(k), K::Text, log,
            &QuestLog::smallRewardCoins);
  for (int k = 0; k < 4; ++k)
    t.Field("QuestLogLineLevels" + std::to_string(k), K::Text, log, &QuestLog::lineLevels);
  // The first function makes the list, the second adds rows for the list's own fields, and the
  // last hands it to the log. The managers are dereferenced inside the first one, which keeps the
  // null pointers of the name check harmless.
  t.HostMade<CurrentQuestsList>(
      "CurrentQuestsList", K::Element,
      [save, quests](GameObject* g) { return g->AddComponent<CurrentQuestsList>(*save, *quests); },
      [](ScreenTable& r, CurrentQuestsList* list) {
        r.Field("CurrentQuestsListLevelText", K::Text, list, &CurrentQuestsList::levelText);
      },
      [log](CurrentQuestsList& list) { log->currentQuests = &list; });
  // Has to follow the row above, which adds the component looked up here.
  t.With("CurrentQuestsList", K::Element, [](GameObject* g) {
    auto* list = g->GetComponent<CurrentQuestsList>();
    list->questElement = QuestElement(false);
    list->questElementWithSteps = QuestElement(true);
  });
}

// The quest log's panel animates without a group of its own.
const PopupBuilder::Frame LogFrame{{"QuestLogCloseButton"}, false};

// Names the screen file and is also the prefix of the frame's elements: it yields
// QuestLogBackground and QuestLogPopup.
const std::string LogName = "QuestLog";

// PopupBuilder's content function takes just the table and the popup, so the managers travel in
// the capture. They are captured as pointers by value and stay valid after this call returns.
std::function<void(ScreenTable&, QuestLog*)> LogRowsWith(SaveManager* save, QuestManager* quests) {
  return [save, quests](ScreenTable& t, QuestLog* log) { QuestLogRows(t, log, save, quests); };
}

}  // namespace

// Several rows name the same button and depend on their order: build the log, give the button its
// component and that log, then show it.
void MenuRows(ScreenTable& t, GameObject* canvas, SaveManager* save, QuestManager* quests) {
  // The log is built where its button is bound: beside the menu, before the rows that follow.
  auto log = std::make_shared<QuestLog*>(nullptr);
  // The shared slot carries the log from this row to the hand-over below. The rows run after this
  // function has returned, so a plain local could not hold it.
  t.With("QuestlogButton", K::Button, [canvas, log, save, quests](GameObject*) {
    *log = PopupBuilder::Build<QuestLog>(canvas, LogName, LogFrame, LogRowsWith(save, quests),
                                         *save, *quests);
  });
  t.HostMade<QuestlogButton>(
      "QuestlogButton", K::Button,
      [save, quests](GameObject* g) { return g->AddComponent<QuestlogButton>(*save, *quests); },
      [](ScreenTable& r, QuestlogButton* button) {
        r.Field("QuestlogButtonLevelText", K::Text, button, &QuestlogButton::levelText);
        r.Field("QuestlogButtonExperienceCircleImg", K::Image, button,
                &QuestlogButton::experienceCircleImg);
        r.Tap("QuestlogButton", button, &QuestlogButton::OpenPopup);
      },
      [log](QuestlogButton& button) { button.popup = *log; });
  // Comes last, so the button appears with its component and its log in place.
  t.With("QuestlogButton", K::Button, [](GameObject* g) { g->SetActive(true); });
}

// Binds() reads the names without building anything. The strip's table asks for its root alone,
// because its entries are made from templates while it runs.
std::vector<ScreenFiles::Screen> Files() {
  return {{"QuestLog.json", PopupBuilder::Table<QuestLog>("QuestLog", nullptr, LogFrame,
                                                          LogRowsWith(nullptr, nullptr))
                                .Binds()},
          {"QuestsShower.json", ScreenTable().Need("QuestsShower", K::Element).Binds()},
          {"QuestElement.json", ElementTable(nullptr).Binds()}};
}

// Returns a maker, not an element: each call with a parent builds a new one. Both variants use the
// same screen file and differ in hasSteps alone.
QuestElementTemplate QuestElement(bool withSteps) {
  return [withSteps](GameObject* parent) -> QuestPopup* {
    BuiltScreen s = ScreenFiles::Build(parent, "QuestElement");
    auto* q = s.root->AddComponent<QuestPopup>();
    q->hasSteps = withSteps;
    ElementTable(q).Bind(s);
    q->stepDoneSprite = Art::UiSprite("toggleOn");
    q->stepNotDoneSprite = Art::UiSprite("toggleOff");
    // Makes one step mark under the given parent, without a sprite at first and 36 by 36 in size;
    // the done and not-done sprites are set on the popup beside it.
    q->emptyImagePrefab = [](GameObject* steps) {
      Image* mark = UiBuilder::AddImage(steps, "Step", nullptr);
      if (auto* rt = mark->gameObject()->GetComponent<RectTransform>())
        rt->SetSizeDelta({36.f, 36.f});
      return mark;
    };
    return q;
  };
}

// No table is bound here, since the strip has no named fields to fill; it gets its two entry
// templates directly.
void BuildQuestsShower(GameObject* canvas, GameManager& game, QuestManager& quests,
                       SaveManager& save) {
  BuiltScreen s = ScreenFiles::Build(canvas, "QuestsShower");
  // The strip shows; it never catches a tap meant for the HUD or a run card beneath it.
  s.root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  auto* strip = s.root->AddComponent<QuestsShower>(game, quests, save);
  strip->questElement = QuestElement(false);
  strip->questElementWithSteps = QuestElement(true);
}

}  // namespace QuestScreens
