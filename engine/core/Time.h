#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace qf {

// Frame clocks, sampled once at the start of each frame by the engine.
// Game time is scaled (time scale 0 freezes it, physics and game-time waits); real time is not.
class Time {
 public:
  static float DeltaTime() { return deltaTime; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime; }
  static float FixedDeltaTime() { return fixedDeltaTime; }
  static float TimeScale() { return timeScale; }
  static void SetTimeScale(float s) { timeScale = s < 0.f ? 0.f : s; }
  // Scaled seconds since start-up (advances by DeltaTime each frame; by the fixed step inside
  // FixedUpdate, as in the physics clock).
  static double GameTime() { return gameTime; }
  static double UnscaledTime() { return unscaledTime; }
  // Unscaled seconds since start-up; on the simulated clock it advances by the simulated frame.
  static double RealtimeSinceStartup() { return realtime; }
  static uint64_t FrameCount() { return frameCount; }
  static bool InFixedStep() { return inFixedStep; }

 private:
  friend class Engine;
  static void Reset();
  static inline float deltaTime = 0.f;
  static inline float unscaledDeltaTime = 0.f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1.f;
  static inline double gameTime = 0.0;
  static inline double unscaledTime = 0.0;
  static inline double realtime = 0.0;
  static inline uint64_t frameCount = 0;
  static inline bool inFixedStep = false;
};

// Application settings the game sets at boot.
class Application {
 public:
  static int TargetFrameRate() { return targetFrameRate; }
  static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
  static bool RunInBackground() { return false; }
  static bool NeverSleep() { return neverSleep; }
  static void SetNeverSleep(bool v) { neverSleep = v; }
  static int VSyncCount() { return vSyncCount; }
  static void SetVSyncCount(int v) { vSyncCount = v; }
  // "Polish", "English", … from the device locale (SDL_GetPreferredLocales); overridable for tests.
  static const char* SystemLanguage();
  static void SetSystemLanguageOverride(const char* name);
  // "Android", "IPhonePlayer", "LinuxPlayer", … ; the editor-free desktop build reports its OS.
  static const char* Platform();
  // Opens an address in the system's browser. Only http(s) addresses are opened; the address goes
  // to the platform's opener as one argument, never through a shell.
  static bool OpenURL(const char* url);
  // Replaces the browser for the addresses OpenURL accepts (headless runs and tests record them
  // instead); an empty function restores the browser.
  static void SetURLOpener(std::function<bool(const std::string&)> opener);

 private:
  static inline int targetFrameRate = 60;
  static inline bool neverSleep = false;
  static inline int vSyncCount = 0;
};

}  // namespace qf
