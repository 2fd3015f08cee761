#pragma once
#include <cstdint>

namespace qf {

// Frame clocks, sampled once at the start of each frame by the engine.
// Game time is scaled (time scale 0 freezes it, physics and game-time waits); real time is not.
class Time {
 public:
  static float DeltaTime() { return deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  // Scaled seconds since start-up (advances by DeltaTime each frame; by the fixed step inside
  // FixedUpdate, as in the physics clock).
  static double GameTime() { return gameTime_; }
  static double UnscaledTime() { return unscaledTime_; }
  // Unscaled seconds since start-up; on the simulated clock it advances by the simulated frame.
  static double RealtimeSinceStartup() { return realtime_; }
  static uint64_t FrameCount() { return frameCount_; }
  static bool InFixedStep() { return inFixedStep_; }

 private:
  friend class Engine;
  static void Reset();
  static inline float deltaTime_ = 0.f;
  static inline float unscaledDeltaTime_ = 0.f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1.f;
  static inline double gameTime_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline uint64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

// Application settings the game sets at boot.
class Application {
 public:
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static bool RunInBackground() { return false; }
  static bool NeverSleep() { return neverSleep_; }
  static void SetNeverSleep(bool v) { neverSleep_ = v; }
  static int VSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int v) { vSyncCount_ = v; }
  // "Polish", "English", … from the device locale (SDL_GetPreferredLocales); overridable for tests.
  static const char* SystemLanguage();
  static void SetSystemLanguageOverride(const char* name);
  // "Android", "IPhonePlayer", "LinuxPlayer", … ; the editor-free desktop build reports its OS.
  static const char* Platform();
  // Opens an address in the system's browser. Only http(s) addresses are opened.
  static bool OpenURL(const char* url);

 private:
  static inline int targetFrameRate_ = 60;
  static inline bool neverSleep_ = false;
  static inline int vSyncCount_ = 0;
};

}  // namespace qf
