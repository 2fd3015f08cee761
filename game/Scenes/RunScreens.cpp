#include "Scenes/RunScreens.h"

#include "Managers/Game Managers/GameManager.h"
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
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Seasonal Events/SeasonalNewLevelShower.h"
#include "UI/Seasonal Events/SeasonalTokensSessionUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

namespace {

// The switch offers the other mode; the current mode's button stays hidden.
void BindModeSwitch(const BuiltScreen& screen, GameMode current) {
  auto* change = screen.root->AddComponent<ChangeGameButton>();
  Ref<ChangeGameButton> changeRef(change);
  qf::Button* toJumper = screen.Get<qf::Button>("ChangeToJumperGameModeButton");
  qf::Button* toDropper = screen.Get<qf::Button>("ChangeToDropperGameModeButton");
  toJumper->onClick.Add(toJumper, [changeRef] {
    if (ChangeGameButton* c = changeRef.Get()) c->ChangeToJumperGameMode();
  });
  toDropper->onClick.Add(toDropper, [changeRef] {
    if (ChangeGameButton* c = changeRef.Get()) c->ChangeToDropperGameMode();
  });
  toJumper->gameObject()->SetActive(current != GameMode::jumper);
  toDropper->gameObject()->SetActive(current != GameMode::dropper);
}

void BuildMenu(GameObject* canvas, GameManager* gm) {
  Ref<GameManager> gmRef(gm);
  BuiltScreen screen = ScreenFiles::Build(canvas, "MenuUI");
  auto* menu = screen.root->AddComponent<MenuUI>();
  menu->coinsText = screen.Get<Text>("CoinsText");
  menu->gemsText = screen.Get<Text>("GemsText");
  menu->menuHighscore = screen.Get<Text>("MenuHighscoreText");
  qf::Button* play = screen.Get<qf::Button>("PlayButton");
  play->onClick.Add(play, [gmRef] {
    if (GameManager* g = gmRef.Get(); g && !g->Started()) g->StartGame();
  });
  Ref<MenuUI> menuRef(menu);
  qf::Button* gotIt = screen.Get<qf::Button>("OnboardingCloseButton");
  gotIt->onClick.Add(gotIt, [menuRef] {
    if (MenuUI* m = menuRef.Get()) m->HideOnboarding();
  });
  qf::Button* settings = screen.Get<qf::Button>("SettingsButton");
  settings->onClick.Add(settings, [] {
    if (Settings* s = PopupsCanvas::SettingsPopup()) s->Show();
  });
  settings->gameObject()->SetActive(true);
  menu->menuUI = screen.Get("MenuPanel");
  menu->onboardingUI = screen.Get("OnboardingPanel");
  EconomyScreens::BindMenuButtons(screen);
  CardScreens::BindMenuButton(screen);
  DailyScreens::BindMenuRow(screen);
  QuestScreens::BuildQuestLog(canvas, screen);
  SeasonalEventScreens::BindMenuButton(screen);
  gm->menuUI = menu;
  BindModeSwitch(screen, gm->_CurrentGameMode());

  GameObject* boards = screen.Get("LeaderboardsButton");
  auto* leaderboards = boards->AddComponent<LeaderboardsButton>();
  leaderboards->servicesAlert = ServicesAlert::instance;  // the boot scene's, when it has one
  Ref<LeaderboardsButton> boardsRef(leaderboards);
  qf::Button* boardsButton = screen.Get<qf::Button>("LeaderboardsButton");
  boardsButton->onClick.Add(boardsButton, [boardsRef] {
    if (LeaderboardsButton* b = boardsRef.Get()) b->OpenLeaderboards();
  });
  boards->SetActive(true);
}

void BuildHud(GameObject* canvas, GameManager* gm) {
  Ref<GameManager> gmRef(gm);
  BuiltScreen screen = ScreenFiles::Build(canvas, "SessionUI");
  auto* session = screen.root->AddComponent<SessionUI>();
  session->sessionScore = screen.Get<Text>("ScoreText");
  session->sessionCoins = screen.Get<Text>("SessionCoinsText");
  qf::Button* pause = screen.Get<qf::Button>("PauseButton");
  pause->onClick.Add(pause, [gmRef] {
    GameManager* g = gmRef.Get();
    if (g && g->Started() && !g->dead && Time::TimeScale() > 0.f) g->PauseGame();
  });
  session->sessionUI = screen.Get("SessionPanel");
  gm->sessionUI = session;
  auto* keys = canvas->AddComponent<KeyElement>();
  keys->keysLabel = screen.Get("KeysCounter")->AddComponent<CanvasGroup>();
  keys->keysText = screen.Get<Text>("KeysCounterText");
  keys->keysIcon = screen.Get<RectTransform>("KeysCounterIcon");
  keys->flyingKeySprite = Ui("icon_key");
  auto* tokens = canvas->AddComponent<SeasonalTokensSessionUI>();
  tokens->labelCG = screen.Get("TokenCounter")->AddComponent<CanvasGroup>();
  tokens->ammountText = screen.Get<Text>("TokenCounterText");
  tokens->icon = screen.Get<Image>("TokenCounterIcon");
  tokens->animationToken = screen.Get<Image>("TokenCounterFlyingToken");
}

// The banner of a tier reached, over the run screens.
void BuildTierBanner(GameObject* canvas) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "SeasonalNewLevelShower");
  auto* banner = screen.root->AddComponent<SeasonalNewLevelShower>();
  banner->element = screen.Get("SeasonalNewLevelShowerElement");
  banner->elementIcon = screen.Get<Image>("SeasonalNewLevelShowerElementIcon");
  banner->levelText = screen.Get<Text>("SeasonalNewLevelShowerLevelText");
}

