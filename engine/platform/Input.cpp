/*
 * Turns key events and sensor readings into the input state of one frame, held in static members.
 * SetKeyState records held keys and their edges, BeginFrame moves the keyboard ramp and picks the
 * frame's tilt, and EndFrame clears the edges and taken presses but leaves held keys alone. A
 * press is therefore visible from its event until the next EndFrame.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace qf {
namespace {
SDL_Sensor* accelerometer = nullptr;
int Idx(KeyCode k) { return static_cast<int>(k); }
}  // namespace

bool Input::GetKey(KeyCode k) { return down[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return pressed[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return released[Idx(k)]; }

bool Input::TakeKeyDown(KeyCode k) {
  // Count is also the length of the key arrays, so using it as an index would run past their end.
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  const int i = Idx(k);
  if (!pressed[i] || taken[i]) return false;
  taken[i] = true;
  return true;
}

bool Input::KeyDownTaken(KeyCode k) {
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  return taken[Idx(k)];
}

void Input::SetKeyState(KeyCode k, bool isDown) {
  if (k == KeyCode::None || k == KeyCode::Count) return;
  int i = Idx(k);
  // Edges come from a change of state, so a repeated down event for a held key makes no second
  // press. A key tapped within one frame leaves both pressed and released set.
  if (isDown && !down[i]) pressed[i] = true;
  if (!isDown && down[i]) released[i] = true;
  down[i] = isDown;
}

bool Input::OpenAccelerometer() {
  if (accelerometer) return true;
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (!(SDL_WasInit(SDL_INIT_SENSOR) & SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
    return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    // A sensor that fails to open is passed over and the search goes on.
    accelerometer = SDL_SensorOpen(i);
    if (accelerometer) {
      Log::Debug("Accelerometer opened");
      return true;
    }
  }
  return false;
}

void Input::CloseAccelerometer() {
  if (accelerometer) SDL_SensorClose(accelerometer);
  accelerometer = nullptr;
}

bool Input::HasAccelerometer() { return accelerometer != nullptr || deviceTilt.has_value(); }

void Input::Reset() {
  tilt = keyboardTilt = 0.f;
  tiltFromKeys = false;
  provider = nullptr;
  std::fill(std::begin(down), std::end(down), false);
  std::fill(std::begin(pressed), std::end(pressed), false);
  std::fill(std::begin(released), std::end(released), false);
  std::fill(std::begin(taken), std::end(taken), false);
}

void Input::BeginFrame(float dt) {
  // The keyboard ramp runs on real time so that it also works while the game is paused.
  bool left = down[Idx(KeyCode::LeftArrow)] || down[Idx(KeyCode::A)];
  bool right = down[Idx(KeyCode::RightArrow)] || down[Idx(KeyCode::D)];
  // Left and right held together cancel out: 0.6 - 0.6 gives a target of 0.
  float target = (right ? kKeyboardTilt : 0.f) - (left ? kKeyboardTilt : 0.f);
  float step = kKeyboardRampPerSecond * dt;
  // With dt 0.05 the step is 0.2, so the ramp goes 0, 0.2, 0.4, 0.6. min and max stop it exactly
  // on the target.
  if (keyboardTilt < target)
    keyboardTilt = std::min(target, keyboardTilt + step);
  else if (keyboardTilt > target)
    keyboardTilt = std::max(target, keyboardTilt - step);

  tiltFromKeys = false;
  if (provider) {
    tilt = provider();
  } else if (accelerometer || deviceTilt) {
    float data[3] = {0, 0, 0};
    if (deviceTilt) {
      tilt = std::clamp(*deviceTilt, -1.5f, 1.5f);
    } else {
      SDL_SensorUpdate();
      // When the read fails, tilt keeps its value from the frame before.
      if (SDL_SensorGetData(accelerometer, data, 3) == 0) {
        // SDL reports m/s² with +x to the device's right and gravity included; tilting the
        // right edge down makes x negative, and the game wants that as steering to the right.
        tilt = std::clamp(-data[0] / SDL_STANDARD_GRAVITY, -1.5f, 1.5f);
      }
    }
    // The keys outrank the device until the ramp is back at exactly 0, so after a release the tilt
    // first ramps down and then returns to the sensor.
    if (keyboardTilt != 0.f) {
      tilt = keyboardTilt;
      tiltFromKeys = true;
    }
  } else {
    tilt = keyboardTilt;
    tiltFromKeys = true;
  }
}

void Input::EndFrame() {
  std::fill(std::begin(pressed), std::end(pressed), false);
  std::fill(std::begin(released), std::end(released), false);
  std::fill(std::begin(taken), std::end(taken), false);
}

}  // namespace qf
