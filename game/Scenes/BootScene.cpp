/*
 * Builds the boot scene: the managers first, then the popups, effects, ad view, consent form,
 * loading screen and fader, each on a canvas with its own sorting order. BootManagers creates the
 * managers in the order of their dependencies, and a component of the scene keeps the resulting
 * set, which is passed to the screen builders. Screen tables tie element names in the screen files
 * to component fields and tap handlers; the same rows serve both the building and the list of
 * bound names from BootScreenFiles. LoadModeSceneAlone makes the managers without these screens
 * and loads a mode scene beside them.
 */
#include "Scenes/BootScene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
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
#include "Scenes/PopupBuilder.h"
#include "Scenes/QuestScreens.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/SeasonalEventScreens.h"
#include "Scenes/SettingsScreen.h"
#include "Scenes/WheelScreens.h"
#include "ScriptableObjects/AdsAsset.h"
#include "Services/AdManager.h"
#include "Services/AdOverlay.h"
#include "Services/ConsentFormUI.h"
#include "Services/LeaderboardScreen.h"
#include "Services/NotificationsManager.h"
#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"
#include "UI/FortuneWheel/SpinWheel.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Misc/RewardFlight.h"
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
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

namespace {

// Sorting orders of the boot scene's canvases; the mode scene's screens draw at 0.
constexpr int PopupsOrder = 100;
constexpr int EffectsOrder = 400;
constexpr int AdOrder = 500;
constexpr int LoadingOrder = 900;
constexpr int ConsentOrder = 950;
// Has to stay the highest value, so that a fade covers the other canvases, the consent form
// included.
constexpr int FaderOrder = 1000;

using K = ScreenElementKind;

void AlertRows(ScreenTable& t, SimplePopupUI* alert) {
  t.TapWith("AdErrorAlertOkButton", alert, [](SimplePopupUI& a) { a.Close(); });
}

void FerngroveRows(ScreenTable& t, SimpleCallbackPopupUI* promo) {
  t.Tap("FerngroveButton", promo, &SimpleCallbackPopupUI::TriggerCallback);
}

void ServicesAlertRows(ScreenTable& t, ServicesAlert* alert) {
  t.Tap("ServicesAlertManualSignInButton", alert, &ServicesAlert::ManualSignIn);
}

void LeaderboardRows(ScreenTable& t, LeaderboardScreen* board) {
  using L = LeaderboardScreen;
  t.Field("LeaderboardScreenOwnText", K::Text, board, &L::ownText);
  t.Field("LeaderboardScreenBody", K::Text, board, &L::emptyText);
  // The names from LeaderboardScreenRow0 up to RowCount - 1 are bound to the one field `rows` in
  // index order, and the highlights below follow the same numbering. A row added to the count
  // needs both elements in the screen file.
  for (size_t i = 0; i < LeaderboardScreen::RowCount; ++i)
    t.Field("LeaderboardScreenRow" + std::to_string(i), K::Text, board, &L::rows);
  for (size_t i = 0; i < LeaderboardScreen::RowCount; ++i)
    t.Field("LeaderboardScreenRowHighlights" + std::to_string(i), K::Image, board,
            &L::rowHighlights);
  t.Field("LeaderboardScreenJumperTab", K::Button, board, &L::jumperTab);
  t.Field("LeaderboardScreenDropperTab", K::Button, board, &L::dropperTab);
  // The two tab elements are bound a second time, now to the image fields, so the component can
  // reach both the button and the picture of a tab.
  t.Field("LeaderboardScreenJumperTab", K::Button, board, &L::jumperTabImage);
  t.Field("LeaderboardScreenDropperTab", K::Button, board, &L::dropperTabImage);
  // Tab 0 is the jumper board and tab 1 the dropper board. ChangeTab takes an argument, so a
  // lambda passes it.
  t.TapWith("LeaderboardScreenJumperTab", board, [](L& l) { l.ChangeTab(0); });
  t.TapWith("LeaderboardScreenDropperTab", board, [](L& l) { l.ChangeTab(1); });
}

void ConsentRows(ScreenTable& t, ConsentFormUI* form) {
  t.Tap("ConsentFormAcceptButton", form, &ConsentFormUI::Accept);
  t.Tap("ConsentFormDeclineButton", form, &ConsentFormUI::Decline);
}

// BootScreenFiles calls this with a null view just to learn the names. The rows may take the
// pointer and member addresses but must not read through the view while the table is being made;
// the same holds for the loading, fader and notice tables.
ScreenTable AdViewTable(AdOverlay* view) {
  ScreenTable t;
  // Lists an element that the screen has to contain though no field of the component refers to it.
  t.Need("AdOverlay", K::Element);
  t.Field("AdView", K::Image, view, &AdOverlay::adView);
  t.Field("AdCloseButton", K::Button, view, &AdOverlay::closeButton);
  t.Field("AdTitleText", K::Text, view, &AdOverlay::titleText);
  t.Field("AdBodyText", K::Text, view, &AdOverlay::bodyText);
  t.Field("AdCountdownText", K::Text, view, &AdOverlay::countdownText);
  t.Field("AdArt", K::Image, view, &AdOverlay::art);
  t.Tap("AdCloseButton", view, &AdOverlay::Close);
  return t;
}

ScreenTable LoadingTable(Initializer* init) {
  ScreenTable t;
  t.Need("LoadingScreen", K::Element);
  t.Field("LoadingPicture", K::Image, init, &Initializer::loadingScreenImage);
  t.Field("LoadingText", K::Text, init, &Initializer::loadingText);
  t.Field("LoadingBarFill", K::Image, init, &Initializer::loadingBarFill);
  return t;
}

// The fader fills a field of the same Initializer as the loading screen, but has its own table
// because it comes from its own file on a higher canvas.
ScreenTable FaderTable(Initializer* init) {
  ScreenTable t;
  t.Field("Fader", K::Image, init, &Initializer::fader);
  return t;
}

template <class T>
ScreenFiles::Screen PopupFile(const std::string& name, const PopupBuilder::Frame& frame,
                              void (*rows)(ScreenTable&, T*) = nullptr) {
  // Stays empty for a popup that has no rows besides those of its frame.
  std::function<void(ScreenTable&, T*)> content;
  if (rows) content = rows;
  // No popup is created: the table is made with a null component and asked for its names. Frame
  // and rows have to match those given to BuildPopup for the same name, or the list and the real
  // screen drift apart.
  return {name + ".json", PopupBuilder::Table<T>(name, nullptr, frame, content).Binds()};
}

// Builds popup `name`, its T constructed from `args` (the managers it works through).
template <class T, class... Args>
T* BuildPopup(GameObject* canvas, const std::string& name, const PopupBuilder::Frame& frame,
              void (*rows)(ScreenTable&, T*) = nullptr, Args&... args) {
  std::function<void(ScreenTable&, T*)> content;
  if (rows) content = rows;
  // The managers in `args` are passed on as references, so they have to exist before the popup and
  // outlive it.
  return PopupBuilder::Build<T>(canvas, name, frame, content, args...);
}

// Answers the fortune wheel, which the boot component holds.
SpinWheel* BuildPopups(Scene& scene, const BootManagers& managers) {
  // Popups share this canvas and later ones lie over earlier ones, so the order of the calls below
  // decides what covers what.
  GameObject* canvas = UiBuilder::Canvas(scene, "PopupsCanvas", PopupsOrder);
  auto* registry = canvas->AddComponent<PopupsCanvas>();
  // The currency shops are built before the wheel they open. They are given this shared slot while
  // it is still empty, and it is filled as soon as the wheel exists.
  auto wheelSlot = std::make_shared<Ref<SpinWheel>>();
  EconomyScreens::BuildPopups(canvas, registry, managers, wheelSlot);
  // Above the currency shops, which open it, and below the ad error alert, which a failed wheel
  // ad opens over it.
  SpinWheel* wheel = WheelScreens::Build(
      canvas, {managers.save, managers.vault, managers.time, managers.ads, managers.shop});
  *wheelSlot = wheel;
  CardScreens::BuildPopups(canvas, registry, managers);
  // Popups stored in the registry can be reached by other code through PopupsCanvas.
  registry->adErrorAlert = BuildPopup<SimplePopupUI>(
      canvas, "AdErrorAlert", PopupBuilder::Closable("AdErrorAlert"), AlertRows);
  registry->levelPopup = BuildPopup<LevelPopup>(
      canvas, "LevelPopup", PopupBuilder::Closable("LevelPopup"), QuestScreens::LevelPopupRows,
      managers.save, managers.vault, managers.ads);
  SeasonalEventScreens::BuildPopups(canvas, registry, SeasonalEventScreens::Managers::Of(managers));
  registry->ferngrovePopup = BuildPopup<SimpleCallbackPopupUI>(
      canvas, "FerngrovePopup", PopupBuilder::Closable("FerngrovePopup"), FerngroveRows);

  registry->settingsPopup = BuildSettingsPopup(canvas, managers.save, managers.audio);

  // The services manager was created before any popup and was given `links` then, so the alert is
  // handed to it by way of the links.
  managers.links->servicesAlert =
      BuildPopup<ServicesAlert>(canvas, "ServicesAlert", PopupBuilder::Closable("ServicesAlert"),
                                ServicesAlertRows, managers.services);
  BuildPopup<LeaderboardScreen>(canvas, "LeaderboardScreen",
                                PopupBuilder::Closable("LeaderboardScreen"), LeaderboardRows,
                                managers.services);
  // Passed on to BuildLoadingScreen, which stores it in the Initializer.
  return wheel;
}

ScreenTable NoticeTable(NotEnoughNotice* notice) {
  ScreenTable t;
  t.Need("NotEnoughNotice", K::Element);
  t.Field("NotEnoughNoticePanel", K::Panel, notice, &NotEnoughNotice::panel);
  t.Field("NotEnoughNoticeText", K::Text, notice, &NotEnoughNotice::text);
  return t;
}

// Over every popup, under the ads: a reward's flight and a refused price's word.
void BuildEffects(Scene& scene, const BootManagers& managers) {
  GameObject* canvas = UiBuilder::Canvas(scene, "EffectsCanvas", EffectsOrder);
  BuiltScreen flight = ScreenFiles::Build(canvas, "RewardFlight");
  // This screen has no table to bind; the component on its root works with the vault and the links
  // it is given here.
  flight.root->AddComponent<RewardFlight>(managers.vault, managers.links);
  BuiltScreen screen = ScreenFiles::Build(canvas, "NotEnoughNotice");
  // The component is added before the table is made, because the rows point at fields inside it.
  NoticeTable(screen.root->AddComponent<NotEnoughNotice>()).Bind(screen);
}

void BuildAdView(Scene& scene, const BootManagers& managers) {
  GameObject* canvas = UiBuilder::Canvas(scene, "AdCanvas", AdOrder);
  BuiltScreen screen = ScreenFiles::Build(canvas, "AdView");
  auto* view = screen.root->AddComponent<AdOverlay>(managers.save);
  AdViewTable(view).Bind(screen);
}

// Our own consent form: over the loading screen, which it must not wait behind.
void BuildConsentForm(Scene& scene) {
  GameObject* canvas = UiBuilder::Canvas(scene, "ConsentCanvas", ConsentOrder);
  // The empty frame, where other popups here get a Closable one, leaves Accept and Decline as the
  // taps that ConsentRows adds.
  BuildPopup<ConsentFormUI>(canvas, "ConsentForm", {}, ConsentRows);
}

void BuildLoadingScreen(Scene& scene, Initializer* init, SpinWheel* wheel) {
  GameObject* canvas = UiBuilder::Canvas(scene, "LoadingCanvas", LoadingOrder);
  BuiltScreen loading = ScreenFiles::Build(canvas, "LoadingScreen");
  auto* group = loading.root->AddComponent<CanvasGroup>();
  init->initializationUI = group;
  LoadingTable(init).Bind(loading);
  // Both pictures are set now, one for each mode, so that the Initializer can show the one for the
  // mode it loads.
  init->jumperLoadingScreen = Ui("environment_0");
  init->dropperLoadingScreen = Ui("environment_1");
  init->fortuneWheel = wheel;

  // The fader needs a canvas of its own, since the consent form's order lies between the loading
  // screen and the fader.
  GameObject* faderCanvas = UiBuilder::Canvas(scene, "FaderCanvas", FaderOrder);
  FaderTable(init).Bind(ScreenFiles::Build(faderCanvas, "Fader"));
}

void BuildBoot(Scene& scene) {
  // The theme, the sprite lookup and the text scale are in place before the first screen is built,
  // so that none is made with the earlier settings.
  ApplyTheme();
  // Localized images (the events' title artwork) name UI sprites of the art kit.
  LocalizationSettings::SetSpriteResolver([](const std::string& name) { return Ui(name); });
  ComfortSettings::ApplyTextScale();
  // The managers have to come before the screens, whose components take them in their
  // constructors.
  const BootManagers& managers = BuildBootManagers(scene, BootSceneOptions::Current());
  SpinWheel* wheel = BuildPopups(scene, managers);
  BuildEffects(scene, managers);
  BuildAdView(scene, managers);
  BuildConsentForm(scene);
  GameObject* boot = scene.CreateGameObject("Initializer");
  // The Initializer is added after the popups and receives its screen fields and the wheel from
  // BuildLoadingScreen, which therefore has to run in the same build.
  auto* init = boot->AddComponent<Initializer>(Initializer::Managers::Of(managers));
  BuildLoadingScreen(scene, init, wheel);
}

// Sounds are made once per process: tools open many engines one after another.
const AudioClipPtr& CachedClip(const std::string& name) {
  static std::map<std::string, AudioClipPtr> clips;
  // A new name gets an empty entry, which the next line fills. Adding entries to a std::map does
  // not move the others, so references returned earlier stay valid.
  AudioClipPtr& c = clips[name];
  // The name "music" is a special case with its own maker; other names go to GameSounds::Clip.
  if (!c) c = name == "music" ? GameSounds::Music() : GameSounds::Clip(name);
  return c;
}

}  // namespace

