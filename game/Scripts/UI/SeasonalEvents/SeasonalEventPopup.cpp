/*
 * Fills the event popup from the saved progress, the events manager and the shop catalogue, and
 * scrolls its reward column. Show picks the current or the previous event, hands it to Init, which
 * writes the bars, texts and slots, and then Center moves the column to a slot. Level and token
 * reports lead back to Init through OnUpdateUI, and so does a slot whose reward was collected.
 * Init can therefore run many times per showing and must rewrite what depends on progress each
 * time.
 */
#include "UI/SeasonalEvents/SeasonalEventPopup.h"

#include <algorithm>
#include <string>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "UI/SeasonalEvents/SeasonalEventRewardUI.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using namespace qf;

namespace {

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.Get()) x->SetText(s);
}
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* x = g.Get()) x->SetActive(on);
}
// An image without a sprite would draw as a white box: it hides instead.
void ShowSprite(const Ref<Image>& img, SpritePtr sprite) {
  Image* i = img.Get();
  if (!i) return;
  i->gameObject()->SetActive(sprite != nullptr);
  i->SetSprite(std::move(sprite));
}

// The catalogue's packet behind an event's tier-30 reward, or null.
std::shared_ptr<const Packet> MainPacket(const ShopManager& shop, const SeasonalEventSO& ev) {
  // The reward's type picks the list to search: player packets among the skins, every other type
  // among the environments. Null entries are skipped.
  if (ev.mainReward.type == PacketType::player) {
    for (const auto& p : shop.allSkinPackets)
      if (p && p->id == ev.mainReward.id) return p;
  } else {
    for (const auto& p : shop.allEnvironmentPackets)
      if (p && p->id == ev.mainReward.id) return p;
  }
  return nullptr;
}

// A reached tier's reward waits for its claim.
bool RewardWaiting(const SaveManager& save, const SeasonalEventsManager& events) {
  // The lowest unclaimed index is zero-based and the level counts reached tiers: at level 5 the
  // indices 0 to 4 are reached, so 4 waits and 5 does not. -1 means that no unclaimed reward is
  // left.
  const int lowest = save.GetLowestNotClaimedSeasonalReward();
  return lowest != -1 && lowest < events.Level();
}

}  // namespace

void SeasonalEventPopup::OnEnable() {
  // The listeners hold a Ref rather than this, so a report that finds the popup destroyed does
  // nothing.
  Ref<SeasonalEventPopup> self(this);
  levelListener = SeasonalEventsManager::OnUpdateLevel.Add(this, [self](int v) {
    if (SeasonalEventPopup* p = self.Get()) p->OnUpdateUI(v);
  });
  tokensListener = SeasonalEventsManager::OnUpdateTokens.Add(this, [self](int v) {
    if (SeasonalEventPopup* p = self.Get()) p->OnUpdateUI(v);
  });
}

void SeasonalEventPopup::OnDisable() {
  SeasonalEventsManager::OnUpdateLevel.Remove(levelListener);
  SeasonalEventsManager::OnUpdateTokens.Remove(tokensListener);
  // The ids are cleared so that a later OnDisable does not remove with stale ones.
  levelListener = tokensListener = 0;
}

void SeasonalEventPopup::Show() {
  Open();
  currentEvent = events.currentSeasonalEvent;
  if (currentEvent) {
    SetActive(finishedInfo, false);
    SetActive(buttons, true);
    if (ScrollRect* s = scrollRect.Get()) s->gameObject()->SetActive(true);
    Init(currentEvent);
    ShowSprite(eventNameImage, currentEvent->titleSprite.Get());
    // With a reward waiting, the column starts at the top and glides to it; otherwise it is placed
    // there at once.
    const bool waiting = RewardWaiting(save, events);
    Center(waiting, waiting);
    return;
  }
  SetActive(finishedInfo, true);
  SetActive(buttons, false);
  if (ScrollRect* s = scrollRect.Get()) s->gameObject()->SetActive(false);
  std::shared_ptr<const SeasonalEventSO> previous = events.previousSeasonalEvent;
  Init(previous);
  if (previous) {
    ShowSprite(eventNameImage, previous->titleSprite.Get());
    if (save.IsSeasonalEventEnded(previous->id) && save.CurrentSeasonalEventId().empty())
      Center(false, false);
  }
}

