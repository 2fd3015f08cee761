/*
 * Binds the four card popups and the menu's gallery button to their screen tables: the row
 * functions name the elements, the fields they fill and the taps they answer. The same rows serve
 * two paths. Files reads them with no popup or manager, just to list the names each table binds;
 * BuildPopups runs them on live popups and stores those in the registry. The rows rely on running
 * from top to bottom, so lists are emptied before tiles are appended and Awake comes last. Cards
 * and chests come from CardsLoader, so LoadCards has to succeed before BuildPopups or the
 * gallery's slots stay hidden.
 */
#include "Scenes/CardScreens.h"

#include <functional>
#include <string>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "Managers/Managers.h"
#include "Scenes/CardsLoader.h"
#include "Scenes/GameSounds.h"
#include "Scenes/PopupBuilder.h"
#include "Scenes/ScreenKit.h"
#include "ScriptableObjects/CardsAsset.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace CardScreens {

namespace {
constexpr const char* Table = "Cards";
// Slot counts fixed by the screen files, not by the asset: 32 means CardElements0 to
// CardElements31. Raising one of these three needs matching numbered elements in the popup's file,
// because each slot binds elements by name.
constexpr int GalleryCards = 32;
constexpr int GalleryChests = 3;
constexpr int TapeTiles = 8;

// Made once per process: tools open many engines one after another.
const AudioClipPtr& TickClip() {
  // Made on first use rather than during static initialisation, then shared by the tape's result
  // line and the gallery.
  static AudioClipPtr clip = GameSounds::Click();
  return clip;
}
const AudioClipPtr& RevealClip() {
  static AudioClipPtr clip = GameSounds::Clip("booster");
  return clip;
}

// Numbers repeated elements from zero: "CaseOpeningPopupOpeningElements" with 3 gives
// "CaseOpeningPopupOpeningElements3", which has to match the file exactly.
std::string Index(const std::string& base, int i) { return base + std::to_string(i); }
using K = ScreenElementKind;

// Only fills fields: unlike the other three popups, this one has no closing Awake row.
void CardRows(ScreenTable& t, CardPopup* card) {
  t.Field("CardPopupCardNameText", K::Text, card, &CardPopup::cardNameText);
  t.Field("CardPopupCardDescText", K::Text, card, &CardPopup::cardDescText);
  t.Field("CardPopupCardFrame", K::Image, card, &CardPopup::cardFrame);
  t.Field("CardPopupCardImage", K::Image, card, &CardPopup::cardImage);
}

void ResultRows(ScreenTable& t, CaseOpeningResultPopup* result) {
  using R = CaseOpeningResultPopup;
  const std::string n = "CaseOpeningResultPopup";
  t.Field(n + "CardFlagText", K::Text, result, &R::cardFlagText);
  t.Field(n + "CardNameText", K::Text, result, &R::cardNameText);
  t.Field(n + "CardDescText", K::Text, result, &R::cardDescText);
  t.Field(n + "CardFrame", K::Image, result, &R::cardFrame);
  t.Field(n + "CardImage", K::Image, result, &R::cardImage);
  t.Field(n + "CollectButton", K::Button, result, &R::collectButton);
  // Sets everything tied to the sell button in one row. It has to stay above the Awake row, so
  // that the label and the three strings are in place when the popup wakes.
  t.With(n + "SellButton", K::Button, [result](GameObject* sell) {
    result->sellButton = sell;
    result->sellButtonText = sell->GetComponentInChildren<Text>(true);
    result->newCardString = {Table, "newCard", {}};
    result->ownedCardString = {Table, "ownedCard", {}};
    result->sellButtonString = {Table, "sellButton", {}};
  });
  t.TapWith(n + "CollectButton", result, [](R& r) { r.Close(); });
  t.Tap(n + "SellButton", result, &R::Sell);
  t.Tap(n + "OpenCollectionButton", result, &R::OpenCollection);
  // The fields are set: take the creation step that reads them.
  t.With(n, K::Element, [result](GameObject*) { result->Awake(); });
}

// `cards` (null while the check reads the rows) makes the tape's tiles.
void ChestRows(ScreenTable& t, CaseOpeningPopup* chest, CardsManager* cards) {
  using C = CaseOpeningPopup;
  const std::string n = "CaseOpeningPopup";
  t.Field(n + "Title", K::Text, chest, &C::titleText);
  t.Field(n + "DescText", K::Text, chest, &C::descText);
  t.Field(n + "CloseButton", K::Button, chest, &C::closeButton);
  t.Field(n + "CoinsButton", K::Button, chest, &C::coinsButton);
  t.Field(n + "GemsButton", K::Button, chest, &C::gemsButton);
  t.Field(n + "KeysButton", K::Button, chest, &C::keysButton);
  t.Field(n + "CoinsPriceText", K::Text, chest, &C::coinsPriceText);
  t.Field(n + "GemsPriceText", K::Text, chest, &C::gemsPriceText);
  t.Field(n + "KeysPriceText", K::Text, chest, &C::keysPriceText);
  t.Field(n + "ChestImage", K::Image, chest, &C::chestImage);
  t.With(n, K::Element,
         [chest](GameObject*) { chest->keyChestSprite = ScreenKit::Ui("chest_key"); });
  t.With(n + "TapeView", K::Image, [](GameObject* view) {
    // Adds the mask only when the view has none, so a view that already carries one does not get a
    // second.
    if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
  });
  t.Field(n + "Tape", K::Element, chest, &C::tape);
  t.Field(n + "LeftTapeEnd", K::Element, chest, &C::leftTapeEnd);
  // The result line is not a field of the file: the component and its audio source are added here,
  // then handed to the popup.
  t.With(n + "ResultLine", K::Image, [chest](GameObject* line) {
    auto* resultLine = line->AddComponent<OpeningResultLine>();
    resultLine->audioSource = line->AddComponent<AudioSource>(TickClip(), 0.6f);
    chest->resultLine = resultLine;
    // The tile rows below append to this list. Were the rows run again on the same popup without
    // this, it would hold 16 entries for 8 tiles, the first half from the earlier pass.
    chest->openingElements.clear();
  });
  for (int i = 0; i < TapeTiles; ++i) {
    const std::string e = Index(n + "OpeningElements", i);
    // A tile takes the cards manager in its constructor, so a callback makes it. `cards` is
    // dereferenced only inside that callback, which is why a null one is enough for listing the
    // names but not for building.
    t.HostMade<CardOpeningElement>(
        e, K::Image, [cards](GameObject* g) { return g->AddComponent<CardOpeningElement>(*cards); },
        [e](ScreenTable& r, CardOpeningElement* tile) {
          r.Field(e, K::Image, tile, &CardOpeningElement::background);
          r.Field(e + "IconImage", K::Image, tile, &CardOpeningElement::iconImage);
          r.Field(e + "CardNameText", K::Text, tile, &CardOpeningElement::cardNameText);
        },
        [chest](CardOpeningElement& tile) { chest->openingElements.push_back(&tile); });
  }
  t.With(n, K::Element, [chest](GameObject* root) {
    chest->openAudioSource = root->AddComponent<AudioSource>(RevealClip(), 0.8f);
  });
  // The three ways to pay share one handler.
  for (const char* b : {"CoinsButton", "GemsButton", "KeysButton"})
    t.Tap(n + b, chest, &C::OpenChest);
  t.With(n, K::Element, [chest](GameObject*) {
    // Copies the opening tuning and the key chest's texts and chances. With no asset loaded, the
    // popup keeps the values it already has and still gets its Awake.
    if (const CardsAsset* asset = LoadedCardsAsset()) {
      chest->speedCurve = asset->speedCurve;
      chest->maxSpeed = asset->maxSpeed;
      chest->minOpenTime = asset->minOpenTime;
      chest->maxOpenTime = asset->maxOpenTime;
      chest->dailyChestName = {Table, asset->keyChest.nameEntry, {}};
      chest->dailyChestDesc = {Table, asset->keyChest.descriptionEntry, {}};
      // The order of `chances` is common, rare, epic, legendary; the gallery's chest tiles read
      // their own records the same way.
      chest->dailyChestCommonCardChance = asset->keyChest.chances[0];
      chest->dailyChestRareCardChance = asset->keyChest.chances[1];
      chest->dailyChestEpicCardChance = asset->keyChest.chances[2];
      chest->dailyChestLegendaryCardChance = asset->keyChest.chances[3];
    }
    // The fields are set: take the creation step that reads them.
    chest->Awake();
  });
}

void MenuButtonRows(ScreenTable& t) {
  // The gallery is looked up at the tap, not when the menu is bound, so the menu can be built
  // before the popup exists; a tap while there is none does nothing.
  t.Tap("CardsGalleryButton", [] {
    if (auto* g = PopupsCanvas::CardsGalleryPopup()) g->Show();
  });
  // Turns the button on whatever active state the file gives it.
  t.With("CardsGalleryButton", K::Button, [](GameObject* g) { g->SetActive(true); });
}

// Reads a popup's rows without building it and keeps only the names they bind. No popup is there
// to touch, so a row function may use its popup pointer only inside callbacks or to pass it on
// with a member. Callers spell out T because it cannot be deduced from a plain function passed as
// a std::function.
template <class T>
ScreenFiles::Screen PopupFile(const std::string& name, std::function<void(ScreenTable&, T*)> rows) {
  return {name + ".json",
          PopupBuilder::Table<T>(name, nullptr, PopupBuilder::Closable(name), rows).Binds()};
}

// Builds popup `name`, its T constructed from `args` (the managers it works through).
template <class T, class... Args>
T* BuildPopup(GameObject* canvas, const std::string& name,
              std::function<void(ScreenTable&, T*)> rows, Args&... args) {
  // The managers are passed on by reference, so the popup's constructor gets the caller's own
  // objects and not copies made here.
  return PopupBuilder::Build<T>(canvas, name, PopupBuilder::Closable(name), rows, args...);
}

// `cards` (null while the check reads the rows) makes the gallery's card tiles.
void GalleryRows(ScreenTable& t, CardsGalleryPopup* gallery, CardsManager* cards) {
  using G = CardsGalleryPopup;
  const std::string n = "CardsGalleryPopup";
  t.Field(n + "CardsTab", K::Button, gallery, &G::cardsTab);
  t.Field(n + "CasesTab", K::Button, gallery, &G::casesTab);
  // Each tab element is bound twice, once for its button field and once for its image field; the
  // content's scroll view below is likewise bound to both cardsContent and cardsScrollRect.
  t.Field(n + "CardsTab", K::Button, gallery, &G::cardsTabImage);
  t.Field(n + "CasesTab", K::Button, gallery, &G::casesTabImage);
  t.Field(n + "CardsContent", K::ScrollView, gallery, &G::cardsContent);
  t.Field(n + "CasesContent", K::Element, gallery, &G::casesContent);
  t.With(n, K::Element, [gallery](GameObject* root) {
    gallery->cardAudioSource = root->AddComponent<AudioSource>(TickClip(), 0.6f);
  });
  t.Field(n + "FlagText", K::Text, gallery, &G::flagText);
  t.Field(n + "CardsCounter", K::Panel, gallery, &G::cardsCounter);
  t.Field(n + "CardsCounterText", K::Text, gallery, &G::cardsCounterText);
  t.Field(n + "CardsContent", K::ScrollView, gallery, &G::cardsScrollRect);
  t.With(n, K::Element, [gallery](GameObject*) {
    gallery->galleryHeader = {Table, "galleryHeader", {}};
    gallery->packsHeader = {Table, "packsHeader", {}};
  });
  // Tab 0 is the cards, tab 1 the chests.
  t.TapWith(n + "CardsTab", gallery, [](G& g) { g.ChangeTab(0); });
  t.TapWith(n + "CasesTab", gallery, [](G& g) { g.ChangeTab(1); });
  // Emptied before the slots below append to it, so the list holds just the tiles made by this
  // pass.
  t.With(n, K::Element, [gallery](GameObject*) { gallery->cardElements.clear(); });
  for (int i = 0; i < GalleryCards; ++i) {
    const std::string e = Index(n + "CardElements", i);
    // The manager may not have woken yet: the catalogue comes from the loader that filled it.
    auto rows = [e](ScreenTable& r, CardElement* tile) {
      r.Field(e + "Image", K::Image, tile, &CardElement::image);
      r.Field(e + "Frame", K::Image, tile, &CardElement::frame);
      r.Field(e + "LockedContent", K::Element, tile, &CardElement::lockedContent);
      r.Field(e + "UnlockedContent", K::Element, tile, &CardElement::unlockedContent);
      r.Tap(e, tile, &CardElement::OnClick);
    };
    t.HostMade<CardElement>(
        e, K::Button,
        [i, cards](GameObject* tile) -> CardElement* {
          // With 20 cards loaded, slots 0 to 19 get a CardElement and slots 20 to 31 are switched
          // off. Before a successful LoadCards the catalogue is empty, so every slot is switched
          // off.
          if (static_cast<size_t>(i) < LoadedCards().size())
            return tile->AddComponent<CardElement>(*cards);
          tile->SetActive(false);  // a smaller catalogue leaves the last slots empty
          return nullptr;
        },
        rows,
        [gallery, i](CardElement& tile) {
          // The index is in range because a tile was made only for an `i` below the catalogue's
          // size. Tiles follow the catalogue's order.
          tile.card = LoadedCards()[static_cast<size_t>(i)];
          gallery->cardElements.push_back(&tile);
        });
  }
  t.With(n, K::Element, [gallery](GameObject*) {
    gallery->caseElements.clear();
    const CardsAsset* asset = LoadedCardsAsset();
    const size_t chests = asset ? asset->chests.size() : 0;
    // Chests past the last slot get no tile, so the log tells the designer: an asset with 5 chests
    // logs that the first 3 of 5 are shown.
    if (chests > GalleryChests)
      Log::Warning("cards: the gallery shows the first " + std::to_string(GalleryChests) + " of " +
                   std::to_string(chests) + " chests");
  });
  for (int i = 0; i < GalleryChests; ++i) {
    const std::string e = Index(n + "CaseElements", i);
    auto rows = [e](ScreenTable& r, CaseElement* c) {
      r.Field(e + "NameText", K::Text, c, &CaseElement::nameText);
      r.Field(e + "DescText", K::Text, c, &CaseElement::descText);
      r.Field(e + "CoinsIndicator", K::Image, c, &CaseElement::coinsIndicator);
      r.Field(e + "GemsIndicator", K::Image, c, &CaseElement::gemsIndicator);
      r.Field(e + "CoinsPriceText", K::Text, c, &CaseElement::coinsPriceText);
      r.Field(e + "GemsPriceText", K::Text, c, &CaseElement::gemsPriceText);
      r.Field(e + "Image", K::Image, c, &CaseElement::image);
      r.Tap(e + "Button", c, &CaseElement::OnClick);
    };
    // The last callback decides whether the slot is used, and the one before it fills the tile.
    // That filling reads the asset and indexes its chests unchecked, so it depends on the decision
    // having been yes.
    t.Host<CaseElement>(
        e, K::Panel, rows,
        [gallery, i](CaseElement& c) {
          const ChestRecord& r = LoadedCardsAsset()->chests[static_cast<size_t>(i)];
          c.chestName = {Table, r.nameEntry, {}};
          c.chestDesc = {Table, r.descriptionEntry, {}};
          c.priceCurrency = r.currency;
          c.price = r.price;
          c.commonCardChance = r.chances[0];
          c.rareCardChance = r.chances[1];
          c.epicCardChance = r.chances[2];
          c.legendaryCardChance = r.chances[3];
          // The picture goes by position, not by a name in the record: slot 1 shows "chest_1".
          // Reordering the chests in the asset therefore moves their texts and prices but not
          // their pictures.
          c.chestSprite = ScreenKit::Ui("chest_" + std::to_string(i));
          gallery->caseElements.push_back(&c);
        },
        [i](GameObject* tile) {
          const CardsAsset* asset = LoadedCardsAsset();
          // Hides the slot when no asset is loaded or it lists fewer chests: with 2 chests, slot 2
          // is switched off.
          if (asset && static_cast<size_t>(i) < asset->chests.size()) return true;
          tile->SetActive(false);
          return false;
        });
  }
  // The fields are set: take the creation step that reads them.
  t.With(n, K::Element, [gallery](GameObject*) { gallery->Awake(); });
}
// Binds the manager into the two-argument form that PopupFile and BuildPopup expect; null is meant
// for listing names only.
std::function<void(ScreenTable&, CaseOpeningPopup*)> ChestRowsWith(CardsManager* cards) {
  return [cards](ScreenTable& t, CaseOpeningPopup* chest) { ChestRows(t, chest, cards); };
}

std::function<void(ScreenTable&, CardsGalleryPopup*)> GalleryRowsWith(CardsManager* cards) {
  return [cards](ScreenTable& t, CardsGalleryPopup* gallery) { GalleryRows(t, gallery, cards); };
}

}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  // Built on the first call and kept for the process. Both null managers are enough here, since no
  // tile is made.
  static const std::vector<ScreenFiles::Screen> files = {
      PopupFile<CardPopup>("CardPopup", CardRows),
      PopupFile<CaseOpeningPopup>("CaseOpeningPopup", ChestRowsWith(nullptr)),
      PopupFile<CaseOpeningResultPopup>("CaseOpeningResultPopup", ResultRows),
      PopupFile<CardsGalleryPopup>("CardsGalleryPopup", GalleryRowsWith(nullptr)),
  };
  return files;
}

// Run it after LoadCards, because the gallery decides which slots to fill while it is being built.
void BuildPopups(GameObject* canvas, PopupsCanvas* registry, const BootManagers& managers) {
  CardsManager& cards = managers.cards;
  registry->cardPopup = BuildPopup<CardPopup>(canvas, "CardPopup", CardRows, cards);
  registry->caseOpeningPopup = BuildPopup<CaseOpeningPopup>(
      canvas, "CaseOpeningPopup", ChestRowsWith(&cards), managers.save, managers.vault, cards);
  registry->caseOpeningResultPopup = BuildPopup<CaseOpeningResultPopup>(
      canvas, "CaseOpeningResultPopup", ResultRows, managers.save, managers.vault, cards);
  // The gallery itself takes only the save; the cards manager reaches its card tiles through the
  // rows.
  registry->cardsGalleryPopup = BuildPopup<CardsGalleryPopup>(
      canvas, "CardsGalleryPopup", GalleryRowsWith(&cards), managers.save);
}

void MenuRows(ScreenTable& t) { MenuButtonRows(t); }

}  // namespace CardScreens