// Lists the screen files that this code builds itself, each with the names it binds. The popups of
// EconomyScreens, CardScreens, WheelScreens, SeasonalEventScreens and the settings popup are built
// elsewhere and are not in it. A popup added to BuildPopups by way of BuildPopup needs an entry
// here with the same name, frame and rows.
std::vector<ScreenFiles::Screen> BootScreenFiles() {
  return {
      PopupFile<SimplePopupUI>("AdErrorAlert", PopupBuilder::Closable("AdErrorAlert"), AlertRows),
      PopupFile<LevelPopup>("LevelPopup", PopupBuilder::Closable("LevelPopup"),
                            QuestScreens::LevelPopupRows),
      PopupFile<SimpleCallbackPopupUI>("FerngrovePopup", PopupBuilder::Closable("FerngrovePopup"),
                                       FerngroveRows),
      PopupFile<ServicesAlert>("ServicesAlert", PopupBuilder::Closable("ServicesAlert"),
                               ServicesAlertRows),
      PopupFile<LeaderboardScreen>("LeaderboardScreen", PopupBuilder::Closable("LeaderboardScreen"),
                                   LeaderboardRows),
      PopupFile<ConsentFormUI>("ConsentForm", {}, ConsentRows),
      {"RewardFlight.json", ScreenTable().Need("RewardFlight", K::Element).Binds()},
      {"NotEnoughNotice.json", NoticeTable(nullptr).Binds()},
      {"AdView.json", AdViewTable(nullptr).Binds()},
      {"LoadingScreen.json", LoadingTable(nullptr).Binds()},
      {"Fader.json", FaderTable(nullptr).Binds()},
  };
}

