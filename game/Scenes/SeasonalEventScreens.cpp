/*
 * Builds the seasonal event popups and the menu's event button by binding named elements of screen
 * files to component fields and tap handlers. Each popup has a rows function that fills a
 * ScreenTable. The same function serves twice: Files runs it with null targets to list the
 * expected names, and BuildPopups runs it to bind a real popup. The event popup's rows also fill
 * its reward slots, each built from a shared template whose parts are then renamed. The menu
 * button has its own rows, added to the menu's table by MenuRows or bound alone by BindMenuButton.
 */
#include "Scenes/SeasonalEventScreens.h"

#include <functional>
#include <string>
#include <utility>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "Managers/Managers.h"
#include "Scenes/PopupBuilder.h"
#include "Scenes/ScreenKit.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventButton.h"
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "UI/SeasonalEvents/SeasonalEventRewardUI.h"
#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTable.h"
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

// Names both the slot's button in the popup file and the prefix of its parts: k = 3 gives
// "SeasonalEventPopupSeasonalRewardElements3".
std::string SlotName(int k) { return Slots + std::to_string(k); }

// A slider that only shows a value: no knob, and taps go through it.
template <class O>
void Bar(ScreenTable& t, const std::string& name, O* owner, Ref<Slider> O::*member) {
  // The lambda runs when the table binds, so `owner` may be null while the table just lists its
  // names.
  t.With(name, K::Slider, [owner, member](GameObject* g) {
    Slider* bar = g->GetComponent<Slider>();
    // The knob is found by the name of the slider's direct child; a slider without such a child is
    // left as it is.
    for (const auto& child : bar->gameObject()->Children())
      if (child->name == "Handle Slide Area") child->SetActive(false);
    // Without this the bar would catch taps and drags meant for what lies behind it.
    bar->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    owner->*member = bar;
  });
}

template <class T, class F>
void OnTap(Button* b, T* target, F operation) {
  // The handler holds a Ref and asks it at each tap, so a tap does nothing once the target is
  // gone.
  Ref<T> ref(target);
  b->onClick.Add(b, [ref, operation] {
    if (T* t = ref.Get()) operation(*t);
  });
}

// The slot template's table: its parts, named after the template's root.
ScreenTable SlotTable(SeasonalEventRewardUI* slot) {
  // A null `slot` is fine for listing names, since the rows take member pointers and do not read
  // the slot here.
  const std::string n = Slot;
  using R = SeasonalEventRewardUI;
  ScreenTable t;
  t.Need(n, K::Element);
  t.Field(n + "Image", K::Image, slot, &R::image);
  t.Field(n + "SmallImage", K::Image, slot, &R::smallImage);
  t.Field(n + "NameText", K::Text, slot, &R::nameText);
  t.Field(n + "CountText", K::Text, slot, &R::countText);
  t.Field(n + "LevelText", K::Text, slot, &R::levelText);
  t.Field(n + "UnlockPriceText", K::Text, slot, &R::unlockPriceText);
  t.Field(n + "CollectIndicator", K::Panel, slot, &R::collectIndicator);
  t.Field(n + "LockedIndicator", K::Image, slot, &R::lockedIndicator);
  t.Field(n + "CollectedIndicator", K::Image, slot, &R::collectedIndicator);
  t.Field(n + "UnlockWithGemsButton", K::Button, slot, &R::unlockWithGemsButton);
  return t;
}

// Fills slot k's host (a button of the column) from the slot template, renames the parts after
// the slot ("…Elements<k>CollectIndicator") and binds them.
void MakeSlot(GameObject* host, int k, SeasonalEventRewardUI* slot) {
  BuiltScreen t = ScreenFiles::Build(host, Slot);
  const std::string name = SlotName(k);
  // Must come before the renaming below, because the table looks for the template's names. It also
  // fills unlockWithGemsButton, which the last OnTap needs.
  SlotTable(slot).Bind(t);
  // Every element of the template takes the slot's name in place of the template's.
  const std::string prefix = Slot;
  // Walks the whole tree with a stack instead of recursion. It starts at the template's root, so
  // the host keeps its own name.
  std::vector<GameObject*> todo{t.root};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    // Matches the prefix at position 0 alone. For k = 3, "SeasonalEventRewardUICollectIndicator"
    // becomes "SeasonalEventPopupSeasonalRewardElements3CollectIndicator"; a name without the
    // prefix stays.
    if (g->name.rfind(prefix, 0) == 0) g->name = name + g->name.substr(prefix.size());
    for (const auto& child : g->Children()) todo.push_back(child.get());
  }
  // The walk has just given the root the bare slot name, which the host already has. The suffix
  // keeps the two apart for lookups by name.
  t.root->name = name + "Parts";
  // The slot gets a sprite and a localized name for every kind of reward it can show, so the two
  // groups of lines must be extended together.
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
  // A tap on the host goes to OnClick, while the gem button inside it has its own handler that
  // opens the unlock popup.
  OnTap(host->GetComponent<Button>(), slot, [](SeasonalEventRewardUI& s) { s.OnClick(); });
  OnTap(slot->unlockWithGemsButton.Get()->GetComponent<Button>(), slot,
        [](SeasonalEventRewardUI& s) { s.OpenUnlockPopup(); });
}

