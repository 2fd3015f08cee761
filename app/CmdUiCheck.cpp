// quillfen ui-check: opens every screen and popup of the game in every shape, language and text
// size a player may have, and reports what does not read or does not take a tap (LayoutCheck).
// Each variant plays in a process of its own (a fresh app on a fresh data folder: the menu, the
// popups, a run with its pause, respawn and death screens); the parent merges their findings
// into DIR/index.html with a cropped picture of each.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "UI/Cards/CardPopup.h"
#include "UI/Cards/CaseOpeningPopup.h"
#include "UI/Cards/CaseOpeningResultPopup.h"
#include "UI/FortuneWheel/SpinRewardPopup.h"
#include "UI/Game/ChangeGameButton.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
#include "UI/Misc/PopupUI.h"
#include "UI/Misc/SimpleCallbackPopupUI.h"
#include "UI/Misc/SimplePopupUI.h"
#include "UI/Quests/LevelPopup.h"
#include "UI/SeasonalEvents/SeasonalEventCollectPopup.h"
#include "UI/SeasonalEvents/SeasonalEventFinishedPopup.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"
#include "UI/SessionEffect/SessionEffectsUI.h"
#include "app/AppHooks.h"
#include "app/Commands.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/render/Display.h"
#include "engine/render/PngFile.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qf::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The day the dated features (seasonal event, daily row, wheel) are shown on.
constexpr const char* ServedDay = "2027-03-10";

// One combination of screen shape, mode, language and text size. The parent passes it to a worker
// as VariantArg text, and the worker reads it back with ParseVariant, so a new field has to be
// added to both.
struct Variant {
  int width = 540, height = 960, safeTop = 0, safeBottom = 0;
  std::string mode = "jumper";  // jumper | dropper
  bool english = true;
  bool largeText = false;
  // Names the variant's output folder, for example "540x1170_safe_dropper_pl_large". The inset
  // sizes are not part of it, so two variants of equal size with different non-zero insets would
  // share a folder.
  std::string Id() const {
    return std::to_string(width) + "x" + std::to_string(height) +
           (safeTop || safeBottom ? "_safe" : "") + "_" + mode + (english ? "_en" : "_pl") +
           (largeText ? "_large" : "");
  }
  std::string Describe() const {
    std::string s = std::to_string(width) + "×" + std::to_string(height);
    if (safeTop || safeBottom)
      s += " safe area " + std::to_string(safeTop) + "," + std::to_string(safeBottom);
    return s + ", " + mode + ", " + (english ? "English" : "Polish") +
           (largeText ? ", larger text" : "");
  }
};

// Three shapes times two modes, two languages and two text sizes make 24 variants. The report
// lists them in this order, with the text size changing fastest.
std::vector<Variant> AllVariants() {
  struct Shape {
    int w, h, t, b;
  };
  const Shape shapes[] = {{540, 960, 0, 0}, {540, 1170, 88, 68}, {720, 1280, 0, 0}};
  std::vector<Variant> out;
  for (const Shape& s : shapes)
    for (const char* mode : {"jumper", "dropper"})
      for (bool english : {true, false})
        for (bool large : {false, true}) out.push_back({s.w, s.h, s.t, s.b, mode, english, large});
  return out;
}

// ---- the worker: one app, one variant ----