// One set of options for the whole process, made on first use and open to change through the
// reference. BuildBoot reads it when the scene is built, so changes have to be made before that;
// ReloadAssets reads it again later.
BootSceneOptions& BootSceneOptions::Current() {
  static BootSceneOptions options;
  return options;
}

// Stores the builder under the scene's name; nothing is built until a scene of that name is
// loaded.
void RegisterBootScene() { SceneManager::RegisterScene("BootScene", BuildBoot); }

namespace {

template <class T, class... Deps>
T& Make(Scene& scene, const char* name, Deps&... deps) {
  // The dependencies are taken as non-const references, so a manager is given ones that already
  // exist, not temporaries. The new object belongs to the scene.
  return *scene.CreateGameObject(name)->AddComponent<T>(deps...);
}

TimeManager& MakeTime(Scene& scene, const BootSceneOptions& options) {
  GameObject* object = scene.CreateGameObject("TimeManager");
  // With its own time sites in the options, a run asks those; otherwise the manager's default
  // constructor decides.
  return options.timeSites ? *object->AddComponent<TimeManager>(*options.timeSites)
                           : *object->AddComponent<TimeManager>();
}

SaveManager& MakeSave(Scene& scene) {
  SaveManager& save = Make<SaveManager>(scene, "SaveManager");
  // A deleted record is started over by a reload of the whole app.
  save.OnRecordReplaced.Add(&save, [] { Initializer::ReloadApp(); });
  return save;
}

AdManager& MakeAds(Scene& scene, SaveManager& save, VaultManager& vault) {
  AdManager& ads = Make<AdManager>(scene, "AdManager", save, vault);
  // The chance, the coin reward and the game's own units of the house network (the local
  // provider fills them at its fill rate; testMode's published test units always fill).
  ads.Configure(AdsAsset::Default());
  ads.testMode = false;
  return ads;
}

ShopManager& MakeShop(Scene& scene, SaveManager& save, VaultManager& vault, TimeManager& time,
                      AdManager& ads) {
  ShopManager& shop = Make<ShopManager>(scene, "ShopManager", save, vault, time, ads);
  // Filled at once, so that the popups built afterwards find the catalogue in the shop.
  LoadCatalogue(shop);
  return shop;
}

AudioManager& MakeAudio(Scene& scene, SaveManager& save) {
  GameObject* audio = scene.CreateGameObject("AudioManager");
  auto* sound = audio->AddComponent<AudioManager>(save);
  sound->music = audio->AddComponent<AudioSource>(CachedClip("music"), 0.5f, true);
  // Adds one entry for each name the audio manager lists, so a new sound needs its name there and
  // a clip under the same name.
  for (const std::string& n : AudioManager::SoundNames())
    sound->sounds.push_back(Sound{n, CachedClip(n), 0.8f, nullptr});
  return *sound;
}

CardsManager& MakeCards(Scene& scene) {
  CardsManager& cards = Make<CardsManager>(scene, "CardsManager");
  LoadCards(cards);
  return cards;
}

SeasonalEventsManager& MakeSeasonalEvents(Scene& scene, const BootSceneOptions& options,
                                          SaveManager& save, VaultManager& vault,
                                          TimeManager& time) {
  auto& events = Make<SeasonalEventsManager>(scene, "SeasonalEventsManager", save, vault, time);
  const SeasonalEventCatalogue& authored = SeasonalEventCatalogue::Default();
  // The price is set even when the events are left out below.
  events.skipTierPricePerMissingToken = authored.skipTierPricePerMissingToken;
  if (!options.withoutSeasonalEvents) events.seasonalEvents = authored.Build();
  // Only a day that can be parsed fixes the clock; otherwise the manager keeps its own sense of
  // today.
  if (const auto day = ParseCalendarDay(options.seasonalEventsDay)) {
    const DateTime fixed = *day;
    // Captures a copy, because `day` is gone once this block ends while the function is called
    // later.
    events.today = [fixed] { return fixed; };
    events.bootFinished = [] { return true; };
    // The whole run believes it is that day: the network clock answers it (at noon), so the
    // day-based rules of a run (a key once a day, the key chest's day) follow it too.
    time.loadedDateTime = time.currentDateTime = fixed + std::chrono::hours{12};
    // Together with the flag below, this presents the fixed day as a clock already loaded at the
    // present moment of the run.
    time.realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
    time.initilized = true;
  }
  return events;
}

// Keeps the boot scene's context for as long as the scene, which owns the managers it names;
// published from creation (the mode scene may be built in the same flush, before anything
// wakes) until its destruction step.
class BootContext : public Component {
 public:
  explicit BootContext(const BootManagers& managers) : managers(managers) {
    // The first context wins: one created while another is live does not take its place.
    if (!live) live = this;
  }
  // Clears the pointer even if the scene's destruction step did not reach this component. Running
  // OnDestroy twice does no harm, since the second call finds that `live` no longer points here.
  ~BootContext() override { OnDestroy(); }
  void OnDestroy() override {
    // A context that is not the live one must not clear the pointer of the one that is.
    if (live == this) live = nullptr;
  }
  BootManagers managers;
  static inline BootContext* live = nullptr;
};

}  // namespace