// `m` is read inside the slot rows' lambda, at binding time. It is kept as a pointer, so the
// Managers must live until then; null is enough for listing names.
void EventRows(ScreenTable& t, SeasonalEventPopup* p, const Managers* m) {
  const std::string n = "SeasonalEventPopup";
  using P = SeasonalEventPopup;
  t.Field(n + "LevelText", K::Text, p, &P::levelText);
  Bar(t, n + "TokensSlider", p, &P::tokensSlider);
  t.Field(n + "TokensSliderText", K::Text, p, &P::tokensSliderText);
  t.Field(n + "TokensSliderIcon", K::Image, p, &P::tokensSliderIcon);
  t.Field(n + "EventNameImage", K::Image, p, &P::eventNameImage);
  t.Field(n + "MainRewardImage", K::Image, p, &P::mainRewardImage);
  t.Field(n + "TimeLeftText", K::Text, p, &P::timeLeftText);
  t.Field(n + "Buttons", K::Element, p, &P::buttons);
  t.Field(n + "SkipTierButton", K::Button, p, &P::skipTierButton);
  t.Field(n + "ScrollRect", K::ScrollView, p, &P::scrollRect);
  // A second row on the same element: the extra name "Content" makes it fill scrollRectContent,
  // while the row above fills scrollRect.
  t.Field(n + "ScrollRect", K::ScrollView, p, &P::scrollRectContent, "Content");
  Bar(t, n + "LevelSlider", p, &P::levelSlider);
  t.Field(n + "Level1Fill", K::Image, p, &P::level1Fill);
  t.Field(n + "FinishedInfo", K::Panel, p, &P::finishedInfo);
  // `k` is captured by value because the lambdas run after the loop. Index i of
  // seasonalRewardElements is slot i as long as the rows bind in the order they were added here.
  for (int k = 0; k < SeasonalEventPopup::SlotCount; ++k)
    t.With(SlotName(k), K::Button, [p, k, m](GameObject* host) {
      auto* slot = host->AddComponent<SeasonalEventRewardUI>(m->save, m->vault, m->events);
      MakeSlot(host, k, slot);
      p->seasonalRewardElements.emplace_back(slot);
    });
  // The button is also a field above, so the popup can reach it as well as receive its tap.
  t.Tap(n + "SkipTierButton", p, &P::OpenSkipTierPopup);
}

// AdButton has two rows, one to store the element in the popup and one for its tap. CollectButton
// is not stored; its tap is enough.
void CollectRows(ScreenTable& t, SeasonalEventCollectPopup* p) {
  const std::string n = "SeasonalEventCollectPopup";
  using P = SeasonalEventCollectPopup;
  t.Field(n + "RewardImage", K::Image, p, &P::rewardImage);
  t.Field(n + "RewardTitleText", K::Text, p, &P::rewardTitleText);
  t.Field(n + "RewardAmmountText", K::Text, p, &P::rewardAmmountText);
  t.Field(n + "AdButton", K::Button, p, &P::adButton);
  t.Tap(n + "CollectButton", p, &P::Collect);
  t.Tap(n + "AdButton", p, &P::ShowAd);
}

void SkipTierRows(ScreenTable& t, SeasonalEventSkipTierPopup* p) {
  const std::string n = "SeasonalEventSkipTierPopup";
  using P = SeasonalEventSkipTierPopup;
  t.Field(n + "PriceText", K::Text, p, &P::priceText);
  t.Tap(n + "ConfirmBuyButton", p, &P::ConfirmBuy);
}

// Unlike the collect popup, this one stores neither of its buttons, so its code has no field for
// hiding or changing them.
void FinishedRows(ScreenTable& t, SeasonalEventFinishedPopup* p) {
  const std::string n = "SeasonalEventFinishedPopup";
  using P = SeasonalEventFinishedPopup;
  t.Field(n + "EventTitleImage", K::Image, p, &P::eventTitleImage);
  t.Field(n + "RewardText", K::Text, p, &P::rewardText);
  t.Tap(n + "CollectButton", p, &P::Collect);
  t.Tap(n + "ShowAdButton", p, &P::ShowAd);
}

