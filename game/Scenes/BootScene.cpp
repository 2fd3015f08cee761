#include "Scenes/BootScene.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "Game Functionalities/Cards/CardsManager.h"
#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"
#include "Managers/AudioManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/CatalogueLoader.h"
#include "Scenes/GameSounds.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "Services/AdManager.h"
#include "Services/AdOverlay.h"
#include "Services/ConsentFormUI.h"
#include "Services/LeaderboardScreen.h"
#include "Services/NotificationsManager.h"
#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"
#include "UI/Fortune Wheel/SpinWheel.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "_Base/Initializer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

namespace {

// Sorting orders of the boot scene's canvases; the mode scene's screens draw at 0.
constexpr int PopupsOrder = 100;
constexpr int AdOrder = 500;
constexpr int LoadingOrder = 900;
constexpr int ConsentOrder = 950;
constexpr int FaderOrder = 1000;

template <class T>
T* MakePopup(GameObject* canvas, const std::string& name, const std::string& titleEntry,
             Vector2 size, PopupParts* partsOut = nullptr) {
  PopupParts parts = PopupFrame(canvas, name, titleEntry, size);
  T* popup = parts.root->AddComponent<T>();
  popup->background = parts.background;
  popup->popup = parts.panel;
  Ref<T> self(popup);
  parts.closeButton->onClick.Add(parts.closeButton, [self] {
    if (T* p = self.Get()) p->Close();
  });
  if (partsOut) *partsOut = parts;
  return popup;
}

// A popup built from its screen file: "<Name>" (the root, holding T), "<Name>Background",
// "<Name>Panel"; the buttons named in `closers` close it; the services alert's
// "<Name>ManualSignInButton" signs in.
template <class T>
T* BuildFilePopup(GameObject* canvas, const std::string& name,
                  std::initializer_list<const char*> closers, BuiltScreen* out = nullptr) {
  BuiltScreen screen = ScreenFiles::Build(canvas, name);
  GameObject* panel = screen.Get(name + "Panel");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  T* popup = screen.root->template AddComponent<T>();
  popup->background = screen.Get(name + "Background");
  popup->popup = panel;
  Ref<T> self(popup);
  for (const char* closer : closers) {
    qf::Button* b = screen.template Get<qf::Button>(closer);
    b->onClick.Add(b, [self] {
      if (T* p = self.Get()) p->Close();
    });
  }
  if constexpr (std::is_same_v<T, ServicesAlert>) {
    qf::Button* signIn = screen.template Get<qf::Button>(name + "ManualSignInButton");
    signIn->onClick.Add(signIn, [self] {
      if (T* p = self.Get()) p->ManualSignIn();
    });
  }
  if (out) *out = screen;
  return popup;
}

Text* Body(GameObject* panel, const std::string& entry, float y, float height) {
  Text* body = LocalizedLabel(panel, "Body", entry, 48, Ink);
  body->SetLineSpacing(1.1f);
  body->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-120, height});
  return body;
}

