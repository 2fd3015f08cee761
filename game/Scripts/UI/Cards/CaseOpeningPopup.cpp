/*
 * Runs a chest opening in two halves: Decide plays the whole tape run on a copy of the layout and
 * picks the stopping tile and its card, then Opening replays that run frame by frame on the real
 * tiles. Both must use the same placement arithmetic, because the card is stored before anything
 * moves. A priced chest is paid for and stored in OpenChest, while a key chest is stored in
 * ShowWithKeys and OpenChest only starts its animation. The halves share plan, prizeRecyclesLeft
 * and leftmostElementIndex, from which Recycle knows when to hand the stored card to the prize
 * tile.
 */
#include "UI/Cards/CaseOpeningPopup.h"

#include <algorithm>

#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "UI/Cards/CaseOpeningResultPopup.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

void CaseOpeningPopup::Awake() {
  PopupUI::Awake();
  openingElementsRects.clear();
  // A missing tile keeps a null entry, so one index serves both vectors; Decide refuses a tape
  // with such a hole.
  for (const auto& e : openingElements)
    openingElementsRects.push_back(e ? e->gameObject()->GetComponent<RectTransform>() : nullptr);
}

void CaseOpeningPopup::Show(const std::string& chestName, const std::string& desc, int p,
                            Currency currency, const RarityChances& chances) {
  Open();
  rarityChances = chances;
  priceCurrency = currency;
  price = p;
  // A chest shown on its own is never the key chest.
  isDailyChest = false;
  keyChestSpent = false;
  if (keysButton) keysButton->SetActive(false);
  // Showing the popup again during a roll must not bring the close button back.
  if (closeButton) closeButton->SetActive(!isOpening);
  if (titleText) titleText->SetText(chestName);
  if (descText) descText->SetText(desc);
  if (gemsButton) gemsButton->SetActive(currency == Currency::gems);
  if (coinsButton) coinsButton->SetActive(currency == Currency::coins);
  if (coinsPriceText) coinsPriceText->SetText(std::to_string(price));
  if (gemsPriceText) gemsPriceText->SetText(std::to_string(price));
  // A running opening keeps its tiles: one of them is about to show the stored prize.
  if (isOpening) return;
  // An unplayed plan may name a card that a tile holds now, so it goes before the tiles are rolled
  // again with the new chances.
  plan.reset();
  for (const auto& e : openingElements)
    if (e) e->Init(cardsManager.RandomizeCardReward(rarityChances));
}

void CaseOpeningPopup::ShowChestPicture(const qf::SpritePtr& sprite) {
  if (qf::Image* i = chestImage.Get(); i && sprite) i->SetSprite(sprite);
}

bool CaseOpeningPopup::ShowWithKeys(int keys) {
  if (isOpening) return false;
  requiredKeys = keys;
  const RarityChances chances = {dailyChestCommonCardChance, dailyChestRareCardChance,
                                 dailyChestEpicCardChance, dailyChestLegendaryCardChance};
  // Price 0 in coins is only a filler: in key mode OpenChest returns before its payment branch.
  Show(dailyChestName.GetLocalizedString(), dailyChestDesc.GetLocalizedString(), 0, Currency::coins,
       chances);
  if (coinsButton) coinsButton->SetActive(false);
  if (keysButton) keysButton->SetActive(true);
  // The keys are spent already: the chest cannot be left before it has given its card.
  if (closeButton) closeButton->SetActive(false);
  ShowChestPicture(keyChestSprite);
  // Must follow Show, which clears the flag.
  isDailyChest = true;
  if (keysPriceText)
    keysPriceText->SetText(std::to_string(requiredKeys) + "/" + std::to_string(requiredKeys));
  // Decided after Show has rolled the tiles, since a tile that reaches the line without recycling
  // gives the card it holds at this moment.
  plan = Decide();
  if (!plan) {
    Close(true);
    return false;
  }
  prizeRecyclesLeft = plan->prizeRecycles;
  Keep(*plan);
  return true;
}

