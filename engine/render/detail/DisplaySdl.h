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

// One frame's renderer calls, kept to be replayed in the same order.
struct FrameRecord {
  struct Command {
    enum class Kind { Clear, Viewport, Clip, Geometry } kind = Kind::Clear;
    bool whole = true;  // Viewport / Clip: the whole output (SDL's nullptr rectangle)
    SDL_Rect rect{};
    SDL_Color colour{};
    SDL_Texture* texture = nullptr;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  std::vector<Command> commands;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void Reset() {
    commands.clear();
    vertices.clear();
    indices.clear();
  }
};

// What the Display holds of SDL.
struct Display::Native {
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;  // headless target
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  Event<const SDL_Event&> onSdlEvent;  // every SDL event pumped (mouse, touch, keys, window)
  // Headless without drawEveryFrame: a frame's calls are recorded while it is built and the
  // last presented one is rasterized into the offscreen surface only when someone reads it.
  // Every recorded texture lives as long as the Display (the text cache keeps a texture for many
  // frames after its last use), so a recording never outlives what it names.
  bool deferred = false;
  FrameRecord building, presented;
  bool presentedDrawn = true;  // the offscreen surface holds `presented`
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
  // The drawing calls of a frame, between BeginFrame and EndFrame: SDL's, made now or recorded
  // for a deferred headless frame. `clip` nullptr: no clipping.
  static void SetClip(Display& d, const SDL_Rect* clip);
  static void Geometry(Display& d, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount);
};

// A GpuTexture is an SDL_Texture under another name.
inline SDL_Texture* ToSdl(GpuTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
inline GpuTexture* FromSdl(SDL_Texture* t) { return reinterpret_cast<GpuTexture*>(t); }
inline SDL_Rect ToSdl(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }
inline SDL_Color ToSdl(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace qf
