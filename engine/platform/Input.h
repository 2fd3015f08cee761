#pragma once
#include <functional>
#include <optional>

namespace qf {

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  P,
  Escape,
  Space,
  Return,
  Backspace,
  F5,
  Count
};

// Device input. The tilt is the accelerometer's x component in the game's unit: a phone tilted
// fully to the right reads about +1, to the left about −1. Sources, first that answers:
//  1. a tilt provider (the autopilot, scripted runs and tests),
//  2. the device accelerometer (SDL sensor, or the platform's reading: SetDeviceTilt),
//  3. on desktop the arrow keys or A/D, which ramp smoothly to ±0.6 and back to 0 on release.
class Input {
 public:
  static float Tilt() { return tilt; }

  // Replaces the tilt source until cleared (empty function).
  static void SetTiltProvider(std::function<float()> tiltProvider) {
    provider = std::move(tiltProvider);
  }
  static void SetScriptedTilt(float x) {
    provider = [x] { return x; };
  }
  static void ClearScriptedTilt() { provider = nullptr; }
  static bool HasTiltProvider() { return static_cast<bool>(provider); }
  // The tilt of this frame comes from the desktop keys' ramp (no provider, and no accelerometer
  // or keys held over it).
  static bool TiltFromKeys() { return tiltFromKeys; }

  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);  // went down this frame (whether or not the press was taken)
  static bool GetKeyUp(KeyCode k);    // went up this frame

  // One key press acts once. A control that acts on a key takes the press with TakeKeyDown: the
  // first caller in the frame the key went down gets true and the press is spent; every later
  // caller that frame gets false, so a screen that appears because of the press (pause, then the
  // pause screen's resume) cannot act on it again. GetKeyDown still reports the raw press, for
  // aids that look without acting. Screens take keys only when they are the topmost one showing.
  static bool TakeKeyDown(KeyCode k);
  // True once the press of this frame has been taken.
  static bool KeyDownTaken(KeyCode k);

  // --- fed by the platform layer ---
  static void SetKeyState(KeyCode k, bool isDown);
  // Opens the first accelerometer, if the device has one (needs SDL's sensor subsystem).
  static bool OpenAccelerometer();
  static void CloseAccelerometer();
  static bool HasAccelerometer();
  // The device's own tilt reading where no SDL sensor gives it (a browser's device orientation),
  // in the accelerometer's unit; nullopt while the device reports none. It takes the
  // accelerometer's place among the sources.
  static void SetDeviceTilt(std::optional<float> reading) { deviceTilt = reading; }

  static constexpr float kKeyboardTilt = 0.6f;
  static constexpr float kKeyboardRampPerSecond = 4.f;  // 0 → 0.6 in 0.15 s

  // --- engine-internal ---
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void EndFrame();

 private:
  static inline float tilt = 0.f;
  static inline float keyboardTilt = 0.f;
  static inline bool tiltFromKeys = false;
  static inline std::function<float()> provider;
  static inline std::optional<float> deviceTilt;
  static inline bool down[static_cast<int>(KeyCode::Count)] = {};
  static inline bool pressed[static_cast<int>(KeyCode::Count)] = {};
  static inline bool released[static_cast<int>(KeyCode::Count)] = {};
  static inline bool taken[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace qf
