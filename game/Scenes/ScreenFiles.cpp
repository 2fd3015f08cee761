/*
 * Reads the theme and the screen JSON files, compares them with the names the builders bind, and
 * builds screens from them. Check works on a folder the caller names and reports the first fault
 * as text. Theme, Look, Colour and Build go through Shipped instead, which reads the app's own ui
 * folder when first needed and throws on a fault. Both paths take their files and binds from All.
 * The reads are shared state in a function static: Forget marks them stale, and the next access
 * appends a new read.
 */
#include "Scenes/ScreenFiles.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "Art/Art.h"
#include "Scenes/BootScene.h"
#include "Scenes/CardScreens.h"
#include "Scenes/DailyScreens.h"
#include "Scenes/EconomyScreens.h"
#include "Scenes/IndicatorScreens.h"
#include "Scenes/QuestScreens.h"
#include "Scenes/RunScreens.h"
#include "Scenes/SeasonalEventScreens.h"
#include "Scenes/SettingsScreen.h"
#include "Scenes/WheelScreens.h"
#include "engine/platform/AssetPaths.h"

using namespace qf;

namespace ScreenFiles {
namespace {

// Looks the game's code uses by name (popup frames), beside those the screen files name.
const char* const CodeLooks[] = {"popupFrame",  "panelHeader", "buttonRound", "dim",
                                 "panel",       "panelDark",   "buttonGreen", "buttonOrange",
                                 "sliderTrack", "sliderFill",  "sliderKnob",  "dropdown",
                                 "scrollBg",    "white"};
// Colours the game's code takes by name (UiBuilder's defaults).
const char* const CodeColours[] = {"ink",           "white",        "cream",      "dim",
                                   "controlButton", "controlTrack", "controlFill"};

// A missing name ends the search, so a theme without the look "dim" gives "<path>: looks/dim:
// ...". That name is in both lists, so the theme must have it as a look and as a colour. On false,
// `theme` may already be filled.
bool LoadTheme(const std::string& uiDir, ThemeFile& theme, std::string& error) {
  if (!ThemeFile::Load(uiDir + "/theme.json", Sprites(), theme, error)) return false;
  for (const char* look : CodeLooks)
    if (!theme.looks.count(look)) {
      error = theme.path + ": looks/" + look + ": the game uses this look but the file lacks it";
      return false;
    }
  for (const char* colour : CodeColours)
    if (!theme.colors.count(colour)) {
      error =
          theme.path + ": colors/" + colour + ": the game uses this colour but the file lacks it";
      return false;
    }
  return true;
}

}  // namespace

// Put together once, on the first call. The order here is the order of checking, so it decides
// which fault is reported first.
const std::vector<Screen>& All() {
  using K = ScreenElementKind;
  static const std::vector<Screen> screens = [] {
    // The engine's demo scene (samples/), which binds its file itself.
    std::vector<Screen> all = {{"DemoUI.json",
                                {{"DemoUI", K::Element},
                                 {"OpenPopupButton", K::Button},
                                 {"Popup", K::Element},
                                 {"Background", K::Image},
                                 {"Panel", K::Panel},
                                 {"TapButton", K::Button},
                                 {"TapCount", K::Text},
                                 {"VolumeLabel", K::Text},
                                 {"VolumeSlider", K::Slider},
                                 {"LanguageDropdown", K::Dropdown},
                                 {"CloseButton", K::Button}}}};
    // Copies the rows, so a list returned by value, as from RunScreenFiles, may be a temporary.
    auto add = [&all](const std::vector<Screen>& files) {
      all.insert(all.end(), files.begin(), files.end());
    };
    add(BootScreenFiles());
    add(RunScreenFiles());
    add({SettingsScreenFile(), SessionEffectsScreenFile()});
    add(QuestScreens::Files());
    add(EconomyScreens::Files());
    add(WheelScreens::Files());
    add(CardScreens::Files());
    add(SeasonalEventScreens::Files());
    return all;
  }();
  return screens;
}

const SpriteCatalog& Sprites() {
  static const SpriteCatalog catalog{[](const std::string& n) { return Art::IsUiSpriteName(n); },
                                     [](const std::string& n) { return Art::UiSprite(n); }};
  return catalog;
}

// Uses local objects, so a passing Check leaves what Build uses unchanged until Forget is called.
// The theme comes first because each screen is loaded against it.
bool Check(const std::string& uiDir, std::string& error) {
  ThemeFile theme;
  if (!LoadTheme(uiDir, theme, error)) return false;
  for (const Screen& s : All()) {
    ScreenFile file;
    if (!ScreenFile::Load(uiDir + "/" + s.file, theme, Sprites(), file, error)) return false;
    if (!file.CheckBinds(s.binds, error)) return false;
  }
  return true;
}

namespace {

// One complete read; `screens` is keyed by the name Build takes, without ".json".
struct Files {
  ThemeFile theme;
  std::map<std::string, ScreenFile> screens;
};

// Every read of the shipped files, the current one last. A reload adds one and keeps the older
// ones: code may still hold a look or a style of them.
struct Reads {
  // Held by pointer so that a read keeps its address when the vector grows, and references into it
  // stay valid.
  std::vector<std::unique_ptr<const Files>> all;
  // True at first so that the first access reads. False implies that `all` is not empty, which
  // Shipped relies on for back().
  bool stale = true;
};
Reads& ShippedReads() {
  static Reads reads;
  return reads;
}

// If reading throws, nothing is appended and `stale` stays true, so the next call tries again.
const Files& Shipped() {
  Reads& reads = ShippedReads();
  if (!reads.stale) return *reads.all.back();
  reads.all.push_back(std::make_unique<const Files>([] {
    Files f;
    const std::string dir = AssetPaths::Path("ui");
    std::string error;
    bool ok = LoadTheme(dir, f.theme, error);
    for (const Screen& s : All()) {
      if (!ok) break;
      // Cuts the five characters of ".json": "DemoUI.json" has 11, so its key is the first 6,
      // "DemoUI".
      ScreenFile& file = f.screens[s.file.substr(0, s.file.size() - 5)];
      ok = ScreenFile::Load(dir + "/" + s.file, f.theme, Sprites(), file, error) &&
           file.CheckBinds(s.binds, error);
    }
    // The app checks these files before it builds anything; a fault here means they changed
    // while it ran.
    if (!ok) throw std::runtime_error(error);
    return f;
  }()));
  reads.stale = false;
  return *reads.all.back();
}

}  // namespace

void Forget() { ShippedReads().stale = true; }

const ThemeFile& Theme() { return Shipped().theme; }

// LoadTheme has already made sure of the names in CodeLooks, so the throw is for a name missing
// from that list too.
const ThemeLook& Look(const std::string& name) {
  auto it = Theme().looks.find(name);
  if (it == Theme().looks.end())
    throw std::runtime_error(Theme().path + ": looks/" + name +
                             ": the game uses this look but the file lacks it");
  return it->second;
}

Color Colour(const std::string& name) {
  auto it = Theme().colors.find(name);
  if (it == Theme().colors.end())
    throw std::runtime_error(Theme().path + ": colors/" + name +
                             ": the game uses this colour but the file lacks it");
  return it->second;
}

// Takes `files` once, so the screen and its theme come from the same read. "DemoUI" is found;
// "DemoUI.json" throws.
BuiltScreen Build(GameObject* parent, const std::string& screen) {
  const Files& files = Shipped();
  auto it = files.screens.find(screen);
  if (it == files.screens.end()) throw std::runtime_error("no screen file \"" + screen + "\"");
  Art::EnsureBuilt();
  return BuildScreen(parent, it->second, files.theme, Sprites());
}

}  // namespace ScreenFiles
