#include "Scenes/ScreenFiles.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "Art/Art.h"
#include "Scenes/CardScreens.h"
#include "Scenes/DailyScreens.h"
#include "Scenes/EconomyScreens.h"
#include "Scenes/SeasonalEventScreens.h"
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

// The screens other than the popups.
const std::vector<Screen>& Fixed();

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

std::vector<ScreenBind> PopupBinds(const std::string& popup) {
  using K = ScreenElementKind;
  return {{popup, K::Element},
          {popup + "Background", K::Image},
          {popup + "Popup", K::Panel},
          {popup + "CloseButton", K::Button}};
}

const std::vector<Screen>& All() {
  using K = ScreenElementKind;
  static const std::vector<Screen> screens = [] {
    std::vector<Screen> all = Fixed();
    for (Screen& s : all)
      if (s.file == "MenuUI.json")
        for (const ScreenBind& b : DailyScreens::MenuBinds()) s.binds.push_back(b);
    for (const std::string& popup : PopupNames()) {
      Screen s{popup + ".json", PopupBinds(popup)};
      for (const ScreenBind& b : CardScreens::Binds(popup)) s.binds.push_back(b);
      for (const ScreenBind& b : SeasonalEventScreens::Binds(popup)) s.binds.push_back(b);
      if (popup == "AdErrorAlert") s.binds.push_back({"AdErrorAlertOkButton", K::Button});
      if (popup == "FerngrovePopup") s.binds.push_back({"FerngroveButton", K::Button});
      if (popup == "LevelPopup")
        s.binds.insert(s.binds.end(), {{"LevelPopupLevelText", K::Text},
                                       {"LevelPopupRewardName", K::Text},
                                       {"LevelPopupRewardImage", K::Image},
                                       {"LevelPopupNextRewardName", K::Text},
                                       {"LevelPopupNextRewardImage", K::Image},
                                       {"LevelPopupCollectButton", K::Button},
                                       {"LevelPopupCollectDoubleButton", K::Button}});
      all.push_back(std::move(s));
    }
    // The seasonal events' slot template and the menu's event button.
    for (const Screen& e : SeasonalEventScreens::Files()) all.push_back(e);
    for (Screen& s : all)
      if (s.file == "MenuUI.json")
        for (const ScreenBind& b : SeasonalEventScreens::Binds("MenuUI")) s.binds.push_back(b);
    return all;
  }();
  return screens;
}

