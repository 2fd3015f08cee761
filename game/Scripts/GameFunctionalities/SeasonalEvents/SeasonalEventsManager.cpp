/*
 * Runs the player's progress through the dated events. One start-up routine waits for the boot,
 * keeps, closes or starts an event, and then picks the previous one. From then on tokens fill the
 * current tier, a filled tier raises the level, and rewards are claimed by index. Tokens, level
 * and claims are read from and written to the save manager, while this object holds only the event
 * list and the two chosen events. Changes that belong together share one transaction, and
 * listeners are told after it closes.
 */
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"

#include <chrono>

#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"
#include "_Base/Initializer.h"
#include "_Base/SingleInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

using namespace qf;

SeasonalEventsManager* SeasonalEventsManager::instance = nullptr;

namespace {
constexpr int Tiers = 30;
constexpr int MainRewardIndex = Tiers - 1;
}  // namespace

void SeasonalEventsManager::Awake() { ClaimInstance(instance, this); }

void SeasonalEventsManager::Start() {
  // An instance that isn't the published one starts no routine, so it can't decide or pay for an
  // event a second time.
  if (instance != this) return;
  StartRoutine(StartUp());
}

void SeasonalEventsManager::OnDestroy() { ReleaseInstance(instance, this); }

DateTime SeasonalEventsManager::Today() const {
  if (today) return today();
  return time.CurrentDateOrLocalDate();
}

Routine SeasonalEventsManager::StartUp() {
  // A check per frame: the boot takes several frames, and this must never hold one up.
  while (!(bootFinished ? bootFinished() : Initializer::Initialized())) co_await NextFrame();
  SaveManager* save = &saveManager;
  const DateTime day = Today();
  const std::string id = save->CurrentSeasonalEventId();
  if (id.empty()) {
    TryStartNewSeasonalEvent(day);
  } else {
    // A null result means no event in the list has the stored id; CloseStoredEvent handles that
    // case too, without coins or a popup.
    std::shared_ptr<const SeasonalEventSO> ev = GetSeasonalEventWithId(id);
    const DateTime dayStart = date::floor<date::days>(day);
    if (ev && dayStart <= ev->EndDate()) {
      currentSeasonalEvent = ev;
    } else {
      CloseStoredEvent(id, ev);
      // The close must come first: it puts the old id in the ended set, which keeps this search
      // from starting the same event again.
      TryStartNewSeasonalEvent(day);
    }
  }
  // Runs after the current event is settled, because the search skips that event.
  CalculatePreviousSeasonalEvent(day);
  decided = true;
  initialized = true;
}

void SeasonalEventsManager::CloseStoredEvent(const std::string& id,
                                             const std::shared_ptr<const SeasonalEventSO>& ev) {
  SaveManager* save = &saveManager;
  // Fetched only for a known event, since the popup is shown the event itself.
  auto* popup = ev ? PopupsCanvas::SeasonalEventFinishedPopup() : nullptr;
  if (!ev)
    Log::Warning("SeasonalEventsManager: the stored event \"" + id +
                 "\" is not known; it is closed so the next event can start");
  {
    // The close and the participation coins it pays are one write on disk before the finished
    // popup shows them; the popup only tells them (and adds the ad's second share).
    SaveManager::Transaction close(save);
    if (ev) vault.AddCurrencyUntold(Currency::coins, ev->participationCoinsReward);
    save->SetCurrentSeasonalEventId("");
    save->AddEndedSeasonalEvent(id);
  }
  if (popup) popup->Show(ev);
}

// Takes the first match in list order and returns at once, so list order decides between
// overlapping events. When none matches, nothing is written and currentSeasonalEvent keeps its
// value.
void SeasonalEventsManager::TryStartNewSeasonalEvent(DateTime currentDate) {
  SaveManager* save = &saveManager;
  for (const auto& ev : seasonalEvents) {
    if (!ev || !ev->IsActiveInDate(currentDate) || save->IsSeasonalEventEnded(ev->id)) continue;
    {
      // The new event's zeroed tokens and level, its id and the cleared claims: one write.
      SaveManager::Transaction start(save);
      ResetTokens();
      ResetLevel();
      save->SetCurrentSeasonalEventId(ev->id);
      save->ClearSeasonalRewardsClaimed();
      save->Save(false);
      save->FlushToDisk();
    }
    currentSeasonalEvent = ev;
    return;
  }
}

// Among the events that started before today, the one with the latest end day wins; on a tie the
// earlier in the list stays. An event starting today doesn't count. Without a candidate the old
// value is kept.
void SeasonalEventsManager::CalculatePreviousSeasonalEvent(DateTime currentDate) {
  const DateTime day = date::floor<date::days>(currentDate);
  std::shared_ptr<const SeasonalEventSO> chosen;
  for (const auto& ev : seasonalEvents) {
    if (!ev || ev == currentSeasonalEvent || !(ev->StartDate() < day)) continue;
    if (!chosen || ev->EndDate() > chosen->EndDate()) chosen = ev;
  }
  if (chosen) previousSeasonalEvent = chosen;
}