void CaseOpeningPopup::OpenChest() {
  if (isOpening || !IsShowing()) return;
  if (isDailyChest) {
    // Paid for, and its card stored, when it was shown.
    if (keyChestSpent || !plan) return;
    keyChestSpent = true;
    StartRoutine(Opening());
    return;
  }
  // Decided before the payment, so a tape that can give no card costs nothing.
  std::optional<OpeningPlan> decided = Decide();
  if (!decided) return;
  bool paid = false;
  {
    // The block ends the transaction before the tape starts or the refusal notice appears.
    SaveManager::Transaction purchase(&save);
    paid = vault.SubtractCurrency(priceCurrency, price);
    // When the payment is refused, the decided opening is dropped and the collection stays as it
    // was.
    if (paid) {
      Keep(*decided);
      save.EnsureSave();
    }
  }
  if (paid) {
    // Becomes the member only once paid; with a plan set, Recycle would treat one of the tiles as
    // the prize.
    plan = std::move(decided);
    prizeRecyclesLeft = plan->prizeRecycles;
    StartRoutine(Opening());
    return;
  }
  // The callback can run after this method has returned, so it takes the currency by copy and
  // looks the popup up again.
  const Currency currency = priceCurrency;
  NotEnoughNotice::Refuse(currency, [currency] {
    // A chest closed while the word showed opens nothing.
    ::CaseOpeningPopup* chest = PopupsCanvas::CaseOpeningPopup();
    if (!chest || !chest->IsShowing()) return;
    chest->CloseTemporarily();
    auto* shop =
        currency == Currency::gems ? PopupsCanvas::GemsShopPopup() : PopupsCanvas::CoinsShopPopup();
    if (shop) shop->Show();
  });
}

// Works out the travel from the curve, the tile moves that travel causes, the tile then on the
// line and last its card. The only real tiles it moves are those the first Recycle call finds past
// the end. prizeWasOwned stays false here; Keep fills it in.
std::optional<CaseOpeningPopup::OpeningPlan> CaseOpeningPopup::Decide() {
  const size_t n = std::min(openingElements.size(), openingElementsRects.size());
  bool complete = n > 0 && tape;
  for (size_t i = 0; complete && i < n; ++i)
    complete = openingElements[i] && openingElementsRects[i];
  if (!complete) {
    Log::Error("Chest: not opened, its tape has no complete set of tiles or there is no catalogue");
    return std::nullopt;
  }
  // Whatever passed the left end already goes first, as the frames would do it.
  Recycle();

  // The tiles as Recycle will move them: the same arithmetic on a copy of the layout.
  struct Tile {
    // pivotShare is the distance from the tile's left edge to its anchored x: pivot 0.5 and width
    // 200 give 100, so a tile at x 300 has its left edge at 200 on the tape.
    float x, pivotShare, width;
  };
  std::vector<Tile> tiles;
  for (size_t i = 0; i < n; ++i) {
    const RectTransform* r = openingElementsRects[i].Get();
    tiles.push_back({r->AnchoredPosition().x, r->Pivot().x * r->SizeDelta().x, r->SizeDelta().x});
  }
  std::vector<int> recycles(n, 0);
  size_t leftmost = static_cast<size_t>(leftmostElementIndex) % n;
  // Makes all the moves due by the time the tape reaches tapeX. Jumping straight to the stop gives
  // the same layout as many small frames, because a moved tile's place depends on its neighbour's
  // x on the tape and not on tapeX. Later calls go on from the tiles as the earlier ones left
  // them.
  const auto settle = [&](float tapeX) {
    if (!leftTapeEnd) return;
    const float limit = leftTapeEnd->AnchoredPosition().x - SpawnDistance;
    // The cap of 100000 rounds ends the loop even for a layout whose moves never bring a tile back
    // inside the limit.
    for (size_t guard = 0; guard < n * 100000; ++guard) {
      Tile& moved = tiles[leftmost];
      if (tapeX + moved.x - moved.pivotShare >= limit) return;
      // The tile before the leftmost one in the ring is the rightmost. With that one at 900 and a
      // width of 200, the moved tile lands at 900 + 200 + 20 = 1120, which leaves a gap of 20
      // between tiles of equal width and pivot.
      const Tile& before = tiles[leftmost == 0 ? n - 1 : leftmost - 1];
      moved.x = before.x + moved.width + ElementsSpacing;
      ++recycles[leftmost];
      leftmost = (leftmost + 1) % n;
    }
  };
  const float lineX = LineX();
  // Both edges count as on the tile and the lowest index wins, as in TileOnLine; the two must
  // agree or the reveal would find another tile.
  const auto onLine = [&](float tapeX) -> std::optional<size_t> {
    for (size_t i = 0; i < n; ++i) {
      const float left = tapeX + tiles[i].x - tiles[i].pivotShare;
      if (lineX >= left && lineX <= left + tiles[i].width) return i;
    }
    return std::nullopt;
  };

  Random& rng = cardsManager.random ? *cardsManager.random : Random::Default();
  OpeningPlan p;
  p.openTime = rng.Range(minOpenTime, maxOpenTime);
  p.startX = tape->AnchoredPosition().x;
  // Speed is maxSpeed times the curve, so distance is maxSpeed times openTime times the curve's
  // area: 10 * 8 * 0.5 = 40 units for an area of 0.5.
  p.mainDistance = maxSpeed * p.openTime * speedCurve.Integral(1.f);
  settle(p.StopX());
  std::optional<size_t> slot = onLine(p.StopX());
  // Stopped between two tiles: creep on at the curve's end speed, a random stretch of up to a
  // second at a time, until a tile is on the line.
  const float endSpeed = maxSpeed * speedCurve.Evaluate(1.f);
  // StopX includes creepDistance, so each pass tests a stop slightly further left. An end speed of
  // zero could never leave the gap, so it skips the loop and the opening is refused below.
  for (int step = 0; !slot && endSpeed > 0.f && step < 10000; ++step) {
    p.creepDistance += endSpeed * rng.Range(0.f, 1.f);
    settle(p.StopX());
    slot = onLine(p.StopX());
  }
  if (!slot) {
    Log::Error("Chest: not opened, its tape cannot bring a tile onto the result line");
    return std::nullopt;
  }
  p.prizeSlot = *slot;
  p.prizeRecycles = recycles[*slot];
  // A tile that reaches the line without passing the left end shows the card it holds now;
  // one that passes it gets the prize, rolled like every other tile's card, at its last move.
  p.prize = p.prizeRecycles == 0 ? openingElements[*slot]->Card()
                                 : cardsManager.RandomizeCardReward(rarityChances);
  if (!p.prize) {
    Log::Error("Chest: not opened, there is no card to give");
    return std::nullopt;
  }
  return p;
}