namespace {

const std::vector<Screen>& Fixed() {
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
        {"QuestlogButtonLevelText", K::Text},
        {"QuestlogButtonExperienceCircleImg", K::Image},
        {"CardsGalleryButton", K::Button}}},
      {"DemoUI.json",  // the engine's demo scene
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
        {"CloseButton", K::Button}}},
      {"Fader.json", {{"Fader", K::Image}}},  // covers scene changes; alpha 0 at rest
      {"SessionUI.json",
       {{"SessionUI", K::Element},
        {"SessionPanel", K::Element},
        {"ScoreText", K::Text},
        {"SessionCoinsText", K::Text},
        {"PauseButton", K::Button},
        {"KeysCounter", K::Panel},
        {"KeysCounterText", K::Text},
        {"KeysCounterIcon", K::Image},
        {"TokenCounter", K::Panel},
        {"TokenCounterText", K::Text},
        {"TokenCounterIcon", K::Image},
        {"TokenCounterFlyingToken", K::Image}}},
      {"SeasonalNewLevelShower.json",
       {{"SeasonalNewLevelShower", K::Element},
        {"SeasonalNewLevelShowerElement", K::Panel},
        {"SeasonalNewLevelShowerElementIcon", K::Image},
        {"SeasonalNewLevelShowerLevelText", K::Text}}},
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
      {"SettingsPopup.json",
       {{"SettingsPopup", K::Element},
        {"SettingsPopupBackground", K::Image},
        {"SettingsPopupPopup", K::Panel},
        {"SettingsCloseButton", K::Button},
        {"SettingsLanguageDropdown", K::Dropdown},
        {"SettingsMusicToggle", K::Toggle},
        {"SettingsSoundToggle", K::Toggle},
        {"SettingsTiltSensitivitySlider", K::Slider},
        {"SettingsTiltSensitivityText", K::Text},
        {"SettingsCalibrationToggle", K::Toggle},
        {"SettingsReducedMotionToggle", K::Toggle},
        {"SettingsLargeTextToggle", K::Toggle},
        {"SettingsSupportButton", K::Button}}},
      {"QuestLog.json",
       {{"QuestLog", K::Element},
        {"QuestLogBackground", K::Image},
        {"QuestLogPopup", K::Panel},
        {"QuestLogCloseButton", K::Button},
        {"QuestLogQuestCounter", K::Text},
        {"QuestLogMainRewardTitle", K::Text},
        {"QuestLogMainRewardImage", K::Image},
        {"QuestLogProgressBar", K::Slider},
        {"QuestLogSmallRewardCoins0", K::Text},
        {"QuestLogSmallRewardCoins1", K::Text},
        {"QuestLogSmallRewardCoins2", K::Text},
        {"QuestLogLineLevels0", K::Text},
        {"QuestLogLineLevels1", K::Text},
        {"QuestLogLineLevels2", K::Text},
        {"QuestLogLineLevels3", K::Text},
        {"CurrentQuestsList", K::Element},
        {"CurrentQuestsListLevelText", K::Text}}},
      {"QuestsShower.json", {{"QuestsShower", K::Element}}},
      {"QuestElement.json",
       {{"QuestElement", K::Panel},
        {"QuestElementImage", K::Image},
        {"QuestElementTitle", K::Text},
        {"QuestElementDescription", K::Text},
        {"QuestElementSteps", K::Element},
        {"QuestElementCheckmark", K::Image}}},
      {"SessionEffectsUI.json",
       {{"SessionEffects", K::Element},
        {"SessionEffectsUI", K::Element},
        {"SessionEffectsUIBoostElement", K::Element},
        {"SessionEffectsUIBoostElementButton", K::Button},
        {"SessionEffectsUIBoostElementPriceIndicator", K::Panel},
        {"SessionEffectsUIBoostElementPrice_Text", K::Text},
        {"SessionEffectsUIBoostElementAmmountIndicator", K::Panel},
        {"SessionEffectsUIBoostElementAmmount_Text", K::Text},
        {"SessionEffectsUIMagnetElement", K::Element},
        {"SessionEffectsUIMagnetElementButton", K::Button},
        {"SessionEffectsUIMagnetElementPriceIndicator", K::Panel},
        {"SessionEffectsUIMagnetElementPrice_Text", K::Text},
        {"SessionEffectsUIMagnetElementAmmountIndicator", K::Panel},
        {"SessionEffectsUIMagnetElementAmmount_Text", K::Text},
        {"SessionEffectsUIDoubleCoinsElement", K::Element},
        {"SessionEffectsUIDoubleCoinsElementButton", K::Button},
        {"SessionEffectsUIDoubleCoinsElementPriceIndicator", K::Panel},
        {"SessionEffectsUIDoubleCoinsElementPrice_Text", K::Text},
        {"SessionEffectsUIDoubleCoinsElementAmmountIndicator", K::Panel},
        {"SessionEffectsUIDoubleCoinsElementAmmount_Text", K::Text}}},
      {"AdView.json",
       {{"AdOverlay", K::Element},
        {"AdView", K::Image},
        {"AdArt", K::Image},
        {"AdTitleText", K::Text},
        {"AdBodyText", K::Text},
        {"AdCountdownText", K::Text},
        {"AdCloseButton", K::Button}}},
      {"ConsentForm.json",
       {{"ConsentForm", K::Element},
        {"ConsentFormBackground", K::Image},
        {"ConsentFormPopup", K::Panel},
        {"ConsentFormAcceptButton", K::Button},
        {"ConsentFormDeclineButton", K::Button}}},
      {"ServicesAlert.json",
       {{"ServicesAlert", K::Element},
        {"ServicesAlertBackground", K::Image},
        {"ServicesAlertPopup", K::Panel},
        {"ServicesAlertManualSignInButton", K::Button},
        {"ServicesAlertCloseButton", K::Button}}},
      {"LeaderboardScreen.json",
       {{"LeaderboardScreen", K::Element},
        {"LeaderboardScreenBackground", K::Image},
        {"LeaderboardScreenPopup", K::Panel},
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
  // The economy's and the fortune wheel's screens come with their builders.
  static const std::vector<Screen> all = [] {
    std::vector<Screen> v = screens;
    for (const Screen& e : EconomyScreens::Files()) v.push_back(e);
    for (const Screen& w : WheelScreens::Files()) v.push_back(w);
    return v;
  }();
  return all;
}

}  // namespace

// The registry's popups without a builder of their own: a frame with a title and a close button.
// The economy's popups come with their builders (EconomyScreens).
const std::vector<std::string>& PopupNames() {
  static const std::vector<std::string> names = {"CardPopup",
                                                 "CaseOpeningPopup",
                                                 "CaseOpeningResultPopup",
                                                 "CardsGalleryPopup",
                                                 "AdErrorAlert",
                                                 "LevelPopup",
                                                 "SeasonalEventPopup",
                                                 "SeasonalEventFinishedPopup",
                                                 "SeasonalEventCollectPopup",
                                                 "SeasonalEventSkipTierPopup",
                                                 "FerngrovePopup"};
  return names;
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

// Every read of the shipped files, the current one last. A reload adds one and keeps the older
// ones: code may still hold a look or a style of them.
struct Reads {
  std::vector<std::unique_ptr<const Files>> all;
  bool stale = true;
};
Reads& ShippedReads() {
  static Reads reads;
  return reads;
}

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

BuiltScreen Build(GameObject* parent, const std::string& screen) {
  const Files& files = Shipped();
  auto it = files.screens.find(screen);
  if (it == files.screens.end()) throw std::runtime_error("no screen file \"" + screen + "\"");
  Art::EnsureBuilt();
  return BuildScreen(parent, it->second, files.theme, Sprites());
}

}  // namespace ScreenFiles