// C++ initialises members in the order of their declaration in the class, whatever the order of
// this list. The declarations must therefore keep save before vault, links before services, save
// and vault before ads, and time and ads before shop. The seasonal events need save, vault and
// time, and may set the clock of the time manager.
BootManagers::BootManagers(Scene& scene, const BootSceneOptions& options)
    : save(MakeSave(scene)),
      vault(Make<VaultManager>(scene, "VaultManager", save)),
      time(MakeTime(scene, options)),
      services(Make<ServicesManager>(scene, "ServicesManager", save, links)),
      ads(MakeAds(scene, save, vault)),
      notifications(Make<NotificationsManager>(scene, "NotificationsManager")),
      shop(MakeShop(scene, save, vault, time, ads)),
      audio(MakeAudio(scene, save)),
      cards(MakeCards(scene)),
      seasonalEvents(MakeSeasonalEvents(scene, options, save, vault, time)) {}

BootManagers& BuildBootManagers(Scene& scene, const BootSceneOptions& options) {
  // This local set is copied into the component, and the reference returned is to that copy, so it
  // is valid for as long as the component lives.
  const BootManagers managers(scene, options);
  return scene.CreateGameObject("BootManagers")->AddComponent<BootContext>(managers)->managers;
}

// Answers null before the managers are built and again after their context is destroyed, so
// callers have to test the result.
BootManagers* LiveBootManagers() {
  return BootContext::live ? &BootContext::live->managers : nullptr;
}

