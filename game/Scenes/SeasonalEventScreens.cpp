#include "Scenes/SeasonalEventScreens.h"

#include "Game Functionalities/Seasonal Events/SeasonalEventCatalogue.h"
#include "Scenes/ScreenKit.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Seasonal Events/SeasonalEventButton.h"
#include "UI/Seasonal Events/SeasonalEventCollectPopup.h"
#include "UI/Seasonal Events/SeasonalEventFinishedPopup.h"
#include "UI/Seasonal Events/SeasonalEventPopup.h"
#include "UI/Seasonal Events/SeasonalEventRewardUI.h"
#include "UI/Seasonal Events/SeasonalEventSkipTierPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace qf;
using K = ScreenElementKind;

namespace SeasonalEventScreens {
namespace {

constexpr const char* Slot = "SeasonalEventRewardUI";
constexpr const char* Slots = "SeasonalEventPopupSeasonalRewardElements";

std::string SlotName(int k) { return Slots + std::to_string(k); }

// The parts of one slot, named after the template's root.
const char* const SlotParts[][2] = {
    {"Image", "image"},
    {"NameText", "text"},
    {"CountText", "text"},
    {"SmallImage", "image"},
    {"CollectIndicator", "panel"},
    {"LockedIndicator", "image"},
    {"CollectedIndicator", "image"},
    {"LevelText", "text"},
    {"UnlockWithGemsButton", "button"},
    {"UnlockPriceText", "text"},
};

K KindOf(const std::string& k) {
  if (k == "image") return K::Image;
  if (k == "text") return K::Text;
  if (k == "panel") return K::Panel;
  return K::Button;
}

template <class T>
T* MakePopup(GameObject* canvas, const std::string& name, BuiltScreen& screen) {
  screen = ScreenFiles::Build(canvas, name);
  T* popup = screen.root->AddComponent<T>();
  popup->background = screen.Get(name + "Background");
  GameObject* panel = screen.Get(name + "Popup");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  popup->popup = panel;
  Ref<T> self(popup);
  Button* close = screen.Get<Button>(name + "CloseButton");
  close->onClick.Add(close, [self] {
    if (T* p = self.Get()) p->Close();
  });
  return popup;
}

// A slider that only shows a value: no knob, and taps go through it.
Slider* Bar(const BuiltScreen& s, const std::string& name) {
  Slider* bar = s.Get<Slider>(name);
  for (const auto& child : bar->gameObject()->Children())
    if (child->name == "Handle Slide Area") child->SetActive(false);
  bar->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  return bar;
}

template <class T, class F>
void OnTap(Button* b, T* target, F operation) {
  Ref<T> ref(target);
  b->onClick.Add(b, [ref, operation] {
    if (T* t = ref.Get()) operation(*t);
  });
}

// Fills slot k's host (a button of the column) from the slot template, renames the parts after
// the slot ("…Elements<k>CollectIndicator") and binds them.
SeasonalEventRewardUI* MakeSlot(GameObject* host, int k) {
  auto* slot = host->AddComponent<SeasonalEventRewardUI>();
  BuiltScreen t = ScreenFiles::Build(host, Slot);
  const std::string name = SlotName(k);
  auto part = [&t](const char* p) { return t.Get(std::string(Slot) + p); };
  slot->image = part("Image")->GetComponent<Image>();
  slot->smallImage = part("SmallImage")->GetComponent<Image>();
  slot->nameText = part("NameText")->GetComponent<Text>();
  slot->countText = part("CountText")->GetComponent<Text>();
  slot->levelText = part("LevelText")->GetComponent<Text>();
  slot->unlockPriceText = part("UnlockPriceText")->GetComponent<Text>();
  slot->collectIndicator = part("CollectIndicator");
  slot->lockedIndicator = part("LockedIndicator");
  slot->collectedIndicator = part("CollectedIndicator");
  slot->unlockWithGemsButton = part("UnlockWithGemsButton");
  // Every element of the template takes the slot's name in place of the template's.
  const std::string prefix = Slot;
  std::vector<GameObject*> todo{t.root};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    if (g->name.rfind(prefix, 0) == 0) g->name = name + g->name.substr(prefix.size());
    for (const auto& child : g->Children()) todo.push_back(child.get());
  }
  t.root->name = name + "Parts";
  slot->coinsRewardSprite = ScreenKit::Ui("icon_coins");
  slot->gemsRewardSprite = ScreenKit::Ui("icon_gems");
  slot->boosterRewardSprite = ScreenKit::Ui("icon_booster");
  slot->magnetRewardSprite = ScreenKit::Ui("icon_magnet");
  slot->doubleCoinsRewardSprite = ScreenKit::Ui("icon_doubleCoins");
  const std::string table = SeasonalEventCatalogue::Table;
  slot->coinsRewardName = {table, "rewardCoins", {}};
  slot->gemsRewardName = {table, "rewardGems", {}};
  slot->boosterRewardName = {table, "rewardBooster", {}};
  slot->magnetRewardName = {table, "rewardMagnet", {}};
  slot->doubleCoinsRewardName = {table, "rewardDoubleCoins", {}};
  OnTap(host->GetComponent<Button>(), slot, [](SeasonalEventRewardUI& s) { s.OnClick(); });
  OnTap(part("UnlockWithGemsButton")->GetComponent<Button>(), slot,
        [](SeasonalEventRewardUI& s) { s.OpenUnlockPopup(); });
  return slot;
}

void BuildEventPopup(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  const std::string n = "SeasonalEventPopup";
  auto* p = MakePopup<SeasonalEventPopup>(canvas, n, s);
  p->levelText = s.Get<Text>(n + "LevelText");
  p->tokensSlider = Bar(s, n + "TokensSlider");
  p->tokensSliderText = s.Get<Text>(n + "TokensSliderText");
  p->tokensSliderIcon = s.Get<Image>(n + "TokensSliderIcon");
  p->eventNameImage = s.Get<Image>(n + "EventNameImage");
  p->mainRewardImage = s.Get<Image>(n + "MainRewardImage");
  p->timeLeftText = s.Get<Text>(n + "TimeLeftText");
  p->buttons = s.Get(n + "Buttons");
  p->skipTierButton = s.Get(n + "SkipTierButton");
  p->scrollRect = s.Get<ScrollRect>(n + "ScrollRect");
  p->scrollRectContent = s.Get<RectTransform>(n + "ScrollRectContent");
  p->levelSlider = Bar(s, n + "LevelSlider");
  p->level1Fill = s.Get(n + "Level1Fill");
  p->finishedInfo = s.Get(n + "FinishedInfo");
  for (int k = 0; k < SeasonalEventPopup::SlotCount; ++k)
    p->seasonalRewardElements.emplace_back(MakeSlot(s.Get(SlotName(k)), k));
  OnTap(s.Get<Button>(n + "SkipTierButton"), p,
        [](SeasonalEventPopup& x) { x.OpenSkipTierPopup(); });
  registry->seasonalEventPopup = p;
}

void BuildCollectPopup(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  const std::string n = "SeasonalEventCollectPopup";
  auto* p = MakePopup<SeasonalEventCollectPopup>(canvas, n, s);
  p->rewardImage = s.Get<Image>(n + "RewardImage");
  p->rewardTitleText = s.Get<Text>(n + "RewardTitleText");
  p->rewardAmmountText = s.Get<Text>(n + "RewardAmmountText");
  p->adButton = s.Get(n + "AdButton");
  OnTap(s.Get<Button>(n + "CollectButton"), p, [](SeasonalEventCollectPopup& x) { x.Collect(); });
  OnTap(s.Get<Button>(n + "AdButton"), p, [](SeasonalEventCollectPopup& x) { x.ShowAd(); });
  registry->seasonalEventCollectPopup = p;
}

void BuildSkipTierPopup(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  const std::string n = "SeasonalEventSkipTierPopup";
  auto* p = MakePopup<SeasonalEventSkipTierPopup>(canvas, n, s);
  p->priceText = s.Get<Text>(n + "PriceText");
  OnTap(s.Get<Button>(n + "ConfirmBuyButton"), p,
        [](SeasonalEventSkipTierPopup& x) { x.ConfirmBuy(); });
  registry->seasonalEventSkipTierPopup = p;
}

void BuildFinishedPopup(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  const std::string n = "SeasonalEventFinishedPopup";
  auto* p = MakePopup<SeasonalEventFinishedPopup>(canvas, n, s);
  p->eventTitleImage = s.Get<Image>(n + "EventTitleImage");
  p->rewardText = s.Get<Text>(n + "RewardText");
  OnTap(s.Get<Button>(n + "CollectButton"), p, [](SeasonalEventFinishedPopup& x) { x.Collect(); });
  OnTap(s.Get<Button>(n + "ShowAdButton"), p, [](SeasonalEventFinishedPopup& x) { x.ShowAd(); });
  registry->seasonalEventFinishedPopup = p;
}

}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  static const std::vector<ScreenFiles::Screen> files = [] {
    ScreenFiles::Screen slot{std::string(Slot) + ".json", {{Slot, K::Element}}};
    for (const auto& [part, kind] : SlotParts)
      slot.binds.push_back({std::string(Slot) + part, KindOf(kind)});
    return std::vector<ScreenFiles::Screen>{slot};
  }();
  return files;
}

