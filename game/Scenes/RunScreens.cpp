/*
 * Builds a mode scene's interface on one canvas. A screen usually has a pair of functions: one
 * lists its rows in a table, the other builds the screen file, adds the component to its root and
 * binds the table, which fills fields, attaches taps and hands the screen to the run manager.
 * RunScreenFiles makes the same tables from null pointers just to read their names, so a table
 * function must not follow its pointers outside the functions that run on binding. Taps that call
 * the run manager hold a Ref and test it when tapped. The order of building is the order of
 * drawing.
 */
#include "Scenes/RunScreens.h"

#include <memory>

#include "Managers/GameManagers/GameManager.h"
#include "Player/PlayerController.h"
#include "Scenes/CardScreens.h"
#include "Scenes/DailyScreens.h"
#include "Scenes/EconomyScreens.h"
#include "Scenes/QuestScreens.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/SeasonalEventScreens.h"
#include "Services/LeaderboardsButton.h"
#include "Services/ServicesAlert.h"
#include "UI/Game/ChangeGameButton.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/KeyElement.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
#include "UI/Misc/CurrencyCounter.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalNewLevelShower.h"
#include "UI/SeasonalEvents/SeasonalTokensSessionUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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

using K = ScreenElementKind;

// The switch offers the other mode; the current mode's button stays hidden.
void ModeSwitchRows(ScreenTable& t, GameManager* gm, const BootManagers* managers) {
  // A slot shared by the rows below. The root's row fills it and the button rows read it, all
  // after this function has returned, so the root's row must stay first.
  auto change = std::make_shared<ChangeGameButton*>(nullptr);
  t.With("MenuUI", K::Element, [change, managers](GameObject* root) {
    *change = root->AddComponent<ChangeGameButton>(managers->save);
  });
  t.With("ChangeToJumperGameModeButton", K::Button, [change](GameObject* g) {
    // The slot is read on binding, once the component exists. The click keeps a Ref instead of the
    // bare pointer and does nothing when that answers null.
    Ref<ChangeGameButton> changeRef(*change);
    auto* toJumper = g->GetComponent<qf::Button>();
    toJumper->onClick.Add(toJumper, [changeRef] {
      if (ChangeGameButton* c = changeRef.Get()) c->ChangeToJumperGameMode();
    });
  });
  t.With("ChangeToDropperGameModeButton", K::Button, [change](GameObject* g) {
    Ref<ChangeGameButton> changeRef(*change);
    auto* toDropper = g->GetComponent<qf::Button>();
    toDropper->onClick.Add(toDropper, [changeRef] {
      if (ChangeGameButton* c = changeRef.Get()) c->ChangeToDropperGameMode();
    });
  });
  // Sets the state both ways, so it does not matter how the file leaves the buttons. In jumper
  // mode this one gets false and the dropper button below gets true.
  t.With("ChangeToJumperGameModeButton", K::Button,
         [gm](GameObject* g) { g->SetActive(gm->_CurrentGameMode() != GameMode::jumper); });
  t.With("ChangeToDropperGameModeButton", K::Button,
         [gm](GameObject* g) { g->SetActive(gm->_CurrentGameMode() != GameMode::dropper); });
}

