/*
 * Binds the settings popup's file to a Settings component: its controls, their click sounds and
 * the support button. SettingsRows describes the bindings once. SettingsScreenFile runs it with a
 * null target to list the names the file must have, and BuildSettingsPopup runs it to bind the
 * real popup.
 */
#include "Scenes/SettingsScreen.h"

#include <string>
#include <vector>

#include "Scenes/GameSounds.h"
#include "Scenes/PopupBuilder.h"
#include "Scenes/ScreenFiles.h"
#include "UI/Misc/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace qf;

namespace {

using K = ScreenElementKind;

// Shared by the listing and the build, so both expect the same close button.
const PopupBuilder::Frame SettingsFrame{{"SettingsCloseButton"}, true};

void SettingsRows(ScreenTable& t, Settings* settings) {
  // Entry 0 the other language, entry 1 English: the order of the locales (checked at start).
  t.With("SettingsLanguageDropdown", K::Dropdown, [settings](GameObject* g) {
    // Filled in the order of AvailableLocales, so a dropdown index is also a locale index. A
    // locale without a name shows its code.
    std::vector<std::string> languages;
    for (const Locale& l : LocalizationSettings::AvailableLocales())
      languages.push_back(l.name.empty() ? l.code : l.name);
    auto* dropdown = g->GetComponent<Dropdown>();
    dropdown->SetOptions(languages);
    settings->languageDropdown = dropdown;
  });
  t.Field("SettingsMusicToggle", K::Toggle, settings, &Settings::musicToggle);
  t.Field("SettingsSoundToggle", K::Toggle, settings, &Settings::soundToggle);
  t.Field("SettingsTiltSensitivitySlider", K::Slider, settings, &Settings::tiltSensitivitySlider);
  t.Field("SettingsTiltSensitivityText", K::Text, settings, &Settings::tiltSensitivityText);
  t.Field("SettingsCalibrationToggle", K::Toggle, settings, &Settings::calibrationToggle);
  t.Field("SettingsReducedMotionToggle", K::Toggle, settings, &Settings::reducedMotionToggle);
  t.Field("SettingsLargeTextToggle", K::Toggle, settings, &Settings::largeTextToggle);
  // The controls' clicks are sound effects: they follow the sounds switch.
  auto click = [&t, settings](const char* owner, Ref<AudioSource> Settings::*member,
                              ScreenElementKind kind) {
    t.With(owner, kind, [settings, member](GameObject* g) {
      settings->*member = g->AddComponent<AudioSource>(GameSounds::Click(), 0.6f);
    });
  };
  // These elements already have rows above; a second row adds the AudioSource to the same element.
  click("SettingsLanguageDropdown", &Settings::languageDropdownSliderAudio, K::Dropdown);
  click("SettingsMusicToggle", &Settings::musicSliderAudio, K::Toggle);
  click("SettingsSoundToggle", &Settings::soundsSliderAudio, K::Toggle);
  // Comes after the rows that fill the controls and sounds, so that with rows bound in this order
  // BindControls finds those fields set.
  t.With("SettingsPopup", K::Element, [settings](GameObject*) { settings->BindControls(); });
  t.Tap("SettingsSupportButton", settings, &Settings::OpenSupport);
}

}  // namespace

ScreenFiles::Screen SettingsScreenFile() {
  return {
      "SettingsPopup.json",
      PopupBuilder::Table<Settings>("SettingsPopup", nullptr, SettingsFrame, SettingsRows).Binds()};
}

// `save` and `audio` go to the Settings constructor, before any row needs the component.
Settings* BuildSettingsPopup(GameObject* canvas, SaveManager& save, AudioManager& audio) {
  return PopupBuilder::Build<Settings>(canvas, "SettingsPopup", SettingsFrame, SettingsRows, save,
                                       audio);
}
