/*
 * Pairs a Ref to each shared popup with a static getter, so callers need no scene lookup of their
 * own. A getter goes through `instance`, which Awake sets and OnDestroy clears, and then through
 * the Ref. It only finds the popup: checking for null and opening it are left to the caller.
 * Adding a popup takes its include, a Ref and a getter here, plus code that fills the Ref, since
 * nothing in this class does.
 */
#pragma once
#include "UI/Cards/CardPopup.h"
#include "UI/Cards/CardsGalleryPopup.h"
#include "UI/Cards/CaseOpeningPopup.h"
#include "UI/Cards/CaseOpeningResultPopup.h"
#include "UI/Misc/Settings.h"
#include "UI/Misc/SimpleCallbackPopupUI.h"
#include "UI/Misc/SimplePopupUI.h"
#include "UI/Quests/LevelPopup.h"
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"
#include "UI/ShopAndWardrobe/CurrencyShop.h"
#include "UI/ShopAndWardrobe/Offers/OfferPackPopup.h"
#include "UI/ShopAndWardrobe/Offers/OfferPopup.h"
#include "UI/ShopAndWardrobe/Offers/SpecialOfferPopup.h"
#include "UI/ShopAndWardrobe/Shop.h"
#include "UI/ShopAndWardrobe/Wardrobe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The registry of the shared popups, in the boot scene: code anywhere reaches a popup through its
// static property. Each property answers nullptr while no registry exists or its popup is gone.
class PopupsCanvas : public qf::Component {
 public:
  // A plain pointer that owns nothing. If a second registry wakes before the first is destroyed,
  // it takes this over, and the first one's OnDestroy then leaves it alone.
  static PopupsCanvas* instance;

  // The leading `::` is needed: several getters below have the same name as their popup's class,
  // and inside this class the bare name, such as CardPopup, means the getter. The fields are
  // spelled alike for all popups, whether or not the names clash.
  qf::Ref<::CurrencyShop> coinsShopPopup;
  qf::Ref<::CurrencyShop> gemsShopPopup;
  qf::Ref<::Shop> shopPopup;
  qf::Ref<::Wardrobe> wardrobePopup;
  // Character and enviro offers are two objects of one class, as the coin and gem shops are, so a
  // mix-up when filling these Refs compiles without complaint.
  qf::Ref<::OfferPopup> characterOfferPopup;
  qf::Ref<::OfferPopup> enviroOfferPopup;
  qf::Ref<::OfferPackPopup> offerPackPopup;
  qf::Ref<::CardPopup> cardPopup;
  qf::Ref<::CaseOpeningPopup> caseOpeningPopup;
  qf::Ref<::CaseOpeningResultPopup> caseOpeningResultPopup;
  qf::Ref<::CardsGalleryPopup> cardsGalleryPopup;
  qf::Ref<::SimplePopupUI> adErrorAlert;
  qf::Ref<::LevelPopup> levelPopup;
  qf::Ref<::SeasonalEventPopup> seasonalEventPopup;
  qf::Ref<::SeasonalEventFinishedPopup> seasonalEventFinishedPopup;
  qf::Ref<::SeasonalEventCollectPopup> seasonalEventCollectPopup;
  qf::Ref<::SeasonalEventSkipTierPopup> seasonalEventSkipTierPopup;
  qf::Ref<::SpecialOfferPopup> specialOfferPopup;
  qf::Ref<::SimpleCallbackPopupUI> ferngrovePopup;
  qf::Ref<::Settings> settingsPopup;

  // The getters share one pattern: `instance` is tested before its Ref is read, so a call before
  // the registry wakes gives null instead of a crash. The result is a raw pointer, good for use at
  // once; look the popup up again later rather than keeping it, as it may be destroyed in between.
  static ::CurrencyShop* CoinsShopPopup() {
    return instance ? instance->coinsShopPopup.Get() : nullptr;
  }
  static ::CurrencyShop* GemsShopPopup() {
    return instance ? instance->gemsShopPopup.Get() : nullptr;
  }
  static ::Shop* ShopPopup() { return instance ? instance->shopPopup.Get() : nullptr; }
  static ::Wardrobe* WardrobePopup() { return instance ? instance->wardrobePopup.Get() : nullptr; }
  static ::OfferPopup* CharacterOfferPopup() {
    return instance ? instance->characterOfferPopup.Get() : nullptr;
  }
  static ::OfferPopup* EnviroOfferPopup() {
    return instance ? instance->enviroOfferPopup.Get() : nullptr;
  }
  static ::OfferPackPopup* OfferPackPopup() {
    return instance ? instance->offerPackPopup.Get() : nullptr;
  }
  static ::CardPopup* CardPopup() { return instance ? instance->cardPopup.Get() : nullptr; }
  static ::CaseOpeningPopup* CaseOpeningPopup() {
    return instance ? instance->caseOpeningPopup.Get() : nullptr;
  }
  static ::CaseOpeningResultPopup* CaseOpeningResultPopup() {
    return instance ? instance->caseOpeningResultPopup.Get() : nullptr;
  }
  static ::CardsGalleryPopup* CardsGalleryPopup() {
    return instance ? instance->cardsGalleryPopup.Get() : nullptr;
  }
  static ::SimplePopupUI* AdErrorAlert() {
    return instance ? instance->adErrorAlert.Get() : nullptr;
  }
  static ::LevelPopup* LevelPopup() { return instance ? instance->levelPopup.Get() : nullptr; }
  static ::SeasonalEventPopup* SeasonalEventPopup() {
    return instance ? instance->seasonalEventPopup.Get() : nullptr;
  }
  static ::SeasonalEventFinishedPopup* SeasonalEventFinishedPopup() {
    return instance ? instance->seasonalEventFinishedPopup.Get() : nullptr;
  }
  static ::SeasonalEventCollectPopup* SeasonalEventCollectPopup() {
    return instance ? instance->seasonalEventCollectPopup.Get() : nullptr;
  }
  static ::SeasonalEventSkipTierPopup* SeasonalEventSkipTierPopup() {
    return instance ? instance->seasonalEventSkipTierPopup.Get() : nullptr;
  }
  static ::SpecialOfferPopup* SpecialOfferPopup() {
    return instance ? instance->specialOfferPopup.Get() : nullptr;
  }
  static ::SimpleCallbackPopupUI* FerngrovePopup() {
    return instance ? instance->ferngrovePopup.Get() : nullptr;
  }
  // Returns the full Settings type, so callers can reach SwitchSounds and SwitchMusic as well as
  // Show.
  static ::Settings* SettingsPopup() { return instance ? instance->settingsPopup.Get() : nullptr; }

  // Until this has run the getters return null, even if the Refs are already filled.
  void Awake() override;
  void OnDestroy() override;
};
