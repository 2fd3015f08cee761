#pragma once
#include <SDL.h>
#include "engine/core/detail/EngineInternal.h"

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace qf {

class Display;

// Collects textured quads and sends each run of quads that share a texture to the renderer
// as one SDL_RenderGeometry call (one draw call). Flush before drawing anything else.
class SpriteBatch {
 public:
  SpriteBatch(SDL_Renderer* renderer, Display* counter);
  ~SpriteBatch() { Flush(); }
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Corners in output pixels: top-left, top-right, bottom-right, bottom-left of the source
  // rectangle `src` (texture pixels).
  void Quad(SDL_Texture* texture, const SDL_Rect& src, const Vector2 corners[4], SDL_Color colour);
  // The sprite drawn into the pixel rectangle (x, y, w, h) with its 9-slice borders kept at
  // `borderScale` output pixels per texture pixel (plain stretch when it has no borders).
  void Sliced(const Sprite& sprite, float x, float y, float w, float h, float borderScale,
              SDL_Color colour);
  void Flush();

  int DrawCalls() const { return drawCalls; }
  int QuadCount() const { return quads; }

  // SDL 2.26's software renderer draws an axis-aligned quad as a copy of the texture, and crashes
  // on a large one whose corners run right to left or bottom to top (a mirrored sprite). The same
  // quad, with the texture's mirroring carried by the texture coordinates and the corners in
  // reading order, draws the same pixels: Quad sends every axis-aligned quad so.
  static void OrderCornersForward(Vector2 corners[4], SDL_FPoint uv[4]);

 private:
  SDL_Renderer* renderer;
  Display* counter;  // the Display drawn to (its frame takes the calls); nullptr: straight to SDL
  SDL_Texture* texture = nullptr;
  float texW = 1.f, texH = 1.f;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCalls = 0;
  int quads = 0;
};

}  // namespace qf