// `make` adds the button to its element.
void MenuButtonRows(ScreenTable& t, std::function<SeasonalEventButton*(GameObject*)> make) {
  // The component does not exist when the rows are written: `make` adds it to its element at
  // binding, and the second function then gets it to describe its parts. The last function takes
  // the popup from PopupsCanvas, not from a parameter.
  t.HostMade<SeasonalEventButton>(
      "SeasonalEventButton", K::Button, std::move(make),
      [](ScreenTable& r, SeasonalEventButton* button) {
        using B = SeasonalEventButton;
        r.Field("SeasonalEventButtonNameText", K::Text, button, &B::nameText);
        r.Field("SeasonalEventButtonIconImage", K::Image, button, &B::iconImage);
        r.Field("SeasonalEventButtonNewEventIndicator", K::Image, button, &B::newEventIndicator);
        r.Field("SeasonalEventButtonCollectIndicator", K::Image, button, &B::collectIndicator);
        r.Tap("SeasonalEventButton", button, &B::OpenPopup);
      },
      [](SeasonalEventButton& button) { button.popup = PopupsCanvas::SeasonalEventPopup(); });
}

// Lists what a popup's file must contain without making the popup. It uses the same Closable frame
// and rows as BuildPopup, so a name added to the rows is checked and bound alike.
template <class T>
ScreenFiles::Screen PopupFile(const std::string& name, std::function<void(ScreenTable&, T*)> rows) {
  return {name + ".json",
          PopupBuilder::Table<T>(name, nullptr, PopupBuilder::Closable(name), rows).Binds()};
}

// Builds popup `name`, its T constructed from `args`.
template <class T, class... Args>
T* BuildPopup(GameObject* canvas, const std::string& name,
              std::function<void(ScreenTable&, T*)> rows, Args&... args) {
  // The arguments are passed on as references, so T's constructor gets the managers themselves.
  return PopupBuilder::Build<T>(canvas, name, PopupBuilder::Closable(name), rows, args...);
}

// Fits EventRows, which needs a third argument, to the two-argument form the popup helpers expect.
std::function<void(ScreenTable&, SeasonalEventPopup*)> EventRowsWith(const Managers* m) {
  return [m](ScreenTable& t, SeasonalEventPopup* p) { EventRows(t, p, m); };
}

}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  // Null targets suffice because Binds asks for names and kinds alone. A new popup needs a row
  // here and a call in BuildPopups.
  static const std::vector<ScreenFiles::Screen> files = {
      {std::string(Slot) + ".json", SlotTable(nullptr).Binds()},
      PopupFile<SeasonalEventPopup>("SeasonalEventPopup", EventRowsWith(nullptr)),
      PopupFile<SeasonalEventCollectPopup>("SeasonalEventCollectPopup", CollectRows),
      PopupFile<SeasonalEventSkipTierPopup>("SeasonalEventSkipTierPopup", SkipTierRows),
      PopupFile<SeasonalEventFinishedPopup>("SeasonalEventFinishedPopup", FinishedRows),
  };
  return files;
}

// The values follow the order of the struct's fields. The result holds references and owns
// nothing, so `boot` must outlive it.
Managers Managers::Of(const BootManagers& boot) {
  return {boot.save, boot.vault, boot.time, boot.ads, boot.shop, boot.seasonalEvents};
}

void MenuRows(ScreenTable& t, const BootManagers* managers) {
  MenuButtonRows(t, [managers](GameObject* g) {
    return g->AddComponent<SeasonalEventButton>(managers->save, managers->seasonalEvents);
  });
}

// Use either this or MenuRows for one menu: each binding adds a SeasonalEventButton to the
// element, so both would leave two.
void BindMenuButton(const BuiltScreen& menu, const Managers& managers) {
  ScreenTable t;
  // Capturing by reference is enough, as the table is bound before this function returns.
  MenuButtonRows(t, [&save = managers.save, &events = managers.events](GameObject* g) {
    return g->AddComponent<SeasonalEventButton>(save, events);
  });
  t.Bind(menu);
}

// The arguments after the rows go to each popup's constructor, so the skip-tier popup gets none.
// The event popup also needs `&m` in its rows, because its slots take the vault, which the popup
// itself does not.
void BuildPopups(GameObject* canvas, PopupsCanvas* registry, const Managers& m) {
  // Drawing order: the column's popup below the popups it opens.
  registry->seasonalEventPopup = BuildPopup<SeasonalEventPopup>(
      canvas, "SeasonalEventPopup", EventRowsWith(&m), m.save, m.time, m.shop, m.events);
  registry->seasonalEventCollectPopup = BuildPopup<SeasonalEventCollectPopup>(
      canvas, "SeasonalEventCollectPopup", CollectRows, m.ads);
  registry->seasonalEventSkipTierPopup =
      BuildPopup<SeasonalEventSkipTierPopup>(canvas, "SeasonalEventSkipTierPopup", SkipTierRows);
  registry->seasonalEventFinishedPopup = BuildPopup<SeasonalEventFinishedPopup>(
      canvas, "SeasonalEventFinishedPopup", FinishedRows, m.save, m.vault, m.ads);
}

}  // namespace SeasonalEventScreens
