/*
 * Builds a settings popup over the boot managers and checks that its controls, the stored settings
 * and their effects on sound, text and language agree. Values travel two ways: Show writes the
 * settings into the controls, and a changed control writes its setting through its notification.
 * The ignoreOnValueChanged flag keeps the first way from setting off the second. Much of what the
 * tests change is static, so the fixture's destructor puts it back for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/AudioManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameSounds.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/Settings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace qf;

// The boot managers and a settings popup of plain controls, wired as the scene builder wires it.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    BootSceneOptions offline;
    // The list is set but empty, which leaves the managers no time site to ask, so the tests do
    // not depend on a network.
    offline.timeSites = std::vector<std::string>{};
    const BootManagers& managers = BuildBootManagers(scene, offline);
    engine.RunFrames(1);
    // Localisation is requested and given two frames before any control exists, since the tests
    // select and read locales by index.
    LocalizationSettings::InitializationOperation();
    engine.RunFrames(2);

    GameObject* canvas = UiBuilder::Canvas(scene, "PopupsCanvas", 100);
    GameObject* root = UiBuilder::Element(canvas, "SettingsPopup");
    GameObject* bg = UiBuilder::Element(root, "Background");
    bg->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    bg->SetActive(false);
    GameObject* panel = UiBuilder::Element(root, "Panel");
    panel->AddComponent<PopupAnimator>();
    // The control's type appears only in the return value and cannot be deduced from the
    // arguments. That is why the calls below spell out operator() with the type.
    auto control = [panel]<class T>(const char* name) {
      return UiBuilder::Element(panel, name)->AddComponent<T>();
    };
    auto* dropdown = control.operator()<Dropdown>("SettingsLanguageDropdown");
    // The order carries meaning: entry 0 is locale 0 with the English flag off, and entry 1 is
    // locale 1 with the flag on. Swapping the two would break the language checks.
    dropdown->SetOptions({"Polski", "English"});
    auto* music = control.operator()<Toggle>("SettingsMusicToggle");
    auto* sound = control.operator()<Toggle>("SettingsSoundToggle");
    auto* slider = control.operator()<Slider>("SettingsTiltSensitivitySlider");
    auto* percent = control.operator()<Text>("SettingsTiltSensitivityText");
    auto* calibration = control.operator()<Toggle>("SettingsCalibrationToggle");
    auto* reduced = control.operator()<Toggle>("SettingsReducedMotionToggle");
    auto* large = control.operator()<Toggle>("SettingsLargeTextToggle");
    // Each click sound gets a child object and a source of its own, so that Clicks can tell how
    // many controls made a sound.
    auto click = [root](const char* name) {
      return root->CreateChild(name)->AddComponent<AudioSource>(GameSounds::Click());
    };
    // The popup starts closed, with its panel and background inactive, so that Show has something
    // to open.
    panel->SetActive(false);
    settings = root->AddComponent<Settings>(managers.save, managers.audio);
    settings->background = bg;
    settings->popup = panel;
    settings->languageDropdown = dropdown;
    settings->musicToggle = music;
    settings->soundToggle = sound;
    settings->tiltSensitivitySlider = slider;
    settings->tiltSensitivityText = percent;
    settings->calibrationToggle = calibration;
    settings->reducedMotionToggle = reduced;
    settings->largeTextToggle = large;
    settings->languageDropdownSliderAudio = click("LanguageClick");
    settings->musicSliderAudio = click("MusicClick");
    settings->soundsSliderAudio = click("SoundClick");
    settings->Awake();  // the fields were set after the object woke: take the creation step again
    // Connects the controls' notifications to the settings, which needs the control fields
    // assigned above. Without it, setting a control's value in a test would change nothing else.
    settings->BindControls();
    engine.RunFrames(1);
    save = SaveManager::instance;
    audio = AudioManager::instance;
  }
  // Runs before the members are destroyed, so the engine still exists while the static state is
  // reset.
  ~SettingsTest() override {
    // The support page test installs an opener that refers to a local vector, so it must not stay
    // in place once that test has ended.
    Application::SetURLOpener(nullptr);
    Text::SetTextScale(1.f);
    AudioListener::SetVolume(1.f);
    TweenManager::Main().KillAll();
    LocalizationSettings::Reset();
  }

  // Every setting as one comparable line.
  std::string Everything() const {
    // Joins the stored flags with what has been applied from them: the locale, both volumes and
    // the text scale. A notification that alters only one side therefore still changes the line.
    return std::to_string(save->IsLanguageEnglish()) + std::to_string(save->Music()) +
           std::to_string(save->Sounds()) + " locale " +
           std::to_string(LocalizationSettings::SelectedLocaleIndex()) + " listener " +
           std::to_string(AudioListener::Volume()) + " music " +
           std::to_string(audio->music->Volume()) + " tilt " +
           std::to_string(ComfortSettings::TiltSensitivityPercent()) +
           std::to_string(ComfortSettings::Calibration()) +
           std::to_string(ComfortSettings::ReducedMotion()) +
           std::to_string(ComfortSettings::LargeText()) + " text " +
           std::to_string(Text::TextScale());
  }
  // Counts the sources playing at this moment, not the clicks made so far. A click that has
  // already ended is not counted.
  int Clicks() const {
    int n = 0;
    for (auto* s : {settings->languageDropdownSliderAudio.Get(), settings->musicSliderAudio.Get(),
                    settings->soundsSliderAudio.Get()})
      n += s->IsPlaying();
    return n;
  }

  // Declared before the engine, so the log is captured while the engine is built and until after
  // it is destroyed.
  std::unique_ptr<LogCapture> quiet = std::make_unique<LogCapture>();
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Boot");
  Settings* settings = nullptr;
  SaveManager* save = nullptr;
  AudioManager* audio = nullptr;
};

// Writing the controls raises their change notifications; none of them may change a setting.
TEST_F(SettingsTest, OpeningTheSettingsNeverChangesASetting) {
  struct Case {
    bool english, music, sounds;
    int sensitivity;
    bool calibration, reducedMotion, largeText;
  };
  // Each flag appears both on and off across the rows, and no two rows share a sensitivity.
  const Case cases[] = {{true, true, true, 100, false, false, false},
                        {false, false, false, 50, true, true, true},
                        {true, false, true, 200, false, true, false},
                        {false, true, false, 150, true, false, true}};
  for (const Case& c : cases) {
    // Controls left showing the opposite, so writing each one is a change it notifies.
    settings->ignoreOnValueChanged = true;
    // English is entry 1, so choosing 0 for an English row shows the wrong language on purpose.
    // The slider is not preset: from the second row on it still holds the previous row's
    // sensitivity, which differs as well.
    settings->languageDropdown->SetValue(c.english ? 0 : 1);
    settings->musicToggle->SetIsOn(!c.music);
    settings->soundToggle->SetIsOn(!c.sounds);
    settings->calibrationToggle->SetIsOn(!c.calibration);
    settings->reducedMotionToggle->SetIsOn(!c.reducedMotion);
    settings->largeTextToggle->SetIsOn(!c.largeText);
    settings->ignoreOnValueChanged = false;
    save->SetIsLanguageEnglish(c.english);
    save->SetMusic(c.music);
    save->SetSounds(c.sounds);
    ComfortSettings::SetTiltSensitivityPercent(c.sensitivity);
    ComfortSettings::SetCalibration(c.calibration);
    ComfortSettings::SetReducedMotion(c.reducedMotion);
    ComfortSettings::SetLargeText(c.largeText);
    // Taken after the settings have the row's values while the controls still disagree. If Show
    // let a control's old or new value through as a user's change, this line would no longer
    // match.
    const std::string before = Everything();
    engine.RunFrames(30);  // earlier clicks have ended

    settings->Show();
    EXPECT_EQ(Everything(), before);
    // A control changed by the player clicks, so silence is a second sign that no notification was
    // acted on.
    EXPECT_EQ(Clicks(), 0);
    // The controls must now show the row's values. Without these checks a Show that wrote nothing
    // would pass the comparison above.
    EXPECT_EQ(settings->languageDropdown->Value(), c.english ? 1 : 0);
    EXPECT_EQ(settings->musicToggle->IsOn(), c.music);
    EXPECT_EQ(settings->soundToggle->IsOn(), c.sounds);
    EXPECT_EQ(settings->tiltSensitivitySlider->Value(), c.sensitivity);
    EXPECT_EQ(settings->tiltSensitivityText->GetText(), std::to_string(c.sensitivity) + " %");
    EXPECT_EQ(settings->calibrationToggle->IsOn(), c.calibration);
    EXPECT_EQ(settings->reducedMotionToggle->IsOn(), c.reducedMotion);
    EXPECT_EQ(settings->largeTextToggle->IsOn(), c.largeText);
    // If the flag stayed up after Show, the player's own changes would be ignored from then on.
    EXPECT_FALSE(settings->ignoreOnValueChanged);
    // The frames let the closing finish before the next row opens the popup again.
    settings->Close();
    engine.RunFrames(30);
  }
}

TEST_F(SettingsTest, MusicOffSilencesTheMusicOnlyAndSoundOffTheEffectsOnly) {
  // Both switches flip the current value, so the test fixes the starting state instead of relying
  // on the defaults.
  save->SetMusic(true);
  save->SetSounds(true);
  settings->Show();
  ASSERT_TRUE(audio->music->IsPlaying());
  settings->SwitchMusic();
  EXPECT_FALSE(save->Music());
  // Music is silenced on its own source while the listener stays at full volume, which keeps the
  // effects audible.
  EXPECT_EQ(audio->music->Volume(), 0.f);
  EXPECT_EQ(AudioListener::Volume(), 1.f);
  EXPECT_TRUE(settings->musicSliderAudio->IsPlaying());
  EXPECT_TRUE(audio->music->IsPlaying());  // still looping, silently

  // Music comes back on first, so that the checks below see the sound switch alone.
  settings->SwitchMusic();
  settings->SwitchSounds();
  EXPECT_TRUE(save->Music());
  EXPECT_FALSE(save->Sounds());
  EXPECT_EQ(AudioListener::Volume(), 0.f);
  EXPECT_EQ(audio->music->EffectiveVolume(), 1.f);  // the music ignores the listener
  // The effects have no volume change of their own here: the listener's zero brings the effective
  // volume of each source to zero, and switching back restores them.
  for (const Sound& s : audio->sounds) EXPECT_EQ(s.source->EffectiveVolume(), 0.f) << s.name;
  settings->SwitchSounds();
  EXPECT_TRUE(save->Sounds());
  for (const Sound& s : audio->sounds) EXPECT_GT(s.source->EffectiveVolume(), 0.f) << s.name;
}

TEST_F(SettingsTest, TheLanguageListSelectsTheLocaleAndRecordsTheFlag) {
  settings->Show();
  // Covers the change in both directions, 0 to 1 and 1 to 0, and ends on Polish for the lookup
  // below.
  const int cases[] = {0, 1, 0};
  for (int entry : cases) {
    settings->languageDropdown->SetValue(entry);
    EXPECT_EQ(save->IsLanguageEnglish(), entry == 1);
    EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), entry);
  }
  // The selected locale must serve its own text straight away, with no frame run since the
  // selection.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("UI", "music"), "Muzyka");
}

TEST_F(SettingsTest, TheSupportPageGoesToTheBrowserAsItIs) {
  std::vector<std::string> opened;
  // Stands in for the browser and records each address it is given. It returns true every time, so
  // a false result from OpenURL below can only come from OpenURL itself.
  Application::SetURLOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  settings->OpenSupport();
  ASSERT_EQ(opened, std::vector<std::string>{Settings::SupportUrl});
  // Only web addresses leave the game; anything else is refused before the opener.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "; rm -rf ~"})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  // Still the one support address, so none of the refused strings reached the opener.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SettingsTest, ComfortControlsWriteTheirOwnPreferencesAndApplyAtOnce) {
  settings->Show();
  // The comfort values are kept under preference keys of their own. The save record is taken here
  // and must be identical after all four have changed.
  const std::string record = save->GetSaveString();
  // A slider position between two whole percents is stored as a whole one: 173.4 becomes 173 in
  // the setting, in the label and in the store.
  settings->tiltSensitivitySlider->SetValue(173.4f);
  EXPECT_EQ(ComfortSettings::TiltSensitivityPercent(), 173);
  EXPECT_EQ(settings->tiltSensitivityText->GetText(), "173 %");
  settings->calibrationToggle->SetIsOn(true);
  settings->reducedMotionToggle->SetIsOn(true);
  settings->largeTextToggle->SetIsOn(true);
  // The larger text applies within the notification itself, as no frame has run since the toggle
  // changed.
  EXPECT_EQ(Text::TextScale(), ComfortSettings::LargeTextScale);
  const PreferenceStore& store = PreferenceStore::Main();
  // The store holds these values as text, with "1" for a flag that is on.
  EXPECT_EQ(store.GetString(ComfortSettings::TiltSensitivityKey), "173");
  EXPECT_EQ(store.GetString(ComfortSettings::CalibrationKey), "1");
  EXPECT_EQ(store.GetString(ComfortSettings::ReducedMotionKey), "1");
  EXPECT_EQ(store.GetString(ComfortSettings::LargeTextKey), "1");
  EXPECT_EQ(save->GetSaveString(), record);
  // Switching off has to restore the scale to exactly 1, not just record the flag.
  settings->largeTextToggle->SetIsOn(false);
  EXPECT_EQ(Text::TextScale(), 1.f);
}

}  // namespace