// Looks at the managers' own `instance` pointers, not at the live context, and collects the names
// of those that are null.
bool BootManagersExist(std::string* missing) {
  std::string absent;
  auto need = [&absent](bool present, const char* name) {
    if (present) return;
    // Puts the comma before each further name, so two absent managers read "SaveManager,
    // ShopManager".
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
  // Written on success as well, when it becomes an empty string.
  if (missing) *missing = absent;
  return absent.empty();
}

void LoadModeSceneAlone(const std::string& modeScene, const BootSceneOptions& options) {
  // The managers' scene is active, as the boot scene is in the app. Both scenes are built in the
  // same flush, the managers first. A reload of the active scene (ReloadApp) builds the managers
  // again and asks for the mode scene beside them.
  auto reloaded = std::make_shared<bool>(false);
  // The builder outlives this call and may run again, so it holds copies of the options and the
  // name. The flag is shared so that it keeps its value from one build to the next.
  SceneManager::RegisterScene(BootManagersSceneName, [options, modeScene, reloaded](Scene& scene) {
    BuildBootManagers(scene, options);
    // Skipped on the first build, for which the mode scene is requested below. On later builds the
    // single load has removed that scene, so it is requested here.
    if (*reloaded) SceneManager::LoadSceneAsync(modeScene, LoadSceneMode::Additive);
    *reloaded = true;
  });
  // The single load has to come first: it replaces the scenes that are open, and the additive one
  // then joins it. The other way round, the mode scene would be replaced.
  SceneManager::LoadSceneAsync(BootManagersSceneName, LoadSceneMode::Single);
  SceneManager::LoadSceneAsync(modeScene, LoadSceneMode::Additive);
}
