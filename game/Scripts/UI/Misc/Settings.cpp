/*
 * Connects the settings controls to the places their values are kept and applied. BindControls
 * hooks each control's change notification to an operation, which reads the control's current
 * state, applies it and stores it. Show goes the other way, filling the controls from the stored
 * values while ignoreOnValueChanged keeps the operations from acting. A new setting needs both
 * directions and the check of that flag. Language, music and sound go to the save manager, the
 * rest to ComfortSettings.
 */
#include "UI/Misc/Settings.h"

#include <cmath>

#include "Managers/AudioManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/SaveManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace qf;

namespace {

void Click(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}

}  // namespace

void Settings::Awake() { PopupUI::Awake(); }

void Settings::BindControls() {
  // The handlers capture a Ref, so a notification that comes after the popup is destroyed finds
  // null and does nothing.
  Ref<Settings> self(this);
  if (Dropdown* d = languageDropdown.Get())
    d->onValueChanged.Add(this, [self](int) {
      if (Settings* s = self.Get()) s->OnLanguageChange();
    });
  // One binder serves all the toggles by taking the operation as a member pointer. The notified
  // bool is ignored, because the operation reads the toggle itself.
  auto bindToggle = [this, self](const Ref<Toggle>& toggle, void (Settings::*op)()) {
    if (Toggle* t = toggle.Get())
      t->onValueChanged.Add(this, [self, op](bool) {
        if (Settings* s = self.Get()) (s->*op)();
      });
  };
  bindToggle(musicToggle, &Settings::OnMusicChange);
  bindToggle(soundToggle, &Settings::OnSoundChange);
  bindToggle(calibrationToggle, &Settings::OnCalibrationChange);
  bindToggle(reducedMotionToggle, &Settings::OnReducedMotionChange);
  bindToggle(largeTextToggle, &Settings::OnLargeTextChange);
  if (Slider* s = tiltSensitivitySlider.Get()) {
    // Range and rounding are set before the handler is added, so a value adjusted by them is not
    // stored as the player's choice.
    s->SetRange(ComfortSettings::MinSensitivityPercent, ComfortSettings::MaxSensitivityPercent);
    s->SetWholeNumbers(true);
    s->onValueChanged.Add(this, [self](float) {
      if (Settings* st = self.Get()) st->OnTiltSensitivityChange();
    });
  }
}

void Settings::Show() {
  Open();
  // From here to the reset below, the writes to the controls must not be taken for the player's
  // changes. A control written outside this stretch would run its operation, with its click sound
  // and its store.
  ignoreOnValueChanged = true;
  if (Dropdown* d = languageDropdown.Get()) d->SetValue(saveManager.IsLanguageEnglish() ? 1 : 0);
  if (Toggle* t = musicToggle.Get()) t->SetIsOn(saveManager.Music());
  if (Toggle* t = soundToggle.Get()) t->SetIsOn(saveManager.Sounds());
  const int percent = ComfortSettings::TiltSensitivityPercent();
  if (Slider* s = tiltSensitivitySlider.Get()) s->SetValue(static_cast<float>(percent));
  // Written directly, so the label is right even if setting the slider raises no notification.
  ShowSensitivity(percent);
  if (Toggle* t = calibrationToggle.Get()) t->SetIsOn(ComfortSettings::Calibration());
  if (Toggle* t = reducedMotionToggle.Get()) t->SetIsOn(ComfortSettings::ReducedMotion());
  if (Toggle* t = largeTextToggle.Get()) t->SetIsOn(ComfortSettings::LargeText());
  ignoreOnValueChanged = false;
}

void Settings::OnLanguageChange() {
  if (ignoreOnValueChanged) return;
  Click(languageDropdownSliderAudio);
  Dropdown* d = languageDropdown.Get();
  // Index 1 means English in both the dropdown and the locale list, so their entries must keep the
  // same order. A missing dropdown counts as not English.
  const bool english = d && d->Value() == 1;
  saveManager.SetIsLanguageEnglish(english);
  // The same rule as at boot. The shipped locales are checked at start to hold both entries.
  LocalizationSettings::SetSelectedLocale(english ? 1 : 0);
}

void Settings::OnMusicChange() {
  if (ignoreOnValueChanged) return;
  Toggle* t = musicToggle.Get();
  const bool on = t && t->IsOn();
  audioManager.ChangeMusicVolume(on ? 1.f : 0.f);
  Click(musicSliderAudio);
  saveManager.SetMusic(on);
}

void Settings::OnSoundChange() {
  if (ignoreOnValueChanged) return;
  Toggle* t = soundToggle.Get();
  const bool on = t && t->IsOn();
  // The volume changes before the click plays, so switching sounds on is confirmed by an audible
  // click, while switching them off silences it.
  AudioListener::SetVolume(on ? 1.f : 0.f);
  Click(soundsSliderAudio);
  saveManager.SetSounds(on);
}

void Settings::SwitchSounds() {
  // Only the toggle is flipped; OnSoundChange does the rest through the notification, so this has
  // no effect on the sound before BindControls has run.
  if (Toggle* t = soundToggle.Get()) t->SetIsOn(!t->IsOn());
}

void Settings::SwitchMusic() {
  if (Toggle* t = musicToggle.Get()) t->SetIsOn(!t->IsOn());
}

void Settings::OpenSupport() { Application::OpenURL(SupportUrl.c_str()); }

void Settings::OnTiltSensitivityChange() {
  Slider* s = tiltSensitivitySlider.Get();
  if (!s) return;
  // Rounds to the nearest whole percent, where a plain cast would cut 149.9 down to 149.
  const int percent = static_cast<int>(std::lround(s->Value()));
  // The label is updated before the flag is checked, so it follows the slider during Show too,
  // while storing is left to the player's own changes.
  ShowSensitivity(percent);
  if (ignoreOnValueChanged) return;
  ComfortSettings::SetTiltSensitivityPercent(percent);
}

void Settings::ShowSensitivity(int percent) {
  if (Text* t = tiltSensitivityText.Get()) t->SetText(std::to_string(percent) + " %");
}

void Settings::OnCalibrationChange() {
  if (ignoreOnValueChanged) return;
  // A missing toggle leaves the stored value as it is, unlike music and sound, where it counts as
  // off.
  if (Toggle* t = calibrationToggle.Get()) ComfortSettings::SetCalibration(t->IsOn());
}

void Settings::OnReducedMotionChange() {
  if (ignoreOnValueChanged) return;
  if (Toggle* t = reducedMotionToggle.Get()) ComfortSettings::SetReducedMotion(t->IsOn());
}

void Settings::OnLargeTextChange() {
  if (ignoreOnValueChanged) return;
  Toggle* t = largeTextToggle.Get();
  if (!t) return;
  // ApplyTextScale takes no argument, so the new choice has to be stored before it is called.
  ComfortSettings::SetLargeText(t->IsOn());
  ComfortSettings::ApplyTextScale();
}