void BuildPause(GameObject* canvas, GameManager* gm) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "PauseUI");
  auto* pause = screen.root->AddComponent<PauseUI>();
  pause->pauseScore = screen.Get<Text>("PauseScoreText");
  pause->pauseHighscore = screen.Get<Text>("PauseHighscoreText");
  pause->pauseCoins = screen.Get<Text>("PauseCoinsText");
  qf::Button* resume = screen.Get<qf::Button>("ResumeButton");
  Ref<GameManager> gmRef(gm);
  resume->onClick.Add(resume, [gmRef] {
    if (GameManager* g = gmRef.Get()) g->UnpauseGame();
  });
  pause->countText = screen.Get<Text>("CountdownText");
  pause->pauseUI = screen.Get("PausePanel");
  pause->countUI = screen.Get("CountdownPanel");
  gm->pauseUI = pause;
}

void BuildRespawn(GameObject* canvas, GameManager* gm) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "RespawnUI");
  auto* respawn = screen.root->AddComponent<RespawnUI>();
  respawn->scoreText = screen.Get<Text>("RespawnScoreText");
  respawn->coinsText = screen.Get<Text>("RespawnCoinsText");
  respawn->timerImage = screen.Get<Image>("RespawnTimer");  // drains as the offer runs out
  Ref<RespawnUI> ref(respawn);
  qf::Button* watch = screen.Get<qf::Button>("RespawnButton");
  watch->onClick.Add(watch, [ref] {
    if (RespawnUI* r = ref.Get()) r->Respawn();
  });
  qf::Button* decline = screen.Get<qf::Button>("DeclineButton");
  decline->onClick.Add(decline, [ref] {
    if (RespawnUI* r = ref.Get()) r->Decline();
  });
  respawn->respawnUI = screen.Get("RespawnPanel");
  gm->respawnUI = respawn;
}

void BuildDeath(GameObject* canvas, GameManager* gm) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "DeathUI");
  auto* death = screen.root->AddComponent<DeathUI>();
  death->scoreText = screen.Get<Text>("DeathScoreText");
  death->coinsText = screen.Get<Text>("DeathCoinsText");
  qf::Button* restart = screen.Get<qf::Button>("ContinueButton");
  Ref<GameManager> gmRef(gm);
  restart->onClick.Add(restart, [gmRef] {
    if (GameManager* g = gmRef.Get()) g->Restart();
  });
  death->deathUI = screen.Get("DeathPanel");
  gm->deathUI = death;
}

}  // namespace

void BuildRunScreens(Scene& scene, GameManager* gm) {
  ApplyTheme();
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
  gm->canvas = canvas;
  BuildMenu(canvas, gm);
  BuildHud(canvas, gm);
  BuildPause(canvas, gm);
  BuildRespawn(canvas, gm);
  BuildDeath(canvas, gm);
  QuestScreens::BuildQuestsShower(canvas);
  BuildTierBanner(canvas);
}
