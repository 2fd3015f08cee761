/*
 * Gathers textured quads into shared vertex and index lists and hands them to SDL in as few
 * geometry calls as the draw order allows. Quad flushes whenever the texture changes, so
 * consecutive quads from one atlas page share a call while quads still appear in the order given.
 * Sliced cuts a sprite into up to nine pieces and sends them through Quad. The last run stays
 * pending until the caller calls Flush.
 */
#include "engine/render/detail/SpriteBatch.h"

#include <algorithm>

#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"

namespace qf {

SpriteBatch::SpriteBatch(SDL_Renderer* r, Display* c) : renderer(r), counter(c) {
  vertices.reserve(4 * 512);
  indices.reserve(6 * 512);
}

// Swaps corners together with their texture coordinates, so the picture stays the same while the
// corners run from top-left clockwise. Rotated quads are left as they are.
void SpriteBatch::OrderCornersForward(Vector2 c[4], SDL_FPoint uv[4]) {
  const bool axisAligned =
      c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
  if (!axisAligned) return;
  if (c[1].x < c[0].x) {  // mirrored left to right: swap the left and right corners
    std::swap(c[0], c[1]), std::swap(uv[0], uv[1]);
    std::swap(c[2], c[3]), std::swap(uv[2], uv[3]);
  }
  if (c[3].y < c[0].y) {  // upside down: swap the top and bottom corners
    std::swap(c[0], c[3]), std::swap(uv[0], uv[3]);
    std::swap(c[1], c[2]), std::swap(uv[1], uv[2]);
  }
}

void SpriteBatch::Quad(SDL_Texture* tex, const SDL_Rect& src, const Vector2 corners[4],
                       SDL_Color colour) {
  // Rejecting invisible quads before the texture check keeps them from splitting a batch.
  if (!tex || colour.a == 0) return;
  if (tex != texture) {
    // Flush must run before the new texture is stored: it draws with the old one and then resets
    // the field to null.
    Flush();
    texture = tex;
    int w = 1, h = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // A minimum of 1 keeps the divisions below valid.
    texW = float(std::max(w, 1));
    texH = float(std::max(h, 1));
  }
  float u0 = src.x / texW, v0 = src.y / texH, u1 = (src.x + src.w) / texW,
        v1 = (src.y + src.h) / texH;
  SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Vector2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
  OrderCornersForward(c, uv);
  // Taken before the vertices are added, so the indices point at this quad: the second quad in a
  // batch has base 4 and uses 4, 5, 6 and 4, 6, 7.
  int base = int(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{{c[i].x, c[i].y}, colour, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  ++quads;
}

void SpriteBatch::Sliced(const Sprite& s, float x, float y, float w, float h, float k,
                         SDL_Color colour) {
  if (!s.Sliced()) {
    Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Quad(ToSdl(s.Texture()), ToSdl(s.rect), c, colour);
    return;
  }
  // Borders shrink together when the target is smaller than both borders.
  float bl = s.borderL * k, br = s.borderR * k, bt = s.borderT * k, bb = s.borderB * k;
  // For example, borders of 20 and 40 in a width of 30 give a factor of 0.5, so they become 10 and
  // 20 and the middle column vanishes.
  float fx = (bl + br) > w ? w / (bl + br) : 1.f, fy = (bt + bb) > h ? h / (bt + bb) : 1.f;
  bl *= fx;
  br *= fx;
  bt *= fy;
  bb *= fy;
  const float xs[4] = {x, x + bl, x + w - br, x + w};
  const float ys[4] = {y, y + bt, y + h - bb, y + h};
  // Source cuts stay in unscaled texture pixels; only the target borders are scaled by k and
  // squeezed.
  const int sx[4] = {s.rect.x, s.rect.x + s.borderL, s.rect.x + s.rect.w - s.borderR,
                     s.rect.x + s.rect.w};
  const int sy[4] = {s.rect.y, s.rect.y + s.borderT, s.rect.y + s.rect.h - s.borderB,
                     s.rect.y + s.rect.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips pieces with no area, such as the column of a zero border or a squeezed-out middle.
      if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
      if (sx[i + 1] - sx[i] <= 0 || sy[j + 1] - sy[j] <= 0) continue;
      SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      Vector2 c[4] = {
          {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Quad(ToSdl(s.Texture()), src, c, colour);
    }
}

void SpriteBatch::Flush() {
  if (!indices.empty() && renderer) {
    if (counter)
      DisplayAccess::Geometry(*counter, texture, vertices.data(), int(vertices.size()),
                              indices.data(), int(indices.size()));
    else
      SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                         int(indices.size()));
    ++drawCalls;
    if (counter) counter->CountDrawCall();
  }
  // The lists are emptied even when nothing could be drawn. Clearing keeps their capacity for the
  // next batch.
  vertices.clear();
  indices.clear();
  texture = nullptr;
}

}  // namespace qf