void CaseOpeningPopup::Keep(OpeningPlan& p) {
  if (!p.prize) return;
  // Read before UnlockCard; afterwards every prize would count as owned and the result popup would
  // offer a new card for sale.
  p.prizeWasOwned = save.IsCardOwned(p.prize->id);
  if (!p.prizeWasOwned) save.UnlockCard(p.prize->id);
}

// Gives the left edge in the view, by the same sum as onLine in Decide. A missing rectangle yields
// 0, a valid position too, so callers test for it first.
float CaseOpeningPopup::TileLeft(size_t i) const {
  const RectTransform* r = openingElementsRects[i].Get();
  if (!r) return 0.f;
  const float tapeX = tape ? tape->AnchoredPosition().x : 0.f;
  return tapeX + r->AnchoredPosition().x - r->Pivot().x * r->SizeDelta().x;
}

float CaseOpeningPopup::LineX() const {
  if (!resultLine) return 0.f;
  const auto* rect = resultLine->gameObject()->GetComponent<RectTransform>();
  return rect ? rect->AnchoredPosition().x : 0.f;
}

CardOpeningElement* CaseOpeningPopup::TileOnLine() const {
  const float x = LineX();
  for (size_t i = 0; i < openingElementsRects.size() && i < openingElements.size(); ++i) {
    const RectTransform* r = openingElementsRects[i].Get();
    if (!r) continue;
    const float left = TileLeft(i);
    if (x >= left && x <= left + r->SizeDelta().x) return openingElements[i].Get();
  }
  return nullptr;
}

void CaseOpeningPopup::SetTapeX(float x) {
  if (!tape) return;
  Vector2 p = tape->AnchoredPosition();
  p.x = x;
  tape->SetAnchoredPosition(p);
  // Recycling comes first, so the line observes tiles that already have their place and card for
  // this frame.
  Recycle();
  if (resultLine) resultLine->Observe(TileOnLine());
}