// Rows may name an element more than once, and they take effect in the order added. The other
// screen groups add their rows to this same table, so the elements they name belong to the menu's
// file too.
ScreenTable MenuTable(MenuUI* menu, GameManager* gm, GameObject* canvas,
                      const BootManagers* managers) {
  // Made from a null pointer as well, when the table is built only for its names; the taps that
  // use it test it first.
  Ref<GameManager> gmRef(gm);
  ScreenTable t;
  t.Need("MenuUI", K::Element);
  t.Field("CoinsText", K::Text, menu, &MenuUI::coinsText);
  t.Field("GemsText", K::Text, menu, &MenuUI::gemsText);
  // A second row for the same text: the one above stores it in the menu, this one marks it as a
  // counter of coins.
  t.With("CoinsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::coins); });
  t.With("GemsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::gems); });
  t.Field("MenuHighscoreText", K::Text, menu, &MenuUI::menuHighscore);
  t.Field("MenuWornSkin", K::Image, menu, &MenuUI::wornSkin);
  // A tap after the run has started is ignored, so a quick double tap cannot start it twice.
  t.Tap("PlayButton", [gmRef] {
    if (GameManager* g = gmRef.Get(); g && !g->Started()) g->StartGame();
  });
  t.Tap("OnboardingCloseButton", menu, &MenuUI::HideOnboarding);
  // The popup is looked up at each tap and not captured, because it belongs to the popups canvas
  // and not to this menu. Without one the tap does nothing.
  t.Tap("SettingsButton", [] {
    if (Settings* s = PopupsCanvas::SettingsPopup()) s->Show();
  });
  t.With("SettingsButton", K::Button, [](GameObject* g) { g->SetActive(true); });
  t.Field("MenuPanel", K::Element, menu, &MenuUI::menuUI);
  t.Field("OnboardingPanel", K::Element, menu, &MenuUI::onboardingUI);
  EconomyScreens::MenuRows(t);
  CardScreens::MenuRows(t);
  DailyScreens::MenuRows(t, managers);
  // These arguments are worked out while the table is being made, not on binding, so the null
  // cases of the name check have to be handled right here.
  QuestScreens::MenuRows(t, canvas, managers ? &managers->save : nullptr,
                         gm ? gm->questManager : nullptr);
  SeasonalEventScreens::MenuRows(t, managers);
  // Both pointers are captured and followed only on binding, when they are real.
  t.With("MenuUI", K::Element, [gm, menu](GameObject*) { gm->menuUI = menu; });
  ModeSwitchRows(t, gm, managers);
  // The component is made with the services manager, its tap and visibility come from its own
  // rows, and the last function passes on the alert.
  t.HostMade<LeaderboardsButton>(
      "LeaderboardsButton", K::Button,
      [managers](GameObject* g) { return g->AddComponent<LeaderboardsButton>(managers->services); },
      [](ScreenTable& r, LeaderboardsButton* boards) {
        r.Tap("LeaderboardsButton", boards, &LeaderboardsButton::OpenLeaderboards);
        r.With("LeaderboardsButton", K::Button, [](GameObject* g) { g->SetActive(true); });
      },
      [managers](LeaderboardsButton& boards) {
        boards.servicesAlert = managers->links->servicesAlert;  // the boot scene's, if any
      });
  return t;
}

// The component is added first because the table's rows need its address. The table itself is
// temporary: it is bound at once, and what the buttons keep lives in their captures.
void BuildMenu(GameObject* canvas, GameManager* gm, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "MenuUI");
  MenuTable(screen.root->AddComponent<MenuUI>(managers, *gm), gm, canvas, &managers).Bind(screen);
}

// Besides the session's own fields this makes the key and token displays. Those two components sit
// on the canvas, while the labels and icons they drive are elements of this screen.
ScreenTable HudTable(SessionUI* session, GameManager* gm, GameObject* canvas,
                     SeasonalEventsManager* events, SaveManager* save) {
  Ref<GameManager> gmRef(gm);
  ScreenTable t;
  t.Need("SessionUI", K::Element);
  t.Field("ScoreText", K::Text, session, &SessionUI::sessionScore);
  t.Field("SessionCoinsText", K::Text, session, &SessionUI::sessionCoins);
  // Pausing needs a started run, a living player and running time. A time scale of 0 means the
  // game is already frozen, so a second tap does not pause it again.
  t.Tap("PauseButton", [gmRef] {
    GameManager* g = gmRef.Get();
    if (g && g->Started() && !g->dead && Time::TimeScale() > 0.f) g->PauseGame();
  });
  t.Field("SessionPanel", K::Element, session, &SessionUI::sessionUI);
  auto keys = std::make_shared<KeyElement*>(nullptr);
  // Creates the KeyElement that the text and icon rows below write into, so it has to come before
  // them. It also gives the run manager its session screen.
  t.With("KeysCounter", K::Panel, [gm, session, canvas, keys, save](GameObject* g) {
    gm->sessionUI = session;
    *keys = canvas->AddComponent<KeyElement>(*save, *gm);
    // The run manager must already have its player controller when the HUD is bound, so the
    // character is built before the run screens.
    gm->playerController->keyElement = *keys;
    (*keys)->keysLabel = g->AddComponent<CanvasGroup>();
  });
  t.With("KeysCounterText", K::Text,
         [keys](GameObject* g) { (*keys)->keysText = g->GetComponent<Text>(); });
  // Keeps the icon's rectangle, and sets the sprite of the flying key separately instead of taking
  // it from the icon.
  t.With("KeysCounterIcon", K::Image, [keys](GameObject* g) {
    (*keys)->keysIcon = g->GetComponent<RectTransform>();
    (*keys)->flyingKeySprite = Ui("icon_key");
  });
  // The same pattern as the keys: the TokenCounter row makes the component, and the three rows
  // after it fill it through the slot.
  auto tokens = std::make_shared<SeasonalTokensSessionUI*>(nullptr);
  t.With("TokenCounter", K::Panel, [canvas, tokens, events](GameObject* g) {
    *tokens = canvas->AddComponent<SeasonalTokensSessionUI>(*events);
    (*tokens)->labelCG = g->AddComponent<CanvasGroup>();
  });
  t.With("TokenCounterText", K::Text,
         [tokens](GameObject* g) { (*tokens)->ammountText = g->GetComponent<Text>(); });
  t.With("TokenCounterIcon", K::Image,
         [tokens](GameObject* g) { (*tokens)->icon = g->GetComponent<Image>(); });
  t.With("TokenCounterFlyingToken", K::Image,
         [tokens](GameObject* g) { (*tokens)->animationToken = g->GetComponent<Image>(); });
  return t;
}

// The managers go in as addresses, so that the name check can pass null for them.
void BuildHud(GameObject* canvas, GameManager* gm, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "SessionUI");
  HudTable(screen.root->AddComponent<SessionUI>(managers.vault, *gm), gm, canvas,
           &managers.seasonalEvents, &managers.save)
      .Bind(screen);
}

