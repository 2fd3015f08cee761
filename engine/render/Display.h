#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace qf {

// The bands at the top and bottom of the output that a phone's notch (or camera cut-out) and
// its home bar take, in output pixels.
struct SafeAreaInsets {
  int top = 0, bottom = 0;
  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

struct DisplayOptions {
  bool headless = false;  // software renderer on an offscreen surface, no window at all
  int width = 540;        // output pixels (window size or offscreen surface size)
  int height = 960;
  std::string title = "Quillfen";
  bool vsync = false;          // the engine's loop paces frames to Application::TargetFrameRate
  bool keepLastFrame = false;  // windowed: read every frame back so SaveScreenshot works
  SafeAreaInsets safeArea;     // desktop: given on the command line (--safe-area)
  // Headless: rasterize each frame as it ends. Off, a frame is rasterized only when it is read
  // (LastFrame, SaveScreenshot), with the same pixels; nothing else looks at an offscreen frame.
  bool drawEveryFrame = false;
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

  // The UI's reference resolution. The canvas keeps it on the output's narrower axis (relative
  // to 9:16) and grows along the other, so it always fits and covers the whole output.
  static constexpr int kUiWidth = 1080, kUiHeight = 1920;
  PixelRect UiViewport() const;  // where the UI canvas lands in output pixels (the whole output)
  float UiScale() const;         // output pixels per logical UI unit

  // Output pixels the system keeps for itself at the top and bottom. On a phone the platform
  // layer calls SetSafeArea with the system's insets when the window is created and whenever they
  // change (rotation, a notch setting); on desktop they come from DisplayOptions::safeArea.
  // Screens keep their content out of them (SafeArea components).
  SafeAreaInsets SafeArea() const { return safeArea; }
  void SetSafeArea(SafeAreaInsets insets) { safeArea = insets; }

  Event<> onDrawUi;  // raised each frame after the world is drawn, before present
  // Raised when the renderer has lost its textures (the device was reset, or its render
  // targets): everyone who uploaded must upload again and release the textures it replaced.
  // Until then the old textures draw nothing useful but stay valid to name.
  Event<> onTexturesLost;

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
  Bitmap LastFrame() const;  // empty before the first frame; a frame still being drawn isn't in it

  GpuTexture* UploadBitmap(const Bitmap& bitmap);  // the Display owns the texture
  // Destroys a texture this Display handed out (nullptr and unknown ones are ignored). A headless
  // frame still waiting to be rasterized is rasterized first, so its pixels are kept.
  void ReleaseTexture(GpuTexture* texture);

 private:
  friend struct DisplayAccess;
  struct Native;

  DisplayOptions options;
  SafeAreaInsets safeArea;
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
