#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace qf {
namespace {
SDL_Sensor* accelerometer = nullptr;
int Idx(KeyCode k) { return static_cast<int>(k); }
}  // namespace

bool Input::GetKey(KeyCode k) { return down_[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return pressed_[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return released_[Idx(k)]; }

bool Input::TakeKeyDown(KeyCode k) {
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  const int i = Idx(k);
  if (!pressed_[i] || taken_[i]) return false;
  taken_[i] = true;
  return true;
}

bool Input::KeyDownTaken(KeyCode k) {
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  return taken_[Idx(k)];
}

void Input::SetKeyState(KeyCode k, bool down) {
  if (k == KeyCode::None || k == KeyCode::Count) return;
  int i = Idx(k);
  if (down && !down_[i]) pressed_[i] = true;
  if (!down && down_[i]) released_[i] = true;
  down_[i] = down;
}

bool Input::OpenAccelerometer() {
  if (accelerometer) return true;
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (!(SDL_WasInit(SDL_INIT_SENSOR) & SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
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

bool Input::HasAccelerometer() { return accelerometer != nullptr; }

void Input::Reset() {
  tilt_ = keyboardTilt_ = 0.f;
  provider_ = nullptr;
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  std::fill(std::begin(taken_), std::end(taken_), false);
}

void Input::BeginFrame(float dt) {
  // The keyboard ramp runs on real time so that it also works while the game is paused.
  bool left = down_[Idx(KeyCode::LeftArrow)] || down_[Idx(KeyCode::A)];
  bool right = down_[Idx(KeyCode::RightArrow)] || down_[Idx(KeyCode::D)];
  float target = (right ? kKeyboardTilt : 0.f) - (left ? kKeyboardTilt : 0.f);
  float step = kKeyboardRampPerSecond * dt;
  if (keyboardTilt_ < target) keyboardTilt_ = std::min(target, keyboardTilt_ + step);
  else if (keyboardTilt_ > target) keyboardTilt_ = std::max(target, keyboardTilt_ - step);

  if (provider_) {
    tilt_ = provider_();
  } else if (accelerometer) {
    float data[3] = {0, 0, 0};
    SDL_SensorUpdate();
    if (SDL_SensorGetData(accelerometer, data, 3) == 0) {
      // SDL reports m/s² with +x to the device's right and gravity included; tilting the right
      // edge down makes x negative, and the game wants that as steering to the right.
      tilt_ = std::clamp(-data[0] / SDL_STANDARD_GRAVITY, -1.5f, 1.5f);
    }
    if (keyboardTilt_ != 0.f) tilt_ = keyboardTilt_;
  } else {
    tilt_ = keyboardTilt_;
  }
}

void Input::EndFrame() {
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  std::fill(std::begin(taken_), std::end(taken_), false);
}

}  // namespace qf