// The banner of a tier reached, over the run screens.
ScreenTable TierBannerTable(SeasonalNewLevelShower* banner) {
  using B = SeasonalNewLevelShower;
  ScreenTable t;
  t.Need("SeasonalNewLevelShower", K::Element);
  t.Field("SeasonalNewLevelShowerElement", K::Panel, banner, &B::element);
  t.Field("SeasonalNewLevelShowerElementIcon", K::Image, banner, &B::elementIcon);
  t.Field("SeasonalNewLevelShowerLevelText", K::Text, banner, &B::levelText);
  return t;
}

// The banner is not handed to the run manager; the seasonal events manager is all it is made with.
void BuildTierBanner(GameObject* canvas, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "SeasonalNewLevelShower");
  TierBannerTable(screen.root->AddComponent<SeasonalNewLevelShower>(managers.seasonalEvents))
      .Bind(screen);
}

ScreenTable PauseTable(PauseUI* pause, GameManager* gm) {
  Ref<GameManager> gmRef(gm);
  ScreenTable t;
  t.Need("PauseUI", K::Element);
  t.Field("PauseScoreText", K::Text, pause, &PauseUI::pauseScore);
  t.Field("PauseHighscoreText", K::Text, pause, &PauseUI::pauseHighscore);
  t.Field("PauseCoinsText", K::Text, pause, &PauseUI::pauseCoins);
  // Goes to the run manager and not to the pause screen, so resuming is decided in one place.
  t.Tap("ResumeButton", [gmRef] {
    if (GameManager* g = gmRef.Get()) g->UnpauseGame();
  });
  t.Field("CountdownText", K::Text, pause, &PauseUI::countText);
  t.Field("PausePanel", K::Element, pause, &PauseUI::pauseUI);
  t.Field("CountdownPanel", K::Element, pause, &PauseUI::countUI);
  // The last row, so the run manager receives the screen once the fields above are filled. The
  // respawn and death tables end the same way.
  t.With("PauseUI", K::Element, [gm, pause](GameObject*) { gm->pauseUI = pause; });
  return t;
}

void BuildPause(GameObject* canvas, GameManager* gm, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "PauseUI");
  PauseTable(screen.root->AddComponent<PauseUI>(managers.save, managers.vault, *gm), gm)
      .Bind(screen);
}

