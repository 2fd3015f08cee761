/*
 * Keeps the player's comfort choices as text in the preference store and turns the tilt settings
 * into steering. The getters read the store on every call, so nothing here can go stale. The
 * setters write only a changed text and then raise OnChanged. Setting the larger text does not
 * rescale anything by itself: ApplyTextScale has to be called for that.
 */
#include "Managers/ComfortSettings.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

// Logs an unreadable stored value once per key and process.
void Unreadable(const char* key, const std::string& value) {
  static std::set<std::string> logged;
  if (logged.insert(key).second)
    Log::Warning(std::string("Preference \"") + key + "\" holds \"" + value +
                 "\", which is not a value it can take; using its default");
}

}  // namespace

Event<>& ComfortSettings::OnChanged() {
  static Event<> changed;
  return changed;
}

int ComfortSettings::TiltSensitivityPercent() {
  PreferenceStore* store = PreferenceStore::MainOrNull();
  if (!store || !store->HasKey(TiltSensitivityKey)) return DefaultSensitivityPercent;
  const std::string text = store->GetString(TiltSensitivityKey);
  int value = 0;
  // The whole text must be a number in range. "120" gives 120, while "120 %" stops before its end
  // and "300" is above the maximum, so both read as 100.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < MinSensitivityPercent ||
      value > MaxSensitivityPercent) {
    Unreadable(TiltSensitivityKey, text);
    return DefaultSensitivityPercent;
  }
  return value;
}

void ComfortSettings::SetTiltSensitivityPercent(int percent) {
  percent = std::clamp(percent, MinSensitivityPercent, MaxSensitivityPercent);
  PreferenceStore* store = PreferenceStore::MainOrNull();
  if (!store) return;
  const std::string text = std::to_string(percent);
  // A missing key counts as a change, so storing the default for the first time still writes and
  // raises.
  if (store->HasKey(TiltSensitivityKey) && store->GetString(TiltSensitivityKey) == text) return;
  store->SetString(TiltSensitivityKey, text);
  OnChanged().Raise();
}

bool ComfortSettings::ReadBool(const char* key) {
  PreferenceStore* store = PreferenceStore::MainOrNull();
  if (!store || !store->HasKey(key)) return false;
  const std::string text = store->GetString(key);
  if (text == "1") return true;
  if (text != "0") Unreadable(key, text);
  return false;
}

void ComfortSettings::WriteBool(const char* key, bool on) {
  PreferenceStore* store = PreferenceStore::MainOrNull();
  if (!store) return;
  const char* text = on ? "1" : "0";
  if (store->HasKey(key) && store->GetString(key) == text) return;
  store->SetString(key, text);
  OnChanged().Raise();
}

bool ComfortSettings::Calibration() { return ReadBool(CalibrationKey); }
void ComfortSettings::SetCalibration(bool on) { WriteBool(CalibrationKey, on); }
bool ComfortSettings::ReducedMotion() { return ReadBool(ReducedMotionKey); }
void ComfortSettings::SetReducedMotion(bool on) { WriteBool(ReducedMotionKey, on); }
bool ComfortSettings::LargeText() { return ReadBool(LargeTextKey); }
void ComfortSettings::SetLargeText(bool on) { WriteBool(LargeTextKey, on); }

void ComfortSettings::ApplyTextScale() { Text::SetTextScale(LargeText() ? LargeTextScale : 1.f); }

float ComfortSettings::SteeringTilt(float raw, float level, bool fromKeys) {
  return (fromKeys ? raw : raw - level) * TiltSensitivity();
}

float ComfortSettings::RawTiltFor(float steering, float level) {
  return steering / TiltSensitivity() + level;
}
