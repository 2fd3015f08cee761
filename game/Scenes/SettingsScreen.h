#pragma once

#include "Scenes/ScreenFiles.h"

class AudioManager;
class SaveManager;
class Settings;

// Builds the settings popup from assets/ui/SettingsPopup.json on the popups canvas and binds its
// controls by name: SettingsLanguageDropdown (the locales' names), SettingsMusicToggle,
// SettingsSoundToggle, SettingsSupportButton, SettingsTiltSensitivitySlider with
// SettingsTiltSensitivityText, SettingsCalibrationToggle, SettingsReducedMotionToggle,
// SettingsLargeTextToggle and SettingsCloseButton. The popup's root is SettingsPopup.
// It is made with the save and audio managers, which outlive it.
Settings* BuildSettingsPopup(qf::GameObject* canvas, SaveManager& save, AudioManager& audio);
// SettingsPopup.json with its table's names.
ScreenFiles::Screen SettingsScreenFile();