// Both buttons call the respawn screen itself, so this table needs no Ref to the run manager; gm
// is used just to register the screen.
ScreenTable RespawnTable(RespawnUI* respawn, GameManager* gm) {
  ScreenTable t;
  t.Need("RespawnUI", K::Element);
  t.Field("RespawnScoreText", K::Text, respawn, &RespawnUI::scoreText);
  t.Field("RespawnCoinsText", K::Text, respawn, &RespawnUI::coinsText);
  // Drains as the offer runs out.
  t.Field("RespawnTimer", K::Image, respawn, &RespawnUI::timerImage);
  t.Field("RespawnUIAdClosedNote", K::Text, respawn, &RespawnUI::adClosedNote);
  t.Tap("RespawnButton", respawn, &RespawnUI::Respawn);
  t.Tap("DeclineButton", respawn, &RespawnUI::Decline);
  t.Field("RespawnPanel", K::Element, respawn, &RespawnUI::respawnUI);
  t.With("RespawnUI", K::Element, [gm, respawn](GameObject*) { gm->respawnUI = respawn; });
  return t;
}

// This screen is made with the ads manager and without the run manager, unlike the pause and death
// screens.
void BuildRespawn(GameObject* canvas, GameManager* gm, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "RespawnUI");
  RespawnTable(screen.root->AddComponent<RespawnUI>(managers.vault, managers.ads), gm).Bind(screen);
}

ScreenTable DeathTable(DeathUI* death, GameManager* gm) {
  Ref<GameManager> gmRef(gm);
  ScreenTable t;
  t.Need("DeathUI", K::Element);
  t.Field("DeathScoreText", K::Text, death, &DeathUI::scoreText);
  t.Field("DeathCoinsText", K::Text, death, &DeathUI::coinsText);
  t.Field("DeathUINewBest", K::Panel, death, &DeathUI::newBest);
  t.Field("DeathUINewBestText", K::Text, death, &DeathUI::newBestText);
  // Leaving the death screen restarts through the run manager, if the Ref still answers one.
  t.Tap("ContinueButton", [gmRef] {
    if (GameManager* g = gmRef.Get()) g->Restart();
  });
  t.Field("DeathPanel", K::Element, death, &DeathUI::deathUI);
  t.With("DeathUI", K::Element, [gm, death](GameObject*) { gm->deathUI = death; });
  return t;
}

void BuildDeath(GameObject* canvas, GameManager* gm, const BootManagers& managers) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "DeathUI");
  DeathTable(screen.root->AddComponent<DeathUI>(managers.vault, *gm), gm).Bind(screen);
}

}  // namespace

// Calls Binds() and never Bind(), so none of the rows' functions run. A table function that
// followed its pointer while adding rows would fail here, even if it worked in a real scene.
std::vector<ScreenFiles::Screen> RunScreenFiles() {
  return {{"MenuUI.json", MenuTable(nullptr, nullptr, nullptr, nullptr).Binds()},
          {"SessionUI.json", HudTable(nullptr, nullptr, nullptr, nullptr, nullptr).Binds()},
          {"SeasonalNewLevelShower.json", TierBannerTable(nullptr).Binds()},
          {"PauseUI.json", PauseTable(nullptr, nullptr).Binds()},
          {"RespawnUI.json", RespawnTable(nullptr, nullptr).Binds()},
          {"DeathUI.json", DeathTable(nullptr, nullptr).Binds()}};
}

// The run manager must come with its quest manager and player controller set, because the menu,
// the HUD and the quest strip use them while being built.
void BuildRunScreens(Scene& scene, GameManager* gm, const BootManagers& managers) {
  ApplyTheme();
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
  // Set before the first screen is built, so code that runs during the building can already reach
  // the canvas through the run manager.
  gm->canvas = canvas;
  BuildMenu(canvas, gm, managers);
  BuildHud(canvas, gm, managers);
  // The run's markers (quest strip, tier banner) lie below the pause and end-of-run screens,
  // which dim or cover the run: later children draw on top.
  QuestScreens::BuildQuestsShower(canvas, *gm, *gm->questManager, managers.save);
  BuildTierBanner(canvas, managers);
  // From here on the order decides which full screen covers which: respawn draws over pause, and
  // death over both.
  BuildPause(canvas, gm, managers);
  BuildRespawn(canvas, gm, managers);
  BuildDeath(canvas, gm, managers);
}
