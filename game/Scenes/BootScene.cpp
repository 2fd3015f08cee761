#include "Scenes/BootScene.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "Game Functionalities/Cards/CardsManager.h"
#include "Game Functionalities/Seasonal Events/SeasonalEventCatalogue.h"
#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"
#include "Managers/AudioManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Scenes/CardScreens.h"
#include "Scenes/CardsLoader.h"
#include "Scenes/CatalogueLoader.h"
#include "Scenes/EconomyScreens.h"
#include "Scenes/GameSounds.h"
#include "Scenes/QuestScreens.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/SeasonalEventScreens.h"
#include "Scenes/SettingsScreen.h"
#include "Scenes/WheelScreens.h"
#include "Scriptable Objects/AdsAsset.h"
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
#include "_Base/SerializableDate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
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

// Builds the popup <name> from its file and binds its frame: the dimming layer, the animated
// panel and the close button.
template <class T>
T* MakePopup(GameObject* canvas, const std::string& name, BuiltScreen* screenOut = nullptr) {
  BuiltScreen screen = ScreenFiles::Build(canvas, name);
  T* popup = screen.root->AddComponent<T>();
  popup->background = screen.Get(name + "Background");
  GameObject* panel = screen.Get(name + "Popup");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  popup->popup = panel;
  Ref<T> self(popup);
  qf::Button* close = screen.Get<qf::Button>(name + "CloseButton");
  close->onClick.Add(close, [self] {
    if (T* p = self.Get()) p->Close();
  });
  if (screenOut) *screenOut = screen;
  return popup;
}

