#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace qf {

struct DisplayOptions {
  bool headless = false;      // software renderer on an offscreen surface, no window at all
  int width = 540;            // output pixels (window size or offscreen surface size)
  int height = 960;
  std::string title = "Quillfen";
  int targetFps = 60;         // 0 = unlimited; the window paces its frames to this
  bool vsync = false;
};

// The window or the offscreen surface; one per app. Created by the app before the first
// frame; components that draw find it through Main() and must tolerate nullptr (pure logic
// tests run without any display).
class Display {
 public:
  explicit Display(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  static Display* Main();     // nullptr when no display exists
  bool Ok() const { return renderer != nullptr; }
  bool Headless() const { return options.headless; }

  SDL_Renderer* Sdl();
  SDL_Window* Window() { return window; }
  int OutputWidth() const;
  int OutputHeight() const;

  static constexpr int kUiWidth = 1080, kUiHeight = 1920;  // logical UI resolution
  SDL_Rect UiViewport() const;  // where the letterboxed logical UI lands in output pixels
  float UiScale() const;        // output pixels per logical UI unit

  Event<SDL_Renderer*> onDrawUi;        // raised each frame after the world is drawn, before present
  Event<const SDL_Event&> onSdlEvent;   // every SDL event pumped (mouse, touch, keys, window)
  Event<bool> onFocusPause;             // true when minimised / focus lost, false on restore

  void CountDrawCall(int n = 1);   // UI adds its SDL_RenderGeometry/Copy calls here
  int DrawCalls() const { return lastFrameDrawCalls; }     // of the last presented frame
  int DrawCallsThisFrame() const { return drawCalls; }

  // Pumps SDL events (window build only): raises onSdlEvent, handles resize and focus,
  // returns false once the window asked to close.
  bool PumpEvents();
  void BeginFrame(SDL_Color clear);   // clears, resets the draw-call counter
  void EndFrame();                    // raises onDrawUi, presents, paces to the target fps
  bool SaveScreenshot(const std::string& pngPath);  // the last presented frame

  SpritePtr MakeSprite(SDL_Surface* surface, std::string name, float ppu = 100.f);  // uploads
  SDL_Texture* Upload(SDL_Surface* surface);  // the Display owns the texture

  bool quitRequested = false;

 private:
  void ApplyWindowEvent(const SDL_Event& e);
  DisplayOptions options;
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;   // headless target
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* lastFrame = nullptr;   // copy of the last presented frame for screenshots
  std::vector<SDL_Texture*> textures;
  int drawCalls = 0;
  int lastFrameDrawCalls = 0;
  bool focusPaused = false;
  uint64_t lastPresentTicks = 0;
};

}  // namespace qf
