#include "Scenes/SettingsScreen.h"

#include <string>
#include <vector>

#include "Scenes/GameSounds.h"
#include "Scenes/ScreenFiles.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace qf;

Settings* BuildSettingsPopup(GameObject* canvas) {
  BuiltScreen screen = ScreenFiles::Build(canvas, "SettingsPopup");
  GameObject* panel = screen.Get("SettingsPopupPopup");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  auto* settings = screen.root->AddComponent<Settings>();
  settings->background = screen.Get("SettingsPopupBackground");
  settings->popup = panel;

  // Entry 0 the other language, entry 1 English: the order of the locales (checked at start).
  std::vector<std::string> languages;
  for (const Locale& l : LocalizationSettings::AvailableLocales())
    languages.push_back(l.name.empty() ? l.code : l.name);
  auto* dropdown = screen.Get<Dropdown>("SettingsLanguageDropdown");
  dropdown->SetOptions(languages);
  settings->languageDropdown = dropdown;
  settings->musicToggle = screen.Get<Toggle>("SettingsMusicToggle");
  settings->soundToggle = screen.Get<Toggle>("SettingsSoundToggle");
  settings->tiltSensitivitySlider = screen.Get<Slider>("SettingsTiltSensitivitySlider");
  settings->tiltSensitivityText = screen.Get<Text>("SettingsTiltSensitivityText");
  settings->calibrationToggle = screen.Get<Toggle>("SettingsCalibrationToggle");
  settings->reducedMotionToggle = screen.Get<Toggle>("SettingsReducedMotionToggle");
  settings->largeTextToggle = screen.Get<Toggle>("SettingsLargeTextToggle");
  // The controls' clicks are sound effects: they follow the sounds switch.
  auto click = [&screen](const char* owner) {
    return screen.Get(owner)->AddComponent<AudioSource>(GameSounds::Click(), 0.6f);
  };
  settings->languageDropdownSliderAudio = click("SettingsLanguageDropdown");
  settings->musicSliderAudio = click("SettingsMusicToggle");
  settings->soundsSliderAudio = click("SettingsSoundToggle");
  settings->BindControls();

  Ref<Settings> ref(settings);
  auto* support = screen.Get<qf::Button>("SettingsSupportButton");
  support->onClick.Add(support, [ref] {
    if (Settings* s = ref.Get()) s->OpenSupport();
  });
  auto* close = screen.Get<qf::Button>("SettingsCloseButton");
  close->onClick.Add(close, [ref] {
    if (Settings* s = ref.Get()) s->Close();
  });
  return settings;
}
