#include "Scenes/RunScreens.h"

#include "Managers/Game Managers/GameManager.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/KeyElement.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

namespace {

GameObject* Screen(GameObject* canvas, const std::string& name) {
  GameObject* g = UiBuilder::Element(canvas, name);
  Fill(g);
  return g;
}

// A full-screen panel; with `dim`, a dimming layer that also keeps taps off the world.
GameObject* Panel(GameObject* screen, const std::string& name, bool dim) {
  GameObject* p = UiBuilder::Element(screen, name);
  Fill(p);
  if (dim) Fill(UiBuilder::AddImage(p, "Dim", nullptr, Dim)->gameObject());
  return p;
}

// A cream card with an orange header carrying the title.
GameObject* Card(GameObject* parent, const std::string& name, const std::string& titleEntry,
                 Vector2 position, Vector2 size) {
  GameObject* card = UiBuilder::Panel(parent, name, Ui("panel"), Color::White());
  Put(card, {0.5f, 0.5f}, position, size);
  GameObject* header = UiBuilder::Panel(card, "Header", Ui("panelHeader"), Color::White());
  header->GetComponent<RectTransform>()->Place({0.08f, 1}, {0.92f, 1}, {0.5f, 0.5f}, {0, 0},
                                               {0, 150});
  Text* title = LocalizedLabel(header, "Title", titleEntry, 76, Color::White(), true);
  Fill(title->gameObject(), 18.f);
  return card;
}

void BuildMenu(GameObject* canvas, GameManager* gm) {
  Ref<GameManager> gmRef(gm);
  GameObject* screen = Screen(canvas, "MenuUI");
  auto* menu = screen->AddComponent<MenuUI>();

  GameObject* panel = Panel(screen, "MenuPanel", false);
  panel->AddComponent<SafeArea>();
  menu->coinsText = Counter(panel, "CoinsText", "icon_coins", {0, 1}, {190, -100});
  menu->gemsText = Counter(panel, "GemsText", "icon_gems", {1, 1}, {-190, -100});
  Text* title = Label(panel, "MenuTitle", "Quillfen", 170, Color::White(), true);
  Put(title->gameObject(), {0.5f, 1}, {0, -360}, {1000, 230});
  GameObject* best = UiBuilder::Panel(panel, "BestBox", Ui("panelDark"), Color{1, 1, 1, 0.9f});
  best->GetComponent<Image>()->SetRaycastTarget(false);
  Put(best, {0.5f, 1}, {0, -600}, {520, 200});
  Text* bestCaption = LocalizedLabel(best, "BestCaption", "best", 44, Cream, true);
  bestCaption->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -22}, {-40, 60});
  menu->menuHighscore = Label(best, "MenuHighscoreText", "0", 92, Gold, true);
  menu->menuHighscore->GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 18},
                                                            {-40, 110});
  qf::Button* play = MakeButton(panel, "PlayButton", "play", "buttonGreen", [gmRef] {
    if (GameManager* g = gmRef.Get(); g && !g->Started()) g->StartGame();
  });
  Put(play->gameObject(), {0.5f, 0.5f}, {0, -120}, {620, 210});
  if (Text* label = play->GetComponentInChildren<Text>(true)) label->SetFontSize(84);
  Text* hint = LocalizedLabel(panel, "MenuHint", "loadingHint", 46, Color::White());
  Put(hint->gameObject(), {0.5f, 0.5f}, {0, -290}, {900, 70});

  GameObject* onboarding = Panel(screen, "OnboardingPanel", true);
  GameObject* card = Card(onboarding, "OnboardingCard", "howToPlay", {0, 60}, {900, 1180});
  struct Step {
    const char* icon;
    const char* entry;
  };
  const Step steps[] = {{"skin_0", "onboardingTilt"},
                        {"icon_coins", "onboardingCoins"},
                        {"icon_warning", "onboardingGas"}};
  float y = -190;
  for (int i = 0; i < 3; ++i, y -= 250) {
    GameObject* row = UiBuilder::Element(card, "OnboardingStep" + std::to_string(i));
    row->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-80, 220});
    Image* icon = Picture(row, "Icon", Ui(steps[i].icon));
    icon->SetPreserveAspect(true);
    icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {100, 0},
                                               {150, 150});
    Text* text = LocalizedLabel(row, "Text", steps[i].entry, 46, Ink);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-220, 0});
  }
  ActionButton(card, "OnboardingCloseButton", "gotIt", "buttonGreen", menu,
               [](MenuUI& m) { m.HideOnboarding(); }, {0.5f, 0}, {0, 130}, {560, 170});
  onboarding->SetActive(false);
  menu->menuUI = panel;
  menu->onboardingUI = onboarding;
  gm->menuUI = menu;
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
  canvas->AddComponent<KeyElement>();
}
