/*
 * Turns the walked UI trees into SDL triangles for one frame. Each enabled graphic fills a shared
 * scratch mesh in its own space, the vertices are moved to output pixels, and a mesh that lies
 * outside the viewport is dropped. The rest joins one batch, sent whenever the texture or clip
 * changes, so walk order stays drawing order. The batch and scratch buffers are kept per thread
 * between calls, so Draw must not be entered again on a thread while it runs there.
 */
#include "engine/ui/detail/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace qf {
namespace {

// Clamped before the cast, because a float outside a byte's range has no defined result; adding
// 0.5 rounds, so 0.5 gives 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Triangles waiting to go out in one call. They share the texture and clip held here, so Flush
// must run before either changes.
struct Batch {
  Display* display = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 1, textureHeight = 1;
  bool clipped = false;
  SDL_Rect clip{};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // An empty batch costs no draw call. The vectors keep their capacity, and the texture and clip
  // stay set for the next triangles.
  void Flush() {
    if (!indices.empty()) {
      DisplayAccess::SetClip(*display, clipped ? &clip : nullptr);
      DisplayAccess::Geometry(*display, texture, vertices.data(), static_cast<int>(vertices.size()),
                              indices.data(), static_cast<int>(indices.size()));
      display->CountDrawCall();
    }
    vertices.clear();
    indices.clear();
  }
};

// Kept across frames so that a steady UI allocates nothing while it draws.
struct DrawBuffers {
  Batch batch;
  UiMesh mesh;
  std::vector<SDL_FPoint> points;
};

DrawBuffers& Buffers() {
  thread_local DrawBuffers buffers;
  return buffers;
}

}  // namespace

// Tests the bounding box of the points, so a slanted shape may pass although none of its triangles
// reach the viewport. With a viewport from x 0 to 100, a box from 100 to 120 counts as outside.
bool UiRenderer::OutsideOutput(const SDL_FPoint* points, size_t count, const PixelRect& viewport) {
  if (count == 0) return true;
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  const float left = static_cast<float>(viewport.x), top = static_cast<float>(viewport.y);
  const float right = left + static_cast<float>(viewport.w),
              bottom = top + static_cast<float>(viewport.h);
  // Pixels are covered by their centres: a box that at most touches the edge covers none inside.
  return !(x1 > left && x0 < right && y1 > top && y0 < bottom);
}

void UiRenderer::Draw(SDL_Renderer* renderer, Display& display) {
  if (!renderer) return;
  // The frame's layout ran in the late update; only what changed since (objects joined by the
  // end-of-frame flush, a resized output) is laid out here.
  if (UiTree::LayoutPending()) UiTree::LayoutAll();
  const PixelRect vp = display.UiViewport();
  const float scale = display.UiScale();
  DrawBuffers& buffers = Buffers();
  Batch& batch = buffers.batch;
  // The buffers outlive the frame, so the state is reset: a leftover texture pointer equal to a
  // new texture's would skip the size query below and keep old dimensions.
  batch.vertices.clear();
  batch.indices.clear();
  batch.display = &display;
  batch.texture = nullptr;
  batch.textureWidth = batch.textureHeight = 1;
  batch.clipped = false;
  batch.clip = SDL_Rect{};
  UiMesh& mesh = buffers.mesh;
  std::vector<SDL_FPoint>& points = buffers.points;
  UiTree::Walk([&](GameObject& go, const UiNodeState& state) {
    if (state.alpha <= 0.001f) return false;  // a faded-out group hides its whole subtree
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return true;
    SDL_Rect clip{};
    if (state.clipped) {
      // Canvas y runs up and output y down, so the clip's top edge (y + height) gives the
      // upper-left output corner.
      const SDL_FPoint a = ToOutput({state.clip.x, state.clip.y + state.clip.height}, vp, scale);
      const SDL_FPoint b = ToOutput({state.clip.x + state.clip.width, state.clip.y}, vp, scale);
      // Rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes x 10, width 11.
      clip = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
              static_cast<int>(std::ceil(b.x) - std::floor(a.x)),
              static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
      // Masks further down can only narrow the clip, so the whole subtree is skipped.
      if (clip.w <= 0 || clip.h <= 0) return false;
    }
    for (auto& c : go.Components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (!g || !g->Enabled()) continue;
      // Skips this graphic alone; its own colour does not fade the children.
      if (g->GetColor().a * state.alpha <= 0.001f) continue;
      SDL_Texture* tex = ToSdl(g->MainTexture(display, scale));
      const bool isText = ComponentCast<Text>(c.get()) != nullptr;
      // Other graphics may go out untextured, but text without a texture has no letters to show.
      if (isText && !tex) continue;
      mesh.Clear();
      g->PopulateMesh(mesh, rt->Rect());
      if (mesh.indices.empty()) continue;
      // Text keeps its glyphs on whole output pixels (sharp); unrotated only.
      const Transform& t = go.transform;
      // The first vertex sets one shift for the whole mesh, so glyphs move together without
      // stretching: with the first at 10.3, all move by -0.3.
      const bool snapText = isText && t.Rotation() == 0.f;
      points.clear();
      SDL_FPoint snap{0.f, 0.f};
      for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        SDL_FPoint p = ToOutput(t.TransformPoint(mesh.vertices[i].position), vp, scale);
        if (snapText && i == 0) snap = {std::round(p.x) - p.x, std::round(p.y) - p.y};
        p.x += snap.x;
        p.y += snap.y;
        points.push_back(p);
      }
      if (OutsideOutput(points.data(), points.size(), vp)) continue;
      // The rectangles matter only when both sides are clipped.
      const bool sameClip = batch.clipped == state.clipped &&
                            (!state.clipped || (batch.clip.x == clip.x && batch.clip.y == clip.y &&
                                                batch.clip.w == clip.w && batch.clip.h == clip.h));
      // What is pending must go out under its old texture and clip before they are replaced.
      if (tex != batch.texture || !sameClip) {
        batch.Flush();
        if (tex != batch.texture) {
          // Without a texture the size stays 1 by 1, which keeps the uv division below valid.
          batch.textureWidth = batch.textureHeight = 1;
          if (tex)
            SDL_QueryTexture(tex, nullptr, nullptr, &batch.textureWidth, &batch.textureHeight);
        }
        batch.texture = tex;
        batch.clipped = state.clipped;
        batch.clip = clip;
      }
      const float tw = static_cast<float>(batch.textureWidth),
                  th = static_cast<float>(batch.textureHeight);
      // Mesh indices count from 0, so they are shifted past the vertices already batched: with 4
      // there, 0, 1, 2 become 4, 5, 6.
      const int base = static_cast<int>(batch.vertices.size());
      for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UiVertex& v = mesh.vertices[i];
        SDL_Vertex out;
        out.position = points[i];
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                     ToByte(v.color.a * state.alpha)};
        out.tex_coord = {v.uv.x / tw, v.uv.y / th};
        batch.vertices.push_back(out);
      }
      for (int idx : mesh.indices) batch.indices.push_back(base + idx);
    }
    return true;
  });
  // Sends the last batch, which no later change would flush, then lifts the clip so that it does
  // not cut what is drawn next.
  batch.Flush();
  batch.display = nullptr;
  DisplayAccess::SetClip(display, nullptr);
}

}  // namespace qf