std::shared_ptr<const SeasonalEventSO> SeasonalEventsManager::GetSeasonalEventWithId(
    const std::string& id) const {
  for (const auto& ev : seasonalEvents)
    if (ev && ev->id == id) return ev;
  return nullptr;
}

void SeasonalEventsManager::ReplaceEvents(
    std::vector<std::shared_ptr<const SeasonalEventSO>> events) {
  seasonalEvents = std::move(events);
  // Swaps a held pointer for the new list's event with the same id. Without a match the old
  // pointer stays, and its shared ownership keeps the event alive although the list dropped it.
  auto follow = [this](std::shared_ptr<const SeasonalEventSO>& ev) {
    if (!ev) return;
    if (auto fresh = GetSeasonalEventWithId(ev->id)) ev = std::move(fresh);
  };
  follow(currentSeasonalEvent);
  follow(previousSeasonalEvent);
}

int SeasonalEventsManager::Tokens() const { return saveManager.CurrentSeasonalEventPickupsCount(); }

int SeasonalEventsManager::Level() const { return saveManager.CurrentSeasonalEventLevel(); }

// `level` is the tier being worked towards, not the one reached: at level 3 the caller passes 4,
// so the need is 10.
int SeasonalEventsManager::GetTokensForLevel(int level) {
  if (level <= 3) return 5;
  if (level <= 13) return 10;
  if (level <= 21) return 15;
  return 20;
}

void SeasonalEventsManager::ResetTokens() { saveManager.SetCurrentSeasonalEventPickupsCount(0); }

void SeasonalEventsManager::ResetLevel() { saveManager.SetCurrentSeasonalEventLevel(0); }

// The count is updated first, so listeners to the pickup already read the new total.
void SeasonalEventsManager::CollectToken(Vector2 tokenPos) {
  AddTokens(1);
  OnPickupToken.Raise(tokenPos);
}

void SeasonalEventsManager::AddTokens(int ammount) {
  SaveManager* save = &saveManager;
  if (ammount <= 0) return;
  const int need = TokensForNextLevel();
  // The sum saturates, so a huge amount can't overflow to a negative count and miss the tier.
  const int held = Mathf::SaturatingAdd(Tokens(), ammount);
  if (held < need) {
    save->SetCurrentSeasonalEventPickupsCount(held);
    OnUpdateTokens.Raise(Tokens());
    return;
  }
  {
    // The emptied count and the new tier are one write, on disk before anyone is told.
    SaveManager::Transaction tier(save);
    // At level 3 with 7 tokens, adding 5 gives 12 against a need of 10: the level becomes 4 and
    // the count 0, and the 2 extra tokens are dropped.
    save->SetCurrentSeasonalEventPickupsCount(0);
    save->SetCurrentSeasonalEventLevel(Mathf::SaturatingAdd(Level(), 1));
  }
  OnUpdateLevel.Raise(Level());
  OnUpdateTokens.Raise(Tokens());
}

// With a price of 5, a need of 10 and 7 tokens held, this gives 5 × 3 = 15. Ask for it before
// SkipTier, which changes both the count and the need.
int SeasonalEventsManager::GetSkipTierPrice() const {
  return skipTierPricePerMissingToken * (TokensForNextLevel() - Tokens());
}

void SeasonalEventsManager::SkipTier() { AddTokens(TokensForNextLevel() - Tokens()); }

bool SeasonalEventsManager::CollectReward(int index, int multiplier) {
  SaveManager* save = &saveManager;
  const SeasonalEventSO* ev = CurrentSeasonalEvent();
  if (!ev || index < 0 || index >= Tiers) return false;
  // Index 29 has no regular reward by design, so null is a fault only below it. Both checks come
  // before the transaction, so a refused index writes nothing.
  const SerializableReward* regular =
      index < MainRewardIndex ? ev->GetRegularReward(index) : nullptr;
  if (index < MainRewardIndex && !regular) return false;
  // The claim and what it pays are one write that reaches the disk before the popup closes: the
  // record never holds a claim that paid nothing.
  SaveManager::Transaction claim(save);
  // The claim decides whether to pay: a refused one returns before either payment, so a second tap
  // on the same reward adds nothing.
  if (!save->ClaimSeasonalReward(index)) return false;
  if (regular)
    regular->Unlock(vault, multiplier);
  else
    save->UnlockSkin(ev->mainReward.type, ev->mainReward.id);
  return true;
}