void BuildPopups(Scene& scene) {
  GameObject* canvas = UiBuilder::Canvas(scene, "PopupsCanvas", PopupsOrder);
  auto* registry = canvas->AddComponent<PopupsCanvas>();
  const Vector2 frame{920, 1300};
  registry->coinsShopPopup =
      MakePopup<CurrencyShop>(canvas, "CoinsShopPopup", "coinsShopTitle", frame);
  registry->gemsShopPopup =
      MakePopup<CurrencyShop>(canvas, "GemsShopPopup", "gemsShopTitle", frame);
  registry->shopPopup = MakePopup<Shop>(canvas, "ShopPopup", "shopTitle", frame);
  registry->wardrobePopup = MakePopup<Wardrobe>(canvas, "WardrobePopup", "wardrobeTitle", frame);
  registry->characterOfferPopup =
      MakePopup<OfferPopup>(canvas, "CharacterOfferPopup", "offerTitle", frame);
  registry->enviroOfferPopup =
      MakePopup<OfferPopup>(canvas, "EnviroOfferPopup", "offerTitle", frame);
  registry->offerPackPopup =
      MakePopup<OfferPackPopup>(canvas, "OfferPackPopup", "offerPackTitle", frame);
  registry->cardPopup = MakePopup<CardPopup>(canvas, "CardPopup", "cardTitle", frame);
  registry->caseOpeningPopup =
      MakePopup<CaseOpeningPopup>(canvas, "CaseOpeningPopup", "chestTitle", frame);
  registry->caseOpeningResultPopup =
      MakePopup<CaseOpeningResultPopup>(canvas, "CaseOpeningResultPopup", "chestTitle", frame);
  registry->cardsGalleryPopup =
      MakePopup<CardsGalleryPopup>(canvas, "CardsGalleryPopup", "cardsTitle", frame);

  registry->adErrorAlert =
      BuildFilePopup<SimplePopupUI>(canvas, "AdErrorAlert", {"AdErrorAlertButton"});
  registry->levelPopup = MakePopup<LevelPopup>(canvas, "LevelPopup", "levelTitle", frame);
  registry->seasonalEventPopup =
      MakePopup<SeasonalEventPopup>(canvas, "SeasonalEventPopup", "eventTitle", frame);
  registry->seasonalEventFinishedPopup = MakePopup<SeasonalEventFinishedPopup>(
      canvas, "SeasonalEventFinishedPopup", "eventTitle", frame);
  registry->seasonalEventCollectPopup = MakePopup<SeasonalEventCollectPopup>(
      canvas, "SeasonalEventCollectPopup", "eventTitle", frame);
  registry->seasonalEventSkipTierPopup = MakePopup<SeasonalEventSkipTierPopup>(
      canvas, "SeasonalEventSkipTierPopup", "eventTitle", frame);
  registry->specialOfferPopup =
      MakePopup<SpecialOfferPopup>(canvas, "SpecialOfferPopup", "specialOfferTitle", frame);

  PopupParts promo;
  auto* ferngrove = MakePopup<SimpleCallbackPopupUI>(canvas, "FerngrovePopup", "ferngroveTitle",
                                                     {880, 1000}, &promo);
  registry->ferngrovePopup = ferngrove;
  Image* art = Picture(promo.panel, "FerngroveArt", Ui("environment_2"));
  art->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {700, 360});
  Body(promo.panel, "ferngroveBody", -520, 220);
  Ref<SimpleCallbackPopupUI> promoRef(ferngrove);
  qf::Button* store =
      MakeButton(promo.panel, "FerngroveButton", "ferngroveButton", "buttonGreen", [promoRef] {
        if (promoRef) promoRef->TriggerCallback();
      });
  Put(store->gameObject(), {0.5f, 0}, {0, 120}, {560, 150});

  BuildFilePopup<ServicesAlert>(canvas, "ServicesAlert", {"ServicesAlertCloseButton"});
  BuiltScreen board;
  auto* leaderboard = BuildFilePopup<LeaderboardScreen>(canvas, "LeaderboardScreen",
                                                        {"LeaderboardScreenCloseButton"}, &board);
  leaderboard->boardText = board.Get<Text>("LeaderboardScreenBoardText");
  leaderboard->ownText = board.Get<Text>("LeaderboardScreenOwnText");
  leaderboard->emptyText = board.Get("LeaderboardScreenBody");
  for (size_t i = 0; i < LeaderboardScreen::RowCount; ++i)
    leaderboard->rows.push_back(board.Get<Text>("LeaderboardScreenRow" + std::to_string(i)));
}

void BuildAdView(Scene& scene) {
  GameObject* canvas = UiBuilder::Canvas(scene, "AdCanvas", AdOrder);
  BuiltScreen screen = ScreenFiles::Build(canvas, "AdView");
  auto* view = screen.root->AddComponent<AdOverlay>();
  view->adView = screen.Get("AdView");
  view->closeButton = screen.Get("AdCloseButton");
  view->titleText = screen.Get<Text>("AdTitleText");
  view->bodyText = screen.Get<Text>("AdBodyText");
  view->countdownText = screen.Get<Text>("AdCountdownText");
  view->art = screen.Get<Image>("AdArt");
  Ref<AdOverlay> viewRef(view);
  qf::Button* close = screen.Get<qf::Button>("AdCloseButton");
  close->onClick.Add(close, [viewRef] {
    if (viewRef) viewRef->Close();
  });
}

// Our own consent form: over the loading screen, which it must not wait behind.
void BuildConsentForm(Scene& scene) {
  GameObject* canvas = UiBuilder::Canvas(scene, "ConsentCanvas", ConsentOrder);
  BuiltScreen screen;
  auto* form = BuildFilePopup<ConsentFormUI>(canvas, "ConsentForm", {}, &screen);
  Ref<ConsentFormUI> ref(form);
  qf::Button* accept = screen.Get<qf::Button>("ConsentFormAcceptButton");
  accept->onClick.Add(accept, [ref] {
    if (ConsentFormUI* f = ref.Get()) f->Accept();
  });
  qf::Button* decline = screen.Get<qf::Button>("ConsentFormDeclineButton");
  decline->onClick.Add(decline, [ref] {
    if (ConsentFormUI* f = ref.Get()) f->Decline();
  });
}

void BuildLoadingScreen(Scene& scene, Initializer* init) {
  GameObject* canvas = UiBuilder::Canvas(scene, "LoadingCanvas", LoadingOrder);
  BuiltScreen loading = ScreenFiles::Build(canvas, "LoadingScreen");
  auto* group = loading.root->AddComponent<CanvasGroup>();
  init->initializationUI = group;
  init->loadingScreenImage = loading.Get<Image>("LoadingPicture");
  init->loadingText = loading.Get<Text>("LoadingText");
  init->loadingBarFill = loading.Get<Image>("LoadingBarFill");
  init->jumperLoadingScreen = Ui("environment_0");
  init->dropperLoadingScreen = Ui("environment_1");

  // The wheel sits with the popups' look but belongs to the boot component.
  PopupParts wheel = PopupFrame(canvas, "FortuneWheel", "wheelTitle", {920, 1300});
  auto* spin = wheel.root->AddComponent<SpinWheel>();
  spin->background = wheel.background;
  spin->popup = wheel.panel;
  Ref<SpinWheel> spinRef(spin);
  wheel.closeButton->onClick.Add(wheel.closeButton, [spinRef] {
    if (spinRef) spinRef->Close();
  });
  init->fortuneWheel = spin;

  GameObject* faderCanvas = UiBuilder::Canvas(scene, "FaderCanvas", FaderOrder);
  Image* fader = UiBuilder::AddImage(faderCanvas, "Fader", nullptr, Color{0.05f, 0.03f, 0.1f, 0.f});
  Fill(fader->gameObject());
  fader->SetRaycastTarget(false);
  init->fader = fader;
}

