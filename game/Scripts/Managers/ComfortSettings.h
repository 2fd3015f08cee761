#pragma once
#include <string>

#include "engine/core/Event.h"

// The player's comfort and accessibility choices. They live in the preference store under keys of
// their own (never in the save record, so cloud copies and save tools never see them) and reach
// the disk with the store's next write. A stored value that is missing or unreadable reads as its
// default (logged once per key), so a damaged store never changes how the game plays.
//
// - Tilt sensitivity, 50 %..200 % (default 100 %: the steering exactly as designed), multiplies
//   every tilt the player steers with, the desktop keys' ramped tilt included.
// - Calibration (off by default): at the start of each run the device's current tilt becomes
//   level; the keys are never calibrated.
// - Reduced motion: no camera shake, no flashing and none of the UI's effects (UiEffects: pops,
//   shakes, rolling counters, flying rewards); the chest tape and the wheel still turn.
// - Larger text: every label is drawn LargeTextScale times its designed size.
class ComfortSettings {
 public:
  static constexpr const char* TiltSensitivityKey = "comfort.tiltSensitivity";
  static constexpr const char* CalibrationKey = "comfort.calibration";
  static constexpr const char* ReducedMotionKey = "comfort.reducedMotion";
  static constexpr const char* LargeTextKey = "comfort.largeText";

  static constexpr int MinSensitivityPercent = 50;
  static constexpr int MaxSensitivityPercent = 200;
  static constexpr int DefaultSensitivityPercent = 100;
  static constexpr float LargeTextScale = 1.2f;

  // Whole percent; Set clamps to the range.
  static int TiltSensitivityPercent();
  static void SetTiltSensitivityPercent(int percent);
  static float TiltSensitivity() { return TiltSensitivityPercent() / 100.f; }
  static bool Calibration();
  static void SetCalibration(bool on);
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  static bool LargeText();
  static void SetLargeText(bool on);

  // The steering tilt of a raw reading: (raw − level) × sensitivity, the level ignored for the
  // keys. The inverse answers the raw reading that steers with `steering` (for the autopilot).
  static float SteeringTilt(float raw, float level, bool fromKeys);
  static float RawTiltFor(float steering, float level);

  // Sets the engine's text scale from the larger-text setting (at boot and when it changes).
  static void ApplyTextScale();

  // Raised after any of the four changes (not when a value is set to what it already was).
  static qf::Event<>& OnChanged();

 private:
  static bool ReadBool(const char* key);
  static void WriteBool(const char* key, bool on);
};
