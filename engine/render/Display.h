#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace qf {

struct DisplayOptions {
  bool headless = false;  // software renderer on an offscreen surface, no window at all
  int width = 540;        // output pixels (window size or offscreen surface size)
  int height = 960;
  std::string title = "Quillfen";
  bool vsync = false;          // the engine's loop paces frames to Application::TargetFrameRate
  bool keepLastFrame = false;  // windowed: read every frame back so SaveScreenshot works
};

// The window or the offscreen surface; one per app. Created by the app before the first
// frame; components that draw find it through Main() and must tolerate nullptr (pure logic
// tests run without any display). Textures it hands out live exactly as long as it does.
class Display {
 public:
  explicit Display(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  static Display* Main();  // nullptr when no display exists
  bool Ok() const;
  bool Headless() const { return options.headless; }

  int OutputWidth() const;
  int OutputHeight() const;

  static constexpr int kUiWidth = 1080, kUiHeight = 1920;  // logical UI resolution
  PixelRect UiViewport() const;  // where the letterboxed logical UI lands in output pixels
  float UiScale() const;         // output pixels per logical UI unit

  Event<> onDrawUi;  // raised each frame after the world is drawn, before present

  void CountDrawCall(int n = 1);                        // UI adds its geometry / copy calls here
  int DrawCalls() const { return lastFrameDrawCalls; }  // of the last presented frame
  int DrawCallsThisFrame() const { return drawCalls; }
  int64_t FramesPresented() const { return framesPresented; }

  // Window build: pumps the window's events, hands them to the UI, feeds keys to Input, turns
  // minimise / focus loss into the engine's pause notification (restore / focus gain into resume)
  // and a close request into Engine::RequestQuit. Headless: nothing to pump.
  void PumpEvents();
  bool FocusPaused() const { return focusPaused; }

  void BeginFrame(Rgba clear);  // clears, resets the draw-call counter
  void EndFrame();              // raises onDrawUi, presents
  // Writes the last presented frame as a PNG. False (and a log line) when there is none or
  // the file can't be written.
  bool SaveScreenshot(const std::string& pngPath);
  Bitmap LastFrame() const;  // empty before the first frame

  GpuTexture* UploadBitmap(const Bitmap& bitmap);  // the Display owns the texture

 private:
  friend struct DisplayAccess;
  struct Native;

  DisplayOptions options;
  std::unique_ptr<Native> native;
  Bitmap lastFrame;  // windowed copy of the last frame (keepLastFrame)
  int drawCalls = 0;
  int lastFrameDrawCalls = 0;
  int64_t framesPresented = 0;
  bool focusPaused = false;
  bool minimized = false, focusLost = false;
  bool ownsVideo = false;
};

}  // namespace qf
