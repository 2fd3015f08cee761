/*
 * Offers one session effect from stock or for coins, and starts it on a tap. Init settles which of
 * the two is shown and resets the tap state, then the coin balance can only take the offer away,
 * not bring it back. A tap pays inside a save transaction, and only a payment that went through
 * marks the element as acted, starts the effect and hides it.
 */
#include "UI/SessionEffect/SessionEffectElementUI.h"

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/VaultManager.h"
#include "Player/PlayerController.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace qf;

int SessionEffectElementUI::PriceOf(SessionEffect effect) {
  switch (effect) {
    case SessionEffect::Booster:
      return ShopManager::BoosterPrice;
    case SessionEffect::Magnet:
      return ShopManager::MagnetPrice;
    case SessionEffect::DoubleCoins:
      return ShopManager::DoubleCoinsPrice;
  }
  return 0;
}

void SessionEffectElementUI::Awake() {
  group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
}

void SessionEffectElementUI::Init(SessionEffect e) {
  effect = e;
  ammount = vault.GetSessionEffectCount(effect);
  // UpdateVisibility tests for exactly 0, so a negative count must not get through.
  if (ammount < 0) ammount = 0;
  price = PriceOf(effect);
  acted = false;
  hiding = false;
  if (CanvasGroup* g = group.Get()) {
    // A fade left from the last run would go on lowering the alpha and then deactivate the
    // element.
    TweenManager::Main().Kill(g);
    g->SetAlpha(1.f);
    g->SetInteractable(true);
  }
  const int coins = vault.GetCurrency(Currency::coins);
  if (ammount > 0) {
    gameObject()->SetActive(true);
    if (GameObject* a = ammountIndicator.Get()) a->SetActive(true);
    if (Text* t = ammount_Text.Get()) t->SetText(std::to_string(ammount));
    if (GameObject* p = priceIndicator.Get()) p->SetActive(false);
  } else if (coins > price) {
    gameObject()->SetActive(true);
    if (GameObject* p = priceIndicator.Get()) p->SetActive(true);
    if (Text* t = price_Text.Get()) t->SetText(std::to_string(price));
    if (GameObject* a = ammountIndicator.Get()) a->SetActive(false);
  } else {
    gameObject()->SetActive(false);
  }
  StopListening();
  coinsListener = vault.OnCoinsUpdate.Subscribe([this](int c) { UpdateVisibility(c); });
}

void SessionEffectElementUI::UpdateVisibility(int coinsAmmount) {
  // Looser than the test in Init, so an offer already showing survives at the exact price: with a
  // price of 100 it needs 101 coins to appear, stays at 100 and goes at 99.
  if (ammount == 0 && coinsAmmount < price) Hide(true);
}

void SessionEffectElementUI::Hide(bool withAnim) {
  GameObject* self = gameObject();
  if (!self->ActiveSelf()) return;
  CanvasGroup* g = group.Get();
  // Comes before the check of hiding, so an immediate hide also cuts short a fade that is already
  // running.
  if (!withAnim || !g) {
    if (g) TweenManager::Main().Kill(g);
    self->SetActive(false);
    return;
  }
  if (hiding) return;
  hiding = true;
  g->SetInteractable(false);
  Ref<GameObject> selfRef(self);
  Tweens::Fade(g, 0.f, FadeTime)->OnComplete([selfRef] {
    if (GameObject* o = selfRef.Get()) o->SetActive(false);
  });
}

bool SessionEffectElementUI::TakesTaps() const {
  return !acted && !hiding && gameObject()->ActiveInHierarchy();
}

void SessionEffectElementUI::OnClick() {
  if (!TakesTaps()) return;
  {
    // The use or the price is on disk from the tap on: the run that follows writes again only at
    // its death, with the coins it picked up since.
    SaveManager::Transaction payment(&save);
    if (ammount > 0) {
      vault.AddSessionEffect(effect, -1);
    } else if (!vault.SubtractCurrency(Currency::coins, price)) {
      // Not covered: the offer stays, and a later tap may still buy. The run goes on, so no
      // shop opens over it.
      NotEnoughNotice::Refuse(Currency::coins, nullptr);
      // Leaves acted false, which is what keeps the offer open to another tap.
      return;
    }
  }
  acted = true;
  player.ActivateSessionEffect(effect);
  Hide(false);
}

void SessionEffectElementUI::StopListening() { coinsListener.Reset(); }

void SessionEffectElementUI::OnDestroy() { StopListening(); }