void SeasonalEventPopup::Init(std::shared_ptr<const SeasonalEventSO> ev) {
  if (!ev) return;
  // The manager's tokens and level are shown only if ev is the saved current event, or the
  // previous one, ended, while no current id is saved. For any other event both count as 0, and
  // the skip button needs own as well.
  const bool own = save.CurrentSeasonalEventId() == ev->id;
  const bool endedPrevious = ev == events.previousSeasonalEvent &&
                             save.IsSeasonalEventEnded(ev->id) &&
                             save.CurrentSeasonalEventId().empty();
  const int t = own || endedPrevious ? events.Tokens() : 0;
  const int v = own || endedPrevious ? events.Level() : 0;
  const int n = events.TokensForNextLevel();

  if (Slider* s = tokensSlider.Get())
    s->SetValueWithoutNotify(
        n > 0 ? std::clamp(static_cast<float>(t) / static_cast<float>(n), 0.f, 1.f) : 0.f);
  SetText(tokensSliderText, std::to_string(t) + " / " + std::to_string(n));
  SetText(levelText, std::to_string(v));
  // The first tier has its own fill, so the slider counts the steps after it: levels 0 and 1 both
  // give 0 and differ by level1Fill, and level 30 gives 29.
  if (Slider* s = levelSlider.Get())
    s->SetValueWithoutNotify(static_cast<float>(std::max(v - 1, 0)));
  SetActive(level1Fill, v > 0);

  // The dashes stay when the end date has passed or when the time manager returns no value.
  std::string left = "---";
  if (time.CurrentDateOrLocalDate() <= ev->EndDate())
    left = time.GetTimeLeft(ev->EndDate(), false, false).value_or("---");
  SetText(timeLeftText, left);

  std::shared_ptr<const Packet> packet = MainPacket(shop, *ev);
  ShowSprite(mainRewardImage, packet ? packet->coverSprite : nullptr);
  if (Image* i = tokensSliderIcon.Get()) i->SetSprite(ev->TokenSprite());
  SetActive(skipTierButton, v < SlotCount && own);

  Ref<SeasonalEventPopup> self(this);
  // Handed to each slot to run after a paid claim. It fills the whole popup again for the same
  // event, so the other slots are refreshed too.
  auto again = [self, ev] {
    if (SeasonalEventPopup* p = self.Get()) p->Init(ev);
  };
  // Slots 0 to 28 take the regular rewards and slot 29 the packet. A slot whose regular reward is
  // null is not initialised again and keeps its earlier content.
  for (int k = 0; k < static_cast<int>(seasonalRewardElements.size()) && k < SlotCount; ++k) {
    SeasonalEventRewardUI* slot = seasonalRewardElements[static_cast<size_t>(k)].Get();
    if (!slot) continue;
    if (k < SlotCount - 1) {
      if (const SerializableReward* r = ev->GetRegularReward(k)) slot->Init(*r, k, again);
    } else {
      slot->Init(packet, again);
    }
  }
}

void SeasonalEventPopup::OnUpdateUI(int /*value*/) {
  // The popup's object outlives its showings; a closed popup is filled again by its next Show.
  if (IsOpened()) Init(currentEvent);
}

float SeasonalEventPopup::CenterTarget(float slotY, float viewHeight, float contentHeight) {
  // With slotY -2000, a view of 1200 and a content of 6000 this gives 600 + 2000 - 600 = 2000,
  // inside 0..4800; slotY -7000 would give 7000 and is cut to 4800. The max keeps the upper bound
  // at 0 for content shorter than the view, as std::clamp needs bounds in order.
  const float target = viewHeight / 2.f - slotY + CenterOffset;
  return std::clamp(target, 0.f, std::max(contentHeight - viewHeight, 0.f));
}

void SeasonalEventPopup::Center() {
  if (events.CurrentSeasonalEvent()) Center(true, false);
}

void SeasonalEventPopup::Center(bool withAnimation, bool fromBeggining,
                                std::optional<int> centerElementIndex) {
  ScrollRect* view = scrollRect.Get();
  RectTransform* content = scrollRectContent.Get();
  if (!view || !content || seasonalRewardElements.empty()) return;
  int index = SlotCount - 1;
  if (centerElementIndex) {
    index = *centerElementIndex;
  } else {
    const int lowest = save.GetLowestNotClaimedSeasonalReward();
    if (lowest != -1) index = lowest;
  }
  // Keeps the index inside the vector, whether it came from the caller, the save or the default.
  index = std::clamp(index, 0, static_cast<int>(seasonalRewardElements.size()) - 1);
  SeasonalEventRewardUI* slot = seasonalRewardElements[static_cast<size_t>(index)].Get();
  if (!slot) return;
  // The column lays itself out at the end of the frame; its places are needed now.
  UiTree::LayoutAll();
  auto* slotRect = slot->gameObject()->GetComponent<RectTransform>();
  RectTransform* viewRect = view->Viewport();
  if (!viewRect) viewRect = view->gameObject()->GetComponent<RectTransform>();
  if (!slotRect || !viewRect) return;
  const float target =
      CenterTarget(slotRect->AnchoredPosition().y, viewRect->Rect().height, content->Rect().height);
  view->StopMovement();
  view->SetEnabled(false);
  // A tween left from an earlier centering would go on moving the content against the new
  // position.
  TweenManager::Main().Kill(content);
  Vector2 at = content->AnchoredPosition();
  if (fromBeggining) {
    at.y = 0.f;
    content->SetAnchoredPosition(at);
  }
  if (withAnimation) {
    Tweens::AnchorPos(content, {at.x, target}, 1.f)->SetRealTime();
  } else {
    content->SetAnchoredPosition({at.x, target});
  }
  view->SetEnabled(true);
}

void SeasonalEventPopup::OpenSkipTierPopup() {
  if (!events.CurrentSeasonalEvent()) return;
  // The level is also the index of the next tier's slot: at level 5, index 5 is tier 6. At level
  // 30 no slot is left and nothing opens.
  const int next = events.Level();
  if (next < 0 || next >= static_cast<int>(seasonalRewardElements.size())) return;
  if (SeasonalEventRewardUI* slot = seasonalRewardElements[static_cast<size_t>(next)].Get())
    slot->OpenUnlockPopup();
}
