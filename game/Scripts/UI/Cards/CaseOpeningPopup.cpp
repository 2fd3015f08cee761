#include "UI/Cards/CaseOpeningPopup.h"

#include "Managers/Game Managers/GameManager.h"
#include "Managers/VaultManager.h"
#include "UI/Cards/CaseOpeningResultPopup.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

void CaseOpeningPopup::Awake() {
  PopupUI::Awake();
  cardsManager = CardsManager::instance;
  openingElementsRects.clear();
  for (const auto& e : openingElements)
    openingElementsRects.push_back(e ? e->gameObject()->GetComponent<RectTransform>() : nullptr);
}

int CaseOpeningPopup::RequiredKeys() const {
  return GameManager::instance ? GameManager::instance->RequiredKeys() : 0;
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
  if (closeButton) closeButton->SetActive(!isOpening);
  if (titleText) titleText->SetText(chestName);
  if (descText) descText->SetText(desc);
  if (gemsButton) gemsButton->SetActive(currency == Currency::gems);
  if (coinsButton) coinsButton->SetActive(currency == Currency::coins);
  if (coinsPriceText) coinsPriceText->SetText(std::to_string(price));
  if (gemsPriceText) gemsPriceText->SetText(std::to_string(price));
  if (!cardsManager) cardsManager = CardsManager::instance;
  for (const auto& e : openingElements)
    if (e && cardsManager) e->Init(cardsManager->RandomizeCardReward(rarityChances));
}

void CaseOpeningPopup::ShowWithKeys() {
  const RarityChances chances = {dailyChestCommonCardChance, dailyChestRareCardChance,
                                 dailyChestEpicCardChance, dailyChestLegendaryCardChance};
  Show(dailyChestName.GetLocalizedString(), dailyChestDesc.GetLocalizedString(), 0, Currency::coins,
       chances);
  if (coinsButton) coinsButton->SetActive(false);
  if (keysButton) keysButton->SetActive(true);
  // The keys are spent already: the chest cannot be left before it has given its card.
  if (closeButton) closeButton->SetActive(false);
  isDailyChest = true;
  const int r = RequiredKeys();
  if (keysPriceText) keysPriceText->SetText(std::to_string(r) + "/" + std::to_string(r));
}

void CaseOpeningPopup::OpenChest() {
  if (isOpening || !IsShowing()) return;
  if (isDailyChest && keyChestSpent) return;
  VaultManager* vault = VaultManager::instance;
  if (vault && vault->SubtractCurrency(priceCurrency, price)) {
    if (isDailyChest) keyChestSpent = true;
    StartRoutine(Opening());
    return;
  }
  CloseTemporarily();
  auto* shop = priceCurrency == Currency::gems ? PopupsCanvas::GemsShopPopup()
                                               : PopupsCanvas::CoinsShopPopup();
  if (shop) shop->Show();
}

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

void CaseOpeningPopup::MoveTape(float dx) {
  if (!tape) return;
  Vector2 p = tape->AnchoredPosition();
  p.x -= dx;
  tape->SetAnchoredPosition(p);
  Recycle();
  if (resultLine) resultLine->Observe(TileOnLine());
}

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
    if (i < openingElements.size() && openingElements[i] && cardsManager)
      openingElements[i]->Init(cardsManager->RandomizeCardReward(rarityChances));
    leftmostElementIndex = static_cast<int>((i + 1) % n);
  }
}

void CaseOpeningPopup::Update() {
  if (!IsOpened()) return;
  Recycle();
  if (resultLine) resultLine->Observe(TileOnLine());
}

Routine CaseOpeningPopup::Opening() {
  isOpening = true;
  Random& rng = cardsManager && cardsManager->random ? *cardsManager->random : Random::Default();
  const float openTime = rng.Range(minOpenTime, maxOpenTime);
  float timer = 0.f;
  if (closeButton) closeButton->SetActive(false);
  // One opening per key chest: its button goes off as the tape starts.
  if (isDailyChest) {
    if (keysButton) keysButton->SetActive(false);
    if (keysPriceText) keysPriceText->SetText("0/" + std::to_string(RequiredKeys()));
  }
  while (timer < openTime) {
    MoveTape(maxSpeed * speedCurve.Evaluate(timer / openTime) * Time::DeltaTime());
    co_await NextFrame();
    timer += Time::DeltaTime();
  }
  // Stopped between two tiles: creep on at the curve's end speed until a tile is on the line.
  while (!TileOnLine() && !openingElementsRects.empty()) {
    while (timer >= openTime) timer -= rng.Range(0.f, 1.f);
    while (timer < openTime) {
      MoveTape(maxSpeed * speedCurve.Evaluate(1.f) * Time::DeltaTime());
      co_await NextFrame();
      timer += Time::DeltaTime();
    }
  }
  co_await WaitForSeconds(RevealDelay);
  CardOpeningElement* tile = TileOnLine();
  std::shared_ptr<CardSO> prize = tile ? tile->Card() : nullptr;
  if (!prize && cardsManager) prize = cardsManager->RandomizeCardReward(rarityChances);
  isOpening = false;
  if (closeButton) closeButton->SetActive(!isDailyChest);
  CloseTemporarily();
  if (auto* result = PopupsCanvas::CaseOpeningResultPopup()) {
    Ref<CaseOpeningPopup> self = this;
    auto openCollection = [self] {
      if (self) self->OpenCollection();
    };
    auto onClose = [self] {
      if (self && self->isDailyChest) self->Close(true);
    };
    result->Show(prize, openCollection, onClose);
  }
  if (openAudioSource) openAudioSource->Play();
}

void CaseOpeningPopup::OpenCollection() {
  ClearWaitingPopups();
  Close(true);
  if (CardsManager::instance) CardsManager::instance->OpenCollection();
}

void CaseOpeningPopup::OnHide() {
  if (!resultLine) return;
  if (auto* rect = resultLine->gameObject()->GetComponent<RectTransform>())
    rect->SetAnchoredPosition({0, 0});
}