// A popup built from its screen file: "<Name>" (the root, holding T), "<Name>Background",
// "<Name>Popup" (the panel); the buttons named in `closers` close it; the services alert's
// "<Name>ManualSignInButton" signs in.
template <class T>
T* BuildFilePopup(GameObject* canvas, const std::string& name,
                  std::initializer_list<const char*> closers, BuiltScreen* out = nullptr) {
  BuiltScreen screen = ScreenFiles::Build(canvas, name);
  GameObject* panel = screen.Get(name + "Popup");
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

// Answers the fortune wheel, which the boot component holds.
SpinWheel* BuildPopups(Scene& scene) {
  GameObject* canvas = UiBuilder::Canvas(scene, "PopupsCanvas", PopupsOrder);
  auto* registry = canvas->AddComponent<PopupsCanvas>();
  EconomyScreens::BuildPopups(canvas, registry);
  // Above the currency shops, which open it, and below the ad error alert, which a failed wheel
  // ad opens over it.
  SpinWheel* wheel = WheelScreens::Build(canvas);
  BuiltScreen card, chest, result, gallery;
  registry->cardPopup = MakePopup<CardPopup>(canvas, "CardPopup", &card);
  registry->caseOpeningPopup = MakePopup<CaseOpeningPopup>(canvas, "CaseOpeningPopup", &chest);
  registry->caseOpeningResultPopup =
      MakePopup<CaseOpeningResultPopup>(canvas, "CaseOpeningResultPopup", &result);
  registry->cardsGalleryPopup = MakePopup<CardsGalleryPopup>(canvas, "CardsGalleryPopup", &gallery);
  CardScreens::Bind(registry, card, chest, result, gallery);

  BuiltScreen alert;
  registry->adErrorAlert = MakePopup<SimplePopupUI>(canvas, "AdErrorAlert", &alert);
  Ref<SimplePopupUI> alertRef(registry->adErrorAlert.Get());
  qf::Button* ok = alert.Get<qf::Button>("AdErrorAlertOkButton");
  ok->onClick.Add(ok, [alertRef] {
    if (alertRef) alertRef->Close();
  });

  BuiltScreen level;
  registry->levelPopup = MakePopup<LevelPopup>(canvas, "LevelPopup", &level);
  QuestScreens::BindLevelPopup(*registry->levelPopup.Get(), level);
  SeasonalEventScreens::BuildPopups(canvas, registry);

  BuiltScreen promo;
  auto* ferngrove = MakePopup<SimpleCallbackPopupUI>(canvas, "FerngrovePopup", &promo);
  registry->ferngrovePopup = ferngrove;
  Ref<SimpleCallbackPopupUI> promoRef(ferngrove);
  qf::Button* store = promo.Get<qf::Button>("FerngroveButton");
  store->onClick.Add(store, [promoRef] {
    if (promoRef) promoRef->TriggerCallback();
  });

  registry->settingsPopup = BuildSettingsPopup(canvas);

  BuildFilePopup<ServicesAlert>(canvas, "ServicesAlert", {"ServicesAlertCloseButton"});
  BuiltScreen board;
  auto* leaderboard = BuildFilePopup<LeaderboardScreen>(canvas, "LeaderboardScreen",
                                                        {"LeaderboardScreenCloseButton"}, &board);
  leaderboard->boardText = board.Get<Text>("LeaderboardScreenBoardText");
  leaderboard->ownText = board.Get<Text>("LeaderboardScreenOwnText");
  leaderboard->emptyText = board.Get("LeaderboardScreenBody");
  for (size_t i = 0; i < LeaderboardScreen::RowCount; ++i)
    leaderboard->rows.push_back(board.Get<Text>("LeaderboardScreenRow" + std::to_string(i)));
  return wheel;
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

void BuildLoadingScreen(Scene& scene, Initializer* init, SpinWheel* wheel) {
  GameObject* canvas = UiBuilder::Canvas(scene, "LoadingCanvas", LoadingOrder);
  BuiltScreen loading = ScreenFiles::Build(canvas, "LoadingScreen");
  auto* group = loading.root->AddComponent<CanvasGroup>();
  init->initializationUI = group;
  init->loadingScreenImage = loading.Get<Image>("LoadingPicture");
  init->loadingText = loading.Get<Text>("LoadingText");
  init->loadingBarFill = loading.Get<Image>("LoadingBarFill");
  init->jumperLoadingScreen = Ui("environment_0");
  init->dropperLoadingScreen = Ui("environment_1");
  init->fortuneWheel = wheel;

  GameObject* faderCanvas = UiBuilder::Canvas(scene, "FaderCanvas", FaderOrder);
  init->fader = ScreenFiles::Build(faderCanvas, "Fader").Get<Image>("Fader");
}

void BuildBoot(Scene& scene) {
  ApplyTheme();
  // Localized images (the events' title artwork) name UI sprites of the art kit.
  LocalizationSettings::SetSpriteResolver([](const std::string& name) { return Ui(name); });
  ComfortSettings::ApplyTextScale();
  AdManager* ads = BuildBootManagers(scene, BootSceneOptions::Current());
  SpinWheel* wheel = BuildPopups(scene);
  (void)ads;
  BuildAdView(scene);
  BuildConsentForm(scene);
  GameObject* boot = scene.CreateGameObject("Initializer");
  auto* init = boot->AddComponent<Initializer>();
  BuildLoadingScreen(scene, init, wheel);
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
  TimeManager* time =
      options.timeSites
          ? scene.CreateGameObject("TimeManager")->AddComponent<TimeManager>(*options.timeSites)
          : scene.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
  scene.CreateGameObject("ServicesManager")->AddComponent<ServicesManager>();
  auto* ads = scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
  // The chance, the coin reward and the game's own units of the house network (the local
  // provider fills them at its fill rate; testMode's published test units always fill).
  ads->Configure(AdsAsset::Default());
  ads->testMode = false;
  scene.CreateGameObject("NotificationsManager")->AddComponent<NotificationsManager>();
  LoadCatalogue(*scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>());
  GameObject* audio = scene.CreateGameObject("AudioManager");
  auto* sound = audio->AddComponent<AudioManager>();
  sound->music = audio->AddComponent<AudioSource>(CachedClip("music"), 0.5f, true);
  for (const std::string& n : AudioManager::SoundNames())
    sound->sounds.push_back(Sound{n, CachedClip(n), 0.8f, nullptr});
  LoadCards(*scene.CreateGameObject("CardsManager")->AddComponent<CardsManager>());
  auto* events =
      scene.CreateGameObject("SeasonalEventsManager")->AddComponent<SeasonalEventsManager>();
  const SeasonalEventCatalogue& authored = SeasonalEventCatalogue::Default();
  events->skipTierPricePerMissingToken = authored.skipTierPricePerMissingToken;
  if (!options.withoutSeasonalEvents) events->seasonalEvents = authored.Build();
  if (const auto day = ParseCalendarDay(options.seasonalEventsDay)) {
    const DateTime fixed = *day;
    events->today = [fixed] { return fixed; };
    events->bootFinished = [] { return true; };
    // The whole run believes it is that day: the network clock answers it (at noon), so the
    // day-based rules of a run (a key once a day, the key chest's day) follow it too.
    time->loadedDateTime = time->currentDateTime = fixed + std::chrono::hours{12};
    time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
    time->initilized = true;
  }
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
