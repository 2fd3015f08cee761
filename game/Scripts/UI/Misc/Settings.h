#pragma once
#include <string>

#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class AudioSource;
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace qf
class AudioManager;
class SaveManager;

// The settings popup: language, music and sounds (kept in the save record), the support page, and
// the comfort settings (kept in the preference store, see ComfortSettings). Reached through
// PopupsCanvas::SettingsPopup() and opened with Show().
//
// Show writes the controls from the stored settings with ignoreOnValueChanged set, so opening the
// popup never changes a setting although writing a control raises its change notification. Every
// change after that applies at once: the texts switch language, the music and the sound effects
// go quiet or play again, the larger text lays the screens out anew. The save record's settings
// reach storage with its next save (at the latest when the app pauses or quits).
//
// Made with the save and audio managers, which outlive it.
class Settings : public SimplePopupUI {
 public:
  Settings(SaveManager& save, AudioManager& audio) : saveManager(save), audioManager(audio) {}

  // The support page, opened in the system's browser (only http and https addresses open).
  static inline std::string SupportUrl = "https://www.korvane.com/quillfen/support";

  // Set by the scene builder before the object wakes.
  qf::Ref<qf::Dropdown> languageDropdown;  // entry 0 the other language, entry 1 English
  qf::Ref<qf::Toggle> musicToggle, soundToggle;
  qf::Ref<qf::AudioSource> languageDropdownSliderAudio, musicSliderAudio, soundsSliderAudio;
  qf::Ref<qf::Slider> tiltSensitivitySlider;  // whole percent, 50..200
  qf::Ref<qf::Text> tiltSensitivityText;      // "150 %"
  qf::Ref<qf::Toggle> calibrationToggle, reducedMotionToggle, largeTextToggle;
  bool ignoreOnValueChanged = false;

  void Show() override;
  void OnLanguageChange();
  void OnMusicChange();
  void OnSoundChange();
  // Flip the switch; its change notification then applies it.
  void SwitchSounds();
  void SwitchMusic();
  void OpenSupport();
  void OnTiltSensitivityChange();
  void OnCalibrationChange();
  void OnReducedMotionChange();
  void OnLargeTextChange();

  // Adds the operations above to the controls' change notifications (the builder calls it once
  // the fields are set).
  void BindControls();

  void Awake() override;

 private:
  SaveManager& saveManager;
  AudioManager& audioManager;
  void ShowSensitivity(int percent);
};
