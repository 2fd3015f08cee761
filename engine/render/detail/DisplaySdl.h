#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"

namespace qf {

// What the Display holds of SDL.
struct Display::Native {
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;  // headless target
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  Event<const SDL_Event&> onSdlEvent;  // every SDL event pumped (mouse, touch, keys, window)
};

// The engine's way into a Display's SDL side.
struct DisplayAccess {
  static SDL_Renderer* Renderer(Display& d) { return d.native->renderer; }
  static SDL_Window* Window(Display& d) { return d.native->window; }
  static Event<const SDL_Event&>& SdlEvents(Display& d) { return d.native->onSdlEvent; }
  // Hands an event to the same handling as pumped ones (scripted runs, tests).
  static void HandleEvent(Display& d, const SDL_Event& e);
  static SDL_Texture* Upload(Display& d, SDL_Surface* surface);  // the Display owns the texture
  static SpritePtr MakeSprite(Display& d, SDL_Surface* surface, std::string name,
                              float ppu = 100.f);  // uploads
};

// A GpuTexture is an SDL_Texture under another name.
inline SDL_Texture* ToSdl(GpuTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
inline GpuTexture* FromSdl(SDL_Texture* t) { return reinterpret_cast<GpuTexture*>(t); }
inline SDL_Rect ToSdl(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }
inline SDL_Color ToSdl(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace qf