std::vector<ScreenBind> Binds(const std::string& screen) {
  if (screen == "MenuUI")
    return {{"SeasonalEventButton", K::Button},
            {"SeasonalEventButtonNameText", K::Text},
            {"SeasonalEventButtonIconImage", K::Image},
            {"SeasonalEventButtonNewEventIndicator", K::Image},
            {"SeasonalEventButtonCollectIndicator", K::Image}};
  if (screen == "SeasonalEventPopup") {
    const std::string n = screen;
    std::vector<ScreenBind> b = {
        {n + "LevelText", K::Text},        {n + "TokensSlider", K::Slider},
        {n + "TokensSliderText", K::Text}, {n + "TokensSliderIcon", K::Image},
        {n + "EventNameImage", K::Image},  {n + "MainRewardImage", K::Image},
        {n + "TimeLeftText", K::Text},     {n + "Buttons", K::Element},
        {n + "SkipTierButton", K::Button}, {n + "ScrollRect", K::ScrollView},
        {n + "LevelSlider", K::Slider},    {n + "Level1Fill", K::Image},
        {n + "FinishedInfo", K::Panel}};
    for (int k = 0; k < SeasonalEventPopup::SlotCount; ++k) b.push_back({SlotName(k), K::Button});
    return b;
  }
  if (screen == "SeasonalEventCollectPopup")
    return {{screen + "RewardImage", K::Image},
            {screen + "RewardTitleText", K::Text},
            {screen + "RewardAmmountText", K::Text},
            {screen + "CollectButton", K::Button},
            {screen + "AdButton", K::Button}};
  if (screen == "SeasonalEventSkipTierPopup")
    return {{screen + "PriceText", K::Text}, {screen + "ConfirmBuyButton", K::Button}};
  if (screen == "SeasonalEventFinishedPopup")
    return {{screen + "EventTitleImage", K::Image},
            {screen + "RewardText", K::Text},
            {screen + "CollectButton", K::Button},
            {screen + "ShowAdButton", K::Button}};
  return {};
}

void BuildPopups(GameObject* canvas, PopupsCanvas* registry) {
  // Drawing order: the column's popup below the popups it opens.
  BuildEventPopup(canvas, registry);
  BuildCollectPopup(canvas, registry);
  BuildSkipTierPopup(canvas, registry);
  BuildFinishedPopup(canvas, registry);
}

void BindMenuButton(const BuiltScreen& menu) {
  GameObject* host = menu.Get("SeasonalEventButton");
  auto* button = host->AddComponent<SeasonalEventButton>();
  button->popup = PopupsCanvas::instance ? PopupsCanvas::instance->seasonalEventPopup
                                         : Ref<SeasonalEventPopup>();
  button->nameText = menu.Get<Text>("SeasonalEventButtonNameText");
  button->iconImage = menu.Get<Image>("SeasonalEventButtonIconImage");
  button->newEventIndicator = menu.Get("SeasonalEventButtonNewEventIndicator");
  button->collectIndicator = menu.Get("SeasonalEventButtonCollectIndicator");
  OnTap(menu.Get<Button>("SeasonalEventButton"), button,
        [](SeasonalEventButton& b) { b.OpenPopup(); });
}

}  // namespace SeasonalEventScreens