// Goes round the ring from leftmostElementIndex and stops at the first tile still inside the
// limit, since the ones after it lie further right. One call moves each tile at most once.
void CaseOpeningPopup::Recycle() {
  const size_t n = openingElementsRects.size();
  if (n == 0 || !leftTapeEnd) return;
  // Several tiles may have passed the left end in one long frame.
  for (size_t guard = 0; guard < n; ++guard) {
    const size_t i = static_cast<size_t>(leftmostElementIndex) % n;
    RectTransform* moved = openingElementsRects[i].Get();
    if (!moved || TileLeft(i) >= leftTapeEnd->AnchoredPosition().x - SpawnDistance) return;
    const size_t prev = i == 0 ? n - 1 : i - 1;
    const RectTransform* before = openingElementsRects[prev].Get();
    Vector2 p = moved->AnchoredPosition();
    p.x = (before ? before->AnchoredPosition().x : p.x) + moved->SizeDelta().x + ElementsSpacing;
    moved->SetAnchoredPosition(p);
    // The countdown is the last operand, so it runs only when the prize tile itself moves. With
    // prizeRecycles at 2, the first move rolls an ordinary card and the second brings the prize.
    const bool prizeNow =
        plan && i == plan->prizeSlot && prizeRecyclesLeft > 0 && --prizeRecyclesLeft == 0;
    if (i < openingElements.size() && openingElements[i])
      openingElements[i]->Init(prizeNow ? plan->prize
                                        : cardsManager.RandomizeCardReward(rarityChances));
    // The moved tile is now the rightmost, so its successor becomes the leftmost; with 5 tiles,
    // index 4 wraps to 0.
    leftmostElementIndex = static_cast<int>((i + 1) % n);
  }
}

void CaseOpeningPopup::Update() {
  if (!IsOpened()) return;
  Recycle();
  if (resultLine) resultLine->Observe(TileOnLine());
}

Routine CaseOpeningPopup::Opening() {
  if (!plan) co_return;
  isOpening = true;
  // A copy: the routine never reads the member across a suspension.
  const OpeningPlan decided = *plan;
  const float openTime = decided.openTime;
  const float startX = decided.startX;
  const float mainDistance = decided.mainDistance;
  const float creepDistance = decided.creepDistance;
  if (closeButton) closeButton->SetActive(false);
  // The key chest's label tells the keys are spent while its tape rolls; taps on it do nothing.
  if (isDailyChest && keysPriceText) keysPriceText->SetText("0/" + std::to_string(requiredKeys));
  float timer = 0.f;
  while (timer < openTime) {
    // The clamp makes the last pass land exactly on openTime, where the decided mainDistance is
    // used as it is instead of being computed again.
    timer = std::min(timer + Time::DeltaTime(), openTime);
    const float travelled = timer < openTime
                                ? maxSpeed * openTime * speedCurve.Integral(timer / openTime)
                                : mainDistance;
    SetTapeX(startX - travelled);
    co_await NextFrame();
  }
  // Stopped between two tiles: creep on at the curve's end speed onto the decided tile.
  const float endSpeed = maxSpeed * speedCurve.Evaluate(1.f);
  float crept = 0.f;
  while (crept < creepDistance) {
    crept = std::min(crept + endSpeed * Time::DeltaTime(), creepDistance);
    // The last step takes StopX itself, the value Decide tested, so rounding in the sum of steps
    // cannot move the stop.
    SetTapeX(crept < creepDistance ? startX - mainDistance - crept : decided.StopX());
    co_await NextFrame();
  }
  co_await WaitForSeconds(RevealDelay);
  const OpeningPlan& done = decided;
  // From here Recycle rolls ordinary cards again; `done` refers to the routine's own copy and
  // stays valid.
  plan.reset();
  CardOpeningElement* tile = TileOnLine();
  // A mismatch is only logged, because the result popup takes the card from the plan and not from
  // the tile.
  if (!tile || tile != openingElements[done.prizeSlot].Get() || tile->Card() != done.prize)
    Log::Error("Chest: the tape stopped off the decided tile; the stored card is shown");
  isOpening = false;
  if (closeButton) closeButton->SetActive(!isDailyChest);
  if (isDailyChest && keysButton) keysButton->SetActive(false);
  CloseTemporarily();
  if (auto* result = PopupsCanvas::CaseOpeningResultPopup()) {
    Ref<CaseOpeningPopup> self = this;
    auto openCollection = [self] {
      if (self) self->OpenCollection();
    };
    // A key chest gives one card per showing, so closing its result closes it for good.
    auto onClose = [self] {
      if (self && self->isDailyChest) self->Close(true);
    };
    result->Show(done.prize, done.prizeWasOwned, openCollection, onClose);
  }
  if (openAudioSource) openAudioSource->Play();
}

void CaseOpeningPopup::OpenCollection() {
  ClearWaitingPopups();
  Close(true);
  cardsManager.OpenCollection();
}

// LineX reads this same position, so the reset also sets the x from which the next run is
// measured.
void CaseOpeningPopup::OnHide() {
  if (!resultLine) return;
  if (auto* rect = resultLine->gameObject()->GetComponent<RectTransform>())
    rect->SetAnchoredPosition({0, 0});
}