void BuildBoot(Scene& scene) {
  ApplyTheme();
  AdManager* ads = BuildBootManagers(scene, BootSceneOptions::Current());
  BuildPopups(scene);
  (void)ads;
  BuildAdView(scene);
  BuildConsentForm(scene);
  GameObject* boot = scene.CreateGameObject("Initializer");
  auto* init = boot->AddComponent<Initializer>();
  BuildLoadingScreen(scene, init);
}

// Sounds are made once per process: tools open many engines one after another.
const AudioClipPtr& CachedClip(const std::string& name) {
  static std::map<std::string, AudioClipPtr> clips;
  AudioClipPtr& c = clips[name];
  if (!c) c = name == "music" ? GameSounds::Music() : GameSounds::Clip(name);
  return c;
}

}  // namespace

BootSceneOptions& BootSceneOptions::Current() {
  static BootSceneOptions options;
  return options;
}

void RegisterBootScene() { SceneManager::RegisterScene("BootScene", BuildBoot); }

AdManager* BuildBootManagers(Scene& scene, const BootSceneOptions& options) {
  // Creation order is wake order: the save loads before anything reads it.
  scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  scene.CreateGameObject("VaultManager")->AddComponent<VaultManager>();
  if (options.timeSites)
    scene.CreateGameObject("TimeManager")->AddComponent<TimeManager>(*options.timeSites);
  else
    scene.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
  scene.CreateGameObject("ServicesManager")->AddComponent<ServicesManager>();
  auto* ads = scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
  ads->adChance = 0.3f;
  // The game's own units of the house network (the local provider fills them at its fill rate;
  // testMode's published test units always fill).
  ads->androidInterstitialId = ads->iOSInterstitialId = "quillfen-house/interstitial";
  ads->androidRespawnRewardedId = ads->iOSRespawnRewardedId = "quillfen-house/respawn";
  ads->androidCoinsRewardedId = ads->iOSCoinsRewardedId = "quillfen-house/coins";
  ads->androidWheelRewardedId = ads->iOSWheelRewardedId = "quillfen-house/wheel";
  ads->testMode = false;
  scene.CreateGameObject("NotificationsManager")->AddComponent<NotificationsManager>();
  LoadCatalogue(*scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>());
  GameObject* audio = scene.CreateGameObject("AudioManager");
  auto* sound = audio->AddComponent<AudioManager>();
  sound->music = audio->AddComponent<AudioSource>(CachedClip("music"), 0.5f, true);
  for (const std::string& n : AudioManager::SoundNames())
    sound->sounds.push_back(Sound{n, CachedClip(n), 0.8f, nullptr});
  scene.CreateGameObject("CardsManager")->AddComponent<CardsManager>();
  scene.CreateGameObject("SeasonalEventsManager")->AddComponent<SeasonalEventsManager>();
  return ads;
}

bool BootManagersExist(std::string* missing) {
  std::string absent;
  auto need = [&absent](bool present, const char* name) {
    if (present) return;
    if (!absent.empty()) absent += ", ";
    absent += name;
  };
  need(SaveManager::instance, "SaveManager");
  need(VaultManager::instance, "VaultManager");
  need(TimeManager::instance, "TimeManager");
  need(ServicesManager::instance, "ServicesManager");
  need(AdManager::instance, "AdManager");
  need(ShopManager::instance, "ShopManager");
  need(AudioManager::instance, "AudioManager");
  need(CardsManager::instance, "CardsManager");
  need(SeasonalEventsManager::instance, "SeasonalEventsManager");
  if (missing) *missing = absent;
  return absent.empty();
}

void LoadModeSceneAlone(const std::string& modeScene, const BootSceneOptions& options) {
  // The managers' scene is active, as the boot scene is in the app. Both scenes are built in the
  // same flush, the managers first. A reload of the active scene (ReloadApp) builds the managers
  // again and asks for the mode scene beside them.
  auto reloaded = std::make_shared<bool>(false);
  SceneManager::RegisterScene(BootManagersSceneName, [options, modeScene, reloaded](Scene& scene) {
    BuildBootManagers(scene, options);
    if (*reloaded) SceneManager::LoadSceneAsync(modeScene, LoadSceneMode::Additive);
    *reloaded = true;
  });
  SceneManager::LoadSceneAsync(BootManagersSceneName, LoadSceneMode::Single);
  SceneManager::LoadSceneAsync(modeScene, LoadSceneMode::Additive);
}
