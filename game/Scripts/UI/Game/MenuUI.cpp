/*
 * Fills the menu and keeps it current while it shows. Show subscribes to the coin, gem and skin
 * events and writes the present values itself, then decides between the onboarding and the
 * one-time promotion popup. Hide and OnDestroy end the subscriptions. Update turns a key press
 * into closing the onboarding or starting the run.
 */
#include "UI/Game/MenuUI.h"

#include <cstring>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "UI/Game/ScreenKeys.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

std::string MenuUI::FerngroveURL() {
  // Any platform name other than IPhonePlayer, desktop included, gets the Android link.
  return std::strcmp(Application::Platform(), "IPhonePlayer") == 0 ? FERNGROVE_URL_IOS
                                                                   : FERNGROVE_URL_ANDROID;
}

void MenuUI::Show() {
  if (GameObject* m = menuUI.Get()) m->SetActive(true);
  showing = true;
  // A second Show without a Hide would otherwise overwrite the ids of the first listeners, which
  // could then no longer be removed and would run twice.
  RemoveListeners();
  {
    VaultManager* vault = &managers.vault;
    coinsListener = vault->OnCoinsUpdate.Add(this, [this](int c) { UpdateCoins(c); });
    gemsListener = vault->OnGemsUpdate.Add(this, [this](int g) { UpdateGems(g); });
    UpdateCoins(vault->GetCurrency(Currency::coins));
    UpdateGems(vault->GetCurrency(Currency::gems));
  }
  {
    ShopManager& shop = managers.shop;
    skinListener = shop.OnPlayerSkinChanged.Add(this, [this](SkinPacket* s) { ShowWornSkin(s); });
    const int worn = managers.save.GetActiveSkin(PacketType::player);
    const SkinPacket* found = nullptr;
    // The worn id wins wherever it stands in the list; the first packet with id 0 is the fallback.
    // With ids 2, 0, 5 and 5 worn, 0 is taken and then replaced by 5; with 9 worn, 0 stays. If
    // neither id is there, null hides the picture.
    for (const auto& p : shop.allSkinPackets)
      if (p && (p->id == worn || (!found && p->id == 0))) found = p.get();
    ShowWornSkin(found);
  }
  {
    SaveManager* save = &managers.save;
    if (Text* t = menuHighscore.Get())
      t->SetText(std::to_string(save->GetHighscore(GameManager::CurrentGameMode())));
    // The tutorial comes first: while it is not done the popup's flag stays untouched, so a later
    // Show can still offer the promotion.
    if (!save->TutorialDone()) {
      ShowOnboarding();
    } else if (!save->FerngrovePopupShown() && PromotionDateReached()) {
      // The flag is set before the popup opens: closing the app with it open never brings
      // it back.
      save->SetFerngrovePopupShown(true);
      if (SimpleCallbackPopupUI* promo = PopupsCanvas::FerngrovePopup())
        promo->Show([] { Application::OpenURL(FerngroveURL().c_str()); });
    }
  }
}

bool MenuUI::PromotionDateReached() const {
  const std::optional<date::year_month_day> today = managers.time.CurrentDate();
  // Strictly later: 30 August itself answers false and 31 August is the first day to answer true.
  // An unknown date answers false.
  return today && date::sys_days{*today} > date::sys_days{date::year{2024} / date::August / 30};
}

void MenuUI::Hide() {
  if (GameObject* m = menuUI.Get()) m->SetActive(false);
  if (GameObject* o = onboardingUI.Get()) o->SetActive(false);
  showing = false;
  RemoveListeners();
}

// Swaps the panels but leaves `showing` and the listeners alone, so Update still takes keys and
// the balances stay current behind the onboarding.
void MenuUI::ShowOnboarding() {
  if (GameObject* o = onboardingUI.Get()) o->SetActive(true);
  if (GameObject* m = menuUI.Get()) m->SetActive(false);
}

void MenuUI::HideOnboarding() {
  if (GameObject* o = onboardingUI.Get()) o->SetActive(false);
  if (GameObject* m = menuUI.Get()) m->SetActive(true);
}

void MenuUI::UpdateCoins(int coins) {
  if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void MenuUI::UpdateGems(int gems) {
  if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void MenuUI::Update() {
  // Must come before TakeScreenKey, which uses up the press even when nothing here acts on it.
  if (!showing || gameManager.Started()) return;
  if (!TakeScreenKey({KeyCode::Space, KeyCode::Return})) return;
  // The onboarding lies over the menu: its key closes it, the next one starts the run.
  if (GameObject* o = onboardingUI.Get(); o && o->ActiveSelf()) {
    HideOnboarding();
  } else {
    gameManager.StartGame();
  }
}

void MenuUI::RemoveListeners() {
  if (coinsListener) managers.vault.OnCoinsUpdate.Remove(coinsListener);
  if (gemsListener) managers.vault.OnGemsUpdate.Remove(gemsListener);
  if (skinListener) managers.shop.OnPlayerSkinChanged.Remove(skinListener);
  // An id of 0 means not subscribed, which makes repeated calls harmless.
  coinsListener = gemsListener = skinListener = 0;
}

void MenuUI::ShowWornSkin(const SkinPacket* skin) {
  Image* image = wornSkin.Get();
  if (!image) return;
  // Without a cover the whole object is switched off, so the previous skin's sprite is not left on
  // view.
  image->gameObject()->SetActive(skin && skin->coverSprite);
  if (skin && skin->coverSprite) image->SetSprite(skin->coverSprite);
}

// The callbacks capture `this`, so they must not outlive the component when it is destroyed
// without a Hide.
void MenuUI::OnDestroy() { RemoveListeners(); }
