#include "Scenes/ScreenFiles.h"

#include <map>
#include <stdexcept>

#include "Art/Art.h"
#include "engine/platform/AssetPaths.h"

using namespace qf;

namespace ScreenFiles {
namespace {

// Looks the game's code uses by name (popup frames), beside those the screen files name.
const char* const CodeLooks[] = {"popupFrame", "panelHeader", "buttonRound", "dim"};

bool LoadTheme(const std::string& uiDir, ThemeFile& theme, std::string& error) {
  if (!ThemeFile::Load(uiDir + "/theme.json", Sprites(), theme, error)) return false;
  for (const char* look : CodeLooks)
    if (!theme.looks.count(look)) {
      error = theme.path + ": looks/" + look + ": the game uses this look but the file lacks it";
      return false;
    }
  return true;
}

}  // namespace

const std::vector<Screen>& All() {
  using K = ScreenElementKind;
  static const std::vector<Screen> screens = {
      {"LoadingScreen.json",
       {{"LoadingScreen", K::Element},
        {"LoadingPicture", K::Image},
        {"LoadingText", K::Text},
        {"LoadingBarFill", K::Image}}},
      {"MenuUI.json",
       {{"MenuUI", K::Element},
        {"MenuPanel", K::Element},
        {"CoinsText", K::Text},
        {"GemsText", K::Text},
        {"MenuHighscoreText", K::Text},
        {"PlayButton", K::Button},
        {"OnboardingPanel", K::Element},
        {"OnboardingCloseButton", K::Button},
        // Slots of the menu's other buttons, inactive until their screens bind them.
        {"ShopButton", K::Button},
        {"WardrobeButton", K::Button},
        {"LeaderboardsButton", K::Button},
        {"ChangeToJumperGameModeButton", K::Button},
        {"ChangeToDropperGameModeButton", K::Button},
        {"SettingsButton", K::Button},
        {"QuestlogButton", K::Button},
        {"CardsGalleryButton", K::Button}}},
      {"SessionUI.json",
       {{"SessionUI", K::Element},
        {"SessionPanel", K::Element},
        {"ScoreText", K::Text},
        {"SessionCoinsText", K::Text},
        {"PauseButton", K::Button}}},
      {"PauseUI.json",
       {{"PauseUI", K::Element},
        {"PausePanel", K::Element},
        {"PauseScoreText", K::Text},
        {"PauseHighscoreText", K::Text},
        {"PauseCoinsText", K::Text},
        {"ResumeButton", K::Button},
        {"CountdownPanel", K::Element},
        {"CountdownText", K::Text}}},
      {"RespawnUI.json",
       {{"RespawnUI", K::Element},
        {"RespawnPanel", K::Element},
        {"RespawnScoreText", K::Text},
        {"RespawnCoinsText", K::Text},
        {"RespawnTimer", K::Image},
        {"RespawnButton", K::Button},
        {"DeclineButton", K::Button}}},
      {"DeathUI.json",
       {{"DeathUI", K::Element},
        {"DeathPanel", K::Element},
        {"DeathScoreText", K::Text},
        {"DeathCoinsText", K::Text},
        {"ContinueButton", K::Button}}},
      {"AdView.json",
       {{"AdOverlay", K::Element},
        {"AdView", K::Image},
        {"AdArt", K::Image},
        {"AdTitleText", K::Text},
        {"AdBodyText", K::Text},
        {"AdCountdownText", K::Text},
        {"AdCloseButton", K::Button}}},
      {"AdErrorAlert.json",
       {{"AdErrorAlert", K::Element},
        {"AdErrorAlertBackground", K::Image},
        {"AdErrorAlertPanel", K::Panel},
        {"AdErrorAlertButton", K::Button}}},
      {"ConsentForm.json",
       {{"ConsentForm", K::Element},
        {"ConsentFormBackground", K::Image},
        {"ConsentFormPanel", K::Panel},
        {"ConsentFormAcceptButton", K::Button},
        {"ConsentFormDeclineButton", K::Button}}},
      {"ServicesAlert.json",
       {{"ServicesAlert", K::Element},
        {"ServicesAlertBackground", K::Image},
        {"ServicesAlertPanel", K::Panel},
        {"ServicesAlertManualSignInButton", K::Button},
        {"ServicesAlertCloseButton", K::Button}}},
      {"LeaderboardScreen.json",
       {{"LeaderboardScreen", K::Element},
        {"LeaderboardScreenBackground", K::Image},
        {"LeaderboardScreenPanel", K::Panel},
        {"LeaderboardScreenBoardText", K::Text},
        {"LeaderboardScreenBody", K::Text},
        {"LeaderboardScreenOwnText", K::Text},
        {"LeaderboardScreenRow0", K::Text},
        {"LeaderboardScreenRow1", K::Text},
        {"LeaderboardScreenRow2", K::Text},
        {"LeaderboardScreenRow3", K::Text},
        {"LeaderboardScreenRow4", K::Text},
        {"LeaderboardScreenRow5", K::Text},
        {"LeaderboardScreenRow6", K::Text},
        {"LeaderboardScreenRow7", K::Text},
        {"LeaderboardScreenRow8", K::Text},
        {"LeaderboardScreenRow9", K::Text},
        {"LeaderboardScreenCloseButton", K::Button}}},
  };
  return screens;
}

const SpriteCatalog& Sprites() {
  static const SpriteCatalog catalog{[](const std::string& n) { return Art::IsUiSpriteName(n); },
                                     [](const std::string& n) { return Art::UiSprite(n); }};
  return catalog;
}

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

struct Files {
  ThemeFile theme;
  std::map<std::string, ScreenFile> screens;
};

const Files& Shipped() {
  static const Files files = [] {
    Files f;
    const std::string dir = AssetPaths::Path("ui");
    std::string error;
    bool ok = LoadTheme(dir, f.theme, error);
    for (const Screen& s : All()) {
      if (!ok) break;
      ScreenFile& file = f.screens[s.file.substr(0, s.file.size() - 5)];
      ok = ScreenFile::Load(dir + "/" + s.file, f.theme, Sprites(), file, error) &&
           file.CheckBinds(s.binds, error);
    }
    // The app checks these files before it builds anything; a fault here means they changed
    // while it ran.
    if (!ok) throw std::runtime_error(error);
    return f;
  }();
  return files;
}

}  // namespace

const ThemeFile& Theme() { return Shipped().theme; }

const ThemeLook& Look(const std::string& name) {
  auto it = Theme().looks.find(name);
  if (it == Theme().looks.end())
    throw std::runtime_error(Theme().path + ": looks/" + name +
                             ": the game uses this look but the file lacks it");
  return it->second;
}

BuiltScreen Build(GameObject* parent, const std::string& screen) {
  const Files& files = Shipped();
  auto it = files.screens.find(screen);
  if (it == files.screens.end()) throw std::runtime_error("no screen file \"" + screen + "\"");
  Art::EnsureBuilt();
  return BuildScreen(parent, it->second, files.theme, Sprites());
}

}  // namespace ScreenFiles