template <class T>
T* Find() {
  // Returns the first match in scene order, then root order, or null when no scene holds one.
  // Callers test for null because the scenes may still be loading or may lack the screen.
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (Scene* scene = SceneManager::GetSceneAt(i))
      for (GameObject* root : scene->GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindAll() {
  std::vector<T*> out;
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (Scene* scene = SceneManager::GetSceneAt(i))
      for (GameObject* root : scene->GetRootGameObjects())
        for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
  return out;
}

// One screen to look at: how to bring it up, which elements make it, how to put it away.
struct Step {
  // Also serves as the "screen" of a finding, as the file name of a whole-screen picture and as
  // part of the allow-list key, so renaming a screen makes its listed findings count as new.
  std::string name;
  std::function<void()> open;
  // Asked after the settling time, not when the step is built. An element that is absent is
  // returned as null, and Worker::Frame drops such entries.
  std::function<std::vector<GameObject*>()> roots;
  std::function<void()> close;
  // Calls of Worker::Frame that pass idle between open and roots, so that opening can finish
  // before the screen is looked at.
  int settleFrames = 50;
};

// Closes what is showing and then empties the waiting list, so that a popup still queued does not
// turn up over a later screen.
void CloseAllPopups() {
  for (PopupUI* p : FindAll<PopupUI>())
    if (p->IsShowing()) p->Close(false);
  if (!PopupUI::WaitingPopups().empty()) PopupUI::WaitingPopups().clear();
}

// Opens a popup with sample data fit for its type. The first cast that matches wins, so a class
// derived from another one in this chain has to be tested before its base; types not named here
// fall through to a plain Open.
void OpenPopup(PopupUI* p) {
  if (auto* level = dynamic_cast<LevelPopup*>(p)) {
    LevelReward now{"icon_coins", Currency::coins, 50, 10}, next{"icon_gems", Currency::gems, 2, 1};
    // Without a quest manager there is nothing to show, so the popup stays closed. The card and
    // event branches treat their managers in the same way.
    if (QuestManager::instance) level->Show(*QuestManager::instance, 3, now, next);
  } else if (auto* card = dynamic_cast<CardPopup*>(p)) {
    if (CardsManager::instance && !CardsManager::instance->allCards.empty())
      card->Show(CardsManager::instance->allCards.front());
  } else if (auto* result = dynamic_cast<CaseOpeningResultPopup*>(p)) {
    if (CardsManager::instance && !CardsManager::instance->allCards.empty())
      result->Show(CardsManager::instance->allCards.front(), true, {}, {});
  } else if (auto* chest = dynamic_cast<CaseOpeningPopup*>(p)) {
    chest->Show("Chest", "", 1500, Currency::coins, RarityChances{});
  } else if (auto* spin = dynamic_cast<SpinRewardPopup*>(p)) {
    spin->Show(RewardType::coins, nullptr, 250, {});
  } else if (auto* skip = dynamic_cast<SeasonalEventSkipTierPopup*>(p)) {
    skip->Show(35, {});
  } else if (auto* finished = dynamic_cast<SeasonalEventFinishedPopup*>(p)) {
    if (SeasonalEventsManager::instance && SeasonalEventsManager::instance->currentSeasonalEvent)
      finished->Show(SeasonalEventsManager::instance->currentSeasonalEvent);
  } else if (auto* collect = dynamic_cast<SeasonalEventCollectPopup*>(p)) {
    SerializableReward reward;
    collect->Show(reward, nullptr, "50", {});
  } else if (auto* event = dynamic_cast<SeasonalEventPopup*>(p)) {
    // Init comes before Show so that the popup already knows its event when it appears. Show runs
    // even if there is no current event.
    if (SeasonalEventsManager::instance && SeasonalEventsManager::instance->currentSeasonalEvent)
      event->Init(SeasonalEventsManager::instance->currentSeasonalEvent);
    event->Show();
  } else if (auto* callback = dynamic_cast<SimpleCallbackPopupUI*>(p)) {
    callback->Show([] {});
  } else if (auto* simple = dynamic_cast<SimplePopupUI*>(p)) {
    simple->Show();
  } else {
    p->Open();
  }
}

// Builds the list of screens from the objects that exist now, so it has to run after any mode
// switch. The order matters: the menu and popups come first, then HUD, Pause, Respawn and Death
// carry one run from start to end, each relying on the state the step before left.
std::vector<Step> Steps() {
  std::vector<Step> steps;
  steps.push_back({"Menu", [] {},
                   [] {
                     MenuUI* m = Find<MenuUI>();
                     return std::vector<GameObject*>{m ? m->gameObject() : nullptr};
                   },
                   [] {}});
  steps.push_back({"Onboarding",
                   [] {
                     if (MenuUI* m = Find<MenuUI>()) m->ShowOnboarding();
                   },
                   [] {
                     MenuUI* m = Find<MenuUI>();
                     return std::vector<GameObject*>{m ? m->onboardingUI.Get() : nullptr};
                   },
                   [] {
                     if (MenuUI* m = Find<MenuUI>()) m->HideOnboarding();
                   }});
  // Each popup found gets its own step. The step keeps a Ref and asks it again at each use,
  // because the popup may be gone by the time its turn comes.
  for (PopupUI* p : FindAll<PopupUI>()) {
    Ref<PopupUI> ref(p);
    steps.push_back({p->gameObject()->name,
                     [ref] {
                       if (PopupUI* q = ref.Get()) OpenPopup(q);
                     },
                     [ref] {
                       // A popup counts as a root just while it is showing, so one that did not
                       // open is not measured in its hidden state.
                       PopupUI* q = ref.Get();
                       return std::vector<GameObject*>{q && q->IsShowing() ? q->gameObject()
                                                                           : nullptr};
                     },
                     [] { CloseAllPopups(); }, 50});
  }
  // Starts the run that the following steps use. Its close is empty because Pause needs that run
  // to be still going.
  steps.push_back({"HUD",
                   [] {
                     if (GameManager::instance) GameManager::instance->StartGame();
                   },
                   [] {
                     SessionUI* s = Find<SessionUI>();
                     SessionEffectsUI* e = Find<SessionEffectsUI>();
                     return std::vector<GameObject*>{s ? s->gameObject() : nullptr,
                                                     e ? e->gameObject() : nullptr};
                   },
                   [] {}, 90});
  // Pauses the run and shows the pause screen with a sample score. Closing has to hide the screen
  // and unpause as well, or Respawn would begin in a paused game.
  steps.push_back({"Pause",
                   [] {
                     if (GameManager::instance) GameManager::instance->PauseGame();
                     if (PauseUI* p = Find<PauseUI>()) p->Show(1234);
                   },
                   [] {
                     PauseUI* p = Find<PauseUI>();
                     return std::vector<GameObject*>{p ? p->pauseUI.Get() : nullptr};
                   },
                   [] {
                     if (PauseUI* p = Find<PauseUI>())
                       if (GameObject* g = p->pauseUI.Get()) g->SetActive(false);
                     if (GameManager::instance) GameManager::instance->UnpauseGame();
                   }});
  // Ends the run by dying. Nothing is closed afterwards; the Death step puts the respawn screen
  // away itself.
  steps.push_back({"Respawn",
                   [] {
                     if (GameManager::instance) GameManager::instance->Die();
                   },
                   [] {
                     RespawnUI* r = Find<RespawnUI>();
                     return std::vector<GameObject*>{r ? r->respawnUI.Get() : nullptr};
                   },
                   [] {}, 40});
  steps.push_back({"Death",
                   [] {
                     // The respawn screen left up by the step before is hidden first, so that it
                     // does not cover the summary.
                     if (RespawnUI* r = Find<RespawnUI>())
                       if (GameObject* g = r->respawnUI.Get()) g->SetActive(false);
                     if (GameManager::instance) GameManager::instance->GameSummary();
                   },
                   [] {
                     DeathUI* d = Find<DeathUI>();
                     return std::vector<GameObject*>{d ? d->deathUI.Get() : nullptr};
                   },
                   [] {}, 120});
  return steps;
}

// The numbers are canvas units, not pixels of the crop picture.
Json RectJson(const UiRect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

// Cuts the finding's rectangle (with a margin) out of the frame and outlines it.
Bitmap Crop(const Bitmap& frame, const Display& display, const UiRect& r) {
  // Canvas y grows upwards and picture y downwards, so the top edge, r.y + r.height, gives the
  // smaller picture y. That makes p0 the upper left corner and p1 the lower right one.
  const Vector2 p0 = UiSystem::CanvasToOutput({r.x, r.y + r.height}, display);
  const Vector2 p1 = UiSystem::CanvasToOutput({r.x + r.width, r.y}, display);
  const int margin = 16;
  // The clamps keep the cut inside the frame and at least one pixel wide and high. With a 540
  // pixel wide frame and a finding from x = 600 to 700, x0 becomes 539 and x1 540, so Bitmap still
  // gets a valid size.
  const int x0 = std::clamp(static_cast<int>(p0.x) - margin, 0, frame.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(p0.y) - margin, 0, frame.Height() - 1);
  const int x1 = std::clamp(static_cast<int>(p1.x) + margin, x0 + 1, frame.Width());
  const int y1 = std::clamp(static_cast<int>(p1.y) + margin, y0 + 1, frame.Height());
  Bitmap out(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.Set(x - x0, y - y0, frame.Get(x, y).WithAlpha(255));
  const Rgba mark{255, 0, 160, 255};
  // The outline is placed relative to the cut: p0.x = 100 gives x0 = 84 and bx0 = 16, the margin.
  // Edges that lie outside the frame are drawn on the border of the cut instead.
  const int bx0 = std::clamp(static_cast<int>(p0.x), x0, x1 - 1) - x0;
  const int by0 = std::clamp(static_cast<int>(p0.y), y0, y1 - 1) - y0;
  const int bx1 = std::clamp(static_cast<int>(p1.x), x0, x1 - 1) - x0;
  const int by1 = std::clamp(static_cast<int>(p1.y), y0, y1 - 1) - y0;
  for (int x = bx0; x <= bx1; ++x) {
    out.Set(x, by0, mark);
    out.Set(x, by1, mark);
  }
  for (int y = by0; y <= by1; ++y) {
    out.Set(bx0, y, mark);
    out.Set(bx1, y, mark);
  }
  return out;
}

// The frame at half its size (2×2 pixels averaged), for small pictures of whole screens.
Bitmap Half(const Bitmap& frame) {
  // Integer division drops the last column or row of an odd size, which keeps 2 * x + 1 and 2 * y
  // + 1 inside the frame.
  Bitmap out(frame.Width() / 2, frame.Height() / 2);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      int r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // k from 0 to 3 visits the offsets (0,0), (1,0), (0,1) and (1,1) of the 2×2 block.
        const Rgba p = frame.Get(2 * x + k % 2, 2 * y + k / 2);
        r += p.r;
        g += p.g;
        b += p.b;
      }
      // Four channel values add up to at most 1020, and a quarter of that is 255, so the casts
      // lose nothing.
      out.Set(x, y, {uint8_t(r / 4), uint8_t(g / 4), uint8_t(b / 4), 255});
    }
  return out;
}

// A state machine that Frame advances by at most one move per late update. phase brings the app to
// the wanted mode and settings, then stage takes each entry of steps through opening, hiding
// texts, measuring and closing. Moves are spread over frames because the pictures it compares have
// to be drawn in between.
struct Worker {
  Variant variant;
  std::string outDir;
  std::vector<Step> steps;
  size_t step = 0;
  int phase = 0;  // 0 boot, 1 mode switch, 2 settings, 3 steps
  // Calls of Frame still to be skipped: a value of 12 means that the thirteenth call acts again.
  int wait = 0;
  int stage = 0;  // within a step: 0 open, 1 settle, 2 hide texts, 3 measure
  // The picture taken after the texts were hidden, handed to LayoutCheck as what lies behind them.
  Bitmap background;
  // The non-null elements of the current screen, collected in stage 1 and used until Measure. They
  // are raw pointers, so the screen must not be closed before the measuring is over.
  std::vector<GameObject*> roots;
  // Starts as an array so that a worker without findings writes [], which the parent can tell from
  // a missing or broken file.
  Json findings = Json::array();
  // Numbers the crops across all screens of the variant, so that no picture overwrites another.
  int crops = 0;
  bool shots = false;  // also keep each screen's whole frame as <screen>.png
  Event<>::Subscription sub;
  // Set after the last step has been measured. RunWorker uses it to tell a full pass from one that
  // ran into the frame limit.
  bool done = false;

  void Measure(Engine& engine) {
    Display* display = Display::Main();
    // The frame is copied once, so each crop of this screen comes from the same picture. Without a
    // display it is empty: the pictures are left out, but the findings are still recorded.
    const Bitmap frame = display ? display->LastFrame() : Bitmap();
    const Step& s = steps[step];
    if (roots.empty()) Log::Warning("ui-check: " + s.name + " could not be brought up");
    if (shots && !frame.Empty()) WritePngFile(Half(frame), outDir + "/" + s.name + ".png");
    for (GameObject* root : roots) {
      for (const LayoutFinding& f : LayoutCheck::Run(*root, &background, display)) {
        Json j;
        j["screen"] = s.name;
        j["kind"] = LayoutFindingKindName(f.kind);
        j["element"] = f.element;
        j["other"] = f.other;
        j["detail"] = f.detail;
        j["rect"] = RectJson(f.rect);
        if (display && !frame.Empty()) {
          const std::string file = "crop" + std::to_string(crops++) + ".png";
          // The key is added when the file was written, so the report does not link to a picture
          // that is not there.
          if (WritePngFile(Crop(frame, *display, f.rect), outDir + "/" + file)) j["crop"] = file;
        }
        findings.push_back(j);
      }
    }
    (void)engine;
  }

  void Frame(Engine& engine) {
    if (done) return;
    if (wait > 0) {
      --wait;
      return;
    }
    switch (phase) {
      case 0:  // the boot has reached a menu
        // Returning without changing phase repeats the test on the next frame until the boot has
        // built both the menu and the game manager.
        if (!Find<MenuUI>() || !GameManager::instance) return;
        CloseAllPopups();
        if (MenuUI* m = Find<MenuUI>()) m->HideOnboarding();
        if (variant.mode == "dropper" && GameManager::CurrentGameMode() != GameMode::dropper) {
          if (ChangeGameButton* b = Find<ChangeGameButton>()) b->ChangeToDropperGameMode();
          // The switch needs time, so 240 calls are skipped, and phase 1 then looks for the menu
          // and manager again instead of trusting what was found before.
          phase = 1;
          wait = 240;
          return;
        }
        phase = 1;
        return;
      case 1:
        // Runs for both modes. After a switch the popups and the onboarding may be up once more,
        // so they are put away a second time before the settings are applied.
        if (!Find<MenuUI>() || !GameManager::instance) return;
        CloseAllPopups();
        if (MenuUI* m = Find<MenuUI>()) m->HideOnboarding();
        // The language is set twice on purpose, once in the save and once as the active locale,
        // where index 1 is English and 0 is Polish.
        if (SaveManager::instance) SaveManager::instance->SetIsLanguageEnglish(variant.english);
        LocalizationSettings::SetSelectedLocale(variant.english ? 1 : 0);
        ComfortSettings::SetLargeText(variant.largeText);
        ComfortSettings::ApplyTextScale();
        // Collected here and not earlier, because the steps refer to popups of the current scenes,
        // and a mode switch may have replaced those.
        steps = Steps();
        phase = 3;
        wait = 30;
        return;
      default:
        break;
    }
    if (step >= steps.size()) {
      done = true;
      // The temporary stream closes at the end of this statement, so the findings are written out
      // before the engine is asked to quit.
      std::ofstream(outDir + "/findings.json") << findings.dump(1) << "\n";
      engine.RequestQuit();
      return;
    }
    Step& s = steps[step];
    switch (stage) {
      case 0:
        s.open();
        stage = 1;
        // The settling time starts after open has run; the roots are asked for once it is used up.
        wait = s.settleFrames;
        return;
      case 1:
        roots.clear();
        for (GameObject* r : s.roots())
          if (r) roots.push_back(r);
        // The texts are hidden one call before the picture is taken, which leaves a frame to be
        // drawn without them.
        for (GameObject* r : roots) LayoutCheck::HideTexts(*r, true);
        stage = 2;
        return;
      case 2:
        background = Display::Main() ? Display::Main()->LastFrame() : Bitmap();
        LayoutCheck::HideTexts(*roots.front(), false);
        stage = 3;
        if (roots.empty()) stage = 3;
        return;
      case 3:
        // Measuring has to come before close, since it walks the roots and cuts from the last
        // frame while the screen is still up.
        Measure(engine);
        s.close();
        stage = 0;
        ++step;
        // Gives the closed screen a few frames to go away before the next one opens.
        wait = 12;
        return;
    }
  }
};

// Plays one variant and returns 0 when each screen had its turn, otherwise 2. Findings do not
// change the status; the parent reads them from findings.json.
int RunWorker(const Variant& v, const std::string& outDir, bool shots) {
  fs::create_directories(outDir);
  const std::string dataDir = outDir + "/data";
  // A save left over from an earlier call would change what the screens show, so the data folder
  // is emptied before the app starts and removed again after it ends.
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  PlayOptions o;
  o.headless = true;
  o.frames = 60 * 120;  // a stuck screen ends the worker, reported by its missing findings
  // A fixed seed, like the fixed day below, keeps the screens comparable between calls, which the
  // allow list depends on.
  o.seed = 3;
  o.seedGiven = true;
  o.dataDir = dataDir;
  o.width = v.width;
  o.height = v.height;
  o.safeTop = v.safeTop;
  o.safeBottom = v.safeBottom;
  // Boot options are global state, so they are set before RunPlay starts the boot. The list of
  // time sites is explicitly empty, and the event's day is given directly.
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  BootSceneOptions::Current().seasonalEventsDay = ServedDay;
  // Shared because the hook and the late-update subscription hold it too, while this function
  // still reads done and step after RunPlay has returned.
  auto worker = std::make_shared<Worker>();
  worker->variant = v;
  worker->outDir = outDir;
  worker->shots = shots;
  std::vector<AppHook> hooks;
  hooks.push_back(DisplayHook());
  hooks.push_back({"ui-check",
                   [worker](Engine& engine, const PlayOptions&) {
                     Engine* e = &engine;
                     worker->sub = engine.lateUpdate.Subscribe([worker, e] { worker->Frame(*e); });
                     return true;
                   },
                   nullptr,
                   {}});
  const int code = RunPlay(o, hooks);
  fs::remove_all(dataDir);
  if (!worker->done) {
    // steps stays empty until the settings are applied, so "the start" means that the worker did
    // not get beyond the boot or the mode switch.
    std::fprintf(stderr, "quillfen ui-check: %s did not finish its screens (at %s)\n",
                 v.Describe().c_str(),
                 worker->step < worker->steps.size() ? worker->steps[worker->step].name.c_str()
                                                     : "the start");
    return 2;
  }
  return code == 0 ? 0 : 2;
}

// ---- the parent ----

std::string Escape(const std::string& s) {
  // Works character by character, so the & of an entity it has just added is not escaped again.
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Reads what VariantArg writes, such as "540x1170,88,68,jumper,pl,1". The widths 15 and 3 leave
// room for the closing zero in mode and lang. v may be partly overwritten when the result is
// false, so callers must drop it then.
bool ParseVariant(const std::string& text, Variant& v) {
  char mode[16] = {}, lang[4] = {};
  int large = 0;
  if (std::sscanf(text.c_str(), "%dx%d,%d,%d,%15[a-z],%3[a-z],%d", &v.width, &v.height, &v.safeTop,
                  &v.safeBottom, mode, lang, &large) != 7)
    return false;
  v.mode = mode;
  // Any language word other than "en" counts as Polish.
  v.english = std::string(lang) == "en";
  v.largeText = large != 0;
  return (v.mode == "jumper" || v.mode == "dropper") && v.width > 0 && v.height > 0;
}

// The order and separators have to match the sscanf pattern in ParseVariant, or each worker would
// refuse its variant.
std::string VariantArg(const Variant& v) {
  return std::to_string(v.width) + "x" + std::to_string(v.height) + "," +
         std::to_string(v.safeTop) + "," + std::to_string(v.safeBottom) + "," + v.mode + "," +
         (v.english ? "en" : "pl") + "," + (v.largeText ? "1" : "0");
}

// Plays both roles: with --variant it is a worker for that one variant, without it the parent that
// starts the workers and merges their results. The parent's status is 0 for no new findings, 1 for
// some, and 2 when the check itself could not be carried out.
int Run(const std::vector<std::string>& args) {
  std::string out = "ui-check";
  std::string variantArg;
  std::string allowFile, writeAllowFile;
  bool shots = false;
  // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
  // job and caps large machines at four.
  int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--shots") {
      shots = true;
    } else if ((a == "--out" || a == "--variant" || a == "--jobs" || a == "--allow" ||
                a == "--write-allow") &&
               i + 1 < args.size()) {
      // Moves i past the value. An option that needs a value but comes last fails the condition
      // above and is reported as incomplete.
      const std::string& value = args[++i];
      if (a == "--out") out = value;
      if (a == "--variant") variantArg = value;
      if (a == "--allow") allowFile = value;
      if (a == "--write-allow") writeAllowFile = value;
      if (a == "--jobs") {
        // atoi gives 0 for text that is not a number, and the range test then rejects it.
        jobs = std::atoi(value.c_str());
        if (jobs < 1 || jobs > 64) {
          std::fprintf(stderr, "quillfen ui-check: --jobs takes 1..64\n");
          return 2;
        }
      }
    } else {
      std::fprintf(stderr, "quillfen ui-check: unknown or incomplete option \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (!variantArg.empty()) {
    Variant v;
    if (!ParseVariant(variantArg, v)) {
      std::fprintf(stderr, "quillfen ui-check: bad --variant \"%s\"\n", variantArg.c_str());
      return 2;
    }
    // In this role out is the variant's own folder, as set by the parent, and not the folder of
    // the whole report.
    return RunWorker(v, out, shots);
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "quillfen ui-check: cannot make %s: %s\n", out.c_str(),
                 ec.message().c_str());
    return 2;
  }
  // Findings still waiting for their fix, one "<kind>|<screen>|<element name>" a line: they are
  // listed but do not fail the check.
  std::set<std::string> allowed;
  if (!allowFile.empty()) {
    std::ifstream in(allowFile);
    if (!in) {
      std::fprintf(stderr, "quillfen ui-check: cannot read %s\n", allowFile.c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') allowed.insert(line);
  }
  // Resolves the path of the running program, so that workers use the same binary whatever the
  // working folder or PATH. This relies on Linux's /proc.
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  const std::vector<Variant> variants = AllVariants();
  // One status per variant, by index. Anything but 0 makes the variant count as not fully opened.
  std::vector<int> results(variants.size(), -1);
  // Maps a running worker's process id to its variant's index, because workers finish in any
  // order.
  std::map<pid_t, size_t> live;
  size_t next = 0;
  while (next < variants.size() || !live.empty()) {
    // Fills the free slots first; with 4 jobs and 24 variants, four start at once and each later
    // one waits for a worker to end.
    while (next < variants.size() && static_cast<int>(live.size()) < jobs) {
      const std::string dir = out + "/" + variants[next].Id();
      std::vector<std::string> words = {
          self, "ui-check", "--variant", VariantArg(variants[next]), "--out", dir};
      if (shots) words.push_back("--shots");
      std::vector<char*> argv;
      // argv points into the strings of words, so words must be complete before this loop and
      // outlive the spawn. The null pointer marks the end of the list.
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      // posix_spawn returns an error number directly, so any non-zero value means that no worker
      // was started.
      if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "quillfen ui-check: cannot start a worker\n");
        return 2;
      }
      live[pid] = next++;
    }
    int status = 0;
    // Blocks until any one worker ends, which frees a slot for the next variant.
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) continue;
    auto it = live.find(done);
    if (it == live.end()) continue;
    // A worker killed by a signal has no exit status of its own and is counted as 2.
    results[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    live.erase(it);
  }

  // Counts listed and new findings alike, so its numbers add up to total + known.
  std::map<std::string, int> perKind;
  int total = 0, known = 0;
  std::set<std::string> seen;  // every finding's "<kind>|<screen>|<element name>"
  bool broken = false;
  std::string rows;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& v = variants[i];
    const std::string id = v.Id();
    std::ifstream in(out + "/" + id + "/findings.json");
    // With exceptions turned off, broken JSON yields a discarded value and a missing file yields
    // null. Neither is an array, so the next test catches both.
    Json list = in ? Json::parse(in, nullptr, false) : Json();
    if (results[i] != 0 || !list.is_array()) {
      // The loop goes on after a failed variant, so the report still shows the findings of the
      // others; the flag settles the exit status later.
      broken = true;
      std::fprintf(stderr, "quillfen ui-check: %s: the screens could not all be opened\n",
                   v.Describe().c_str());
      rows += "<tr><td colspan=4><b>" + Escape(v.Describe()) +
              ": the screens could not all be opened</b></td></tr>\n";
      continue;
    }
    for (const Json& f : list) {
      std::string element = f.value("element", "");
      // Keeps the last part of the path: "Canvas/Panel/Title" becomes "Title". Without a slash
      // rfind gives npos, and adding 1 wraps to 0, so the whole text stays.
      element = element.substr(element.rfind('/') + 1);
      // The variant is not part of the key, so one line in the allow file covers the finding in
      // every shape, language and text size, and also equally named elements of the same screen.
      const std::string key = f.value("kind", "") + "|" + f.value("screen", "") + "|" + element;
      seen.insert(key);
      const bool listed = allowed.count(key) > 0;
      if (listed)
        ++known;
      else
        ++total;
      ++perKind[f.value("kind", "")];
      const std::string line =
          v.Describe() + ": " + f.value("screen", "") + ": " + f.value("element", "") + ": " +
          f.value("kind", "") + ": " + f.value("detail", "") +
          (f.value("other", "").empty() ? "" : " (" + f.value("other", "") + ")");
      // Listed findings stay out of the terminal output but still get a row in the report, marked
      // as listed.
      if (!listed) std::printf("%s\n", line.c_str());
      rows += "<tr><td>" + Escape(v.Describe()) + "<br>" + Escape(f.value("screen", "")) +
              "</td><td>" + Escape(f.value("kind", "")) + (listed ? "<br>(listed)" : "") +
              "</td><td><code>" + Escape(f.value("element", "")) + "</code>" +
              (f.value("other", "").empty()
                   ? ""
                   : "<br>with <code>" + Escape(f.value("other", "")) + "</code>") +
              "<br>" + Escape(f.value("detail", "")) + "</td><td>" +
              (f.contains("crop") ? "<img src=\"" + id + "/" + f.value("crop", "") + "\">" : "") +
              "</td></tr>\n";
    }
  }
  std::string summary;
  for (const auto& [kind, n] : perKind) summary += Escape(kind) + ": " + std::to_string(n) + ". ";
  std::ofstream html(out + "/index.html");
  html << "<!doctype html><meta charset=utf-8><title>Quillfen layout check</title>\n"
          "<style>body{font-family:sans-serif}td{vertical-align:top;border-top:1px solid #ccc;"
          "padding:4px}img{max-width:360px}</style>\n<h1>Layout check</h1>\n<p>"
       << variants.size() << " variants, " << total << " new findings, " << known
       << " listed as still to fix. " << summary << "</p>\n<table>\n"
       << rows << "</table>\n";
  std::printf("ui-check: %d findings in %zu variants (%s/index.html)", total, variants.size(),
              out.c_str());
  if (known) std::printf("; %d more still to fix, as %s lists", known, allowFile.c_str());
  std::printf("\n");
  // Has to come before the list is written: a variant that did not finish adds nothing to seen,
  // and rewriting the file then would drop entries that still hold.
  if (broken) return 2;
  if (!writeAllowFile.empty()) {
    // The list of what is still to fix, as it stands now: its comment lines are kept.
    std::vector<std::string> header;
    // The comment lines are read before the file is opened for writing, because opening it
    // truncates it.
    if (std::ifstream in(writeAllowFile); in)
      for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '#') header.push_back(line);
    std::ofstream outList(writeAllowFile, std::ios::trunc);
    for (const std::string& line : header) outList << line << "\n";
    // seen holds listed and new findings, sorted and without repeats, so entries that no longer
    // occur disappear from the file.
    for (const std::string& key : seen) outList << key << "\n";
    if (!outList) {
      std::fprintf(stderr, "quillfen ui-check: cannot write %s\n", writeAllowFile.c_str());
      return 2;
    }
    std::printf("ui-check: %zu findings listed in %s\n", seen.size(), writeAllowFile.c_str());
    // Writing the list accepts the present findings, so the status is 0 even when some of them are
    // new.
    return 0;
  }
  return total > 0 ? 1 : 0;
}

}  // namespace

// The help text leaves out --variant, which the parent passes to the workers it starts.
Command UiCheckCommand() {
  return {"ui-check",
          "opens every screen in every shape, language and text size and reports what does not "
          "fit, overlaps, is covered, reads poorly or is too small to tap ([--out DIR] [--jobs N] "
          "[--allow FILE] [--write-allow FILE] [--shots])",
          Run};
}

}  // namespace qf::app
