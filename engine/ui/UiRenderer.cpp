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

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct Batch {
  SDL_Renderer* renderer = nullptr;
  Display* display = nullptr;
  SDL_Texture* texture = nullptr;
  bool clipped = false;
  SDL_Rect clip{};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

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

}  // namespace

void UiRenderer::Draw(SDL_Renderer* renderer, Display& display) {
  if (!renderer) return;
  UiTree::LayoutAll();
  const PixelRect vp = display.UiViewport();
  const float scale = display.UiScale();
  Batch batch;
  batch.renderer = renderer;
  batch.display = &display;
  UiMesh mesh;
  UiTree::Walk([&](GameObject& go, const UiNodeState& state) {
    if (state.alpha <= 0.001f) return false;  // a faded-out group hides its whole subtree
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return true;
    SDL_Rect clip{};
    if (state.clipped) {
      const SDL_FPoint a = ToOutput({state.clip.x, state.clip.y + state.clip.height}, vp, scale);
      const SDL_FPoint b = ToOutput({state.clip.x + state.clip.width, state.clip.y}, vp, scale);
      clip = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
              static_cast<int>(std::ceil(b.x) - std::floor(a.x)),
              static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
      if (clip.w <= 0 || clip.h <= 0) return false;
    }
    for (auto& c : go.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->Enabled()) continue;
      if (g->GetColor().a * state.alpha <= 0.001f) continue;
      SDL_Texture* tex = ToSdl(g->MainTexture(display, scale));
      if (dynamic_cast<Text*>(g) && !tex) continue;
      mesh.Clear();
      g->PopulateMesh(mesh, rt->Rect());
      if (mesh.indices.empty()) continue;
      const bool sameClip = batch.clipped == state.clipped &&
                            (!state.clipped || (batch.clip.x == clip.x && batch.clip.y == clip.y &&
                                                batch.clip.w == clip.w && batch.clip.h == clip.h));
      if (tex != batch.texture || !sameClip) {
        batch.Flush();
        batch.texture = tex;
        batch.clipped = state.clipped;
        batch.clip = clip;
      }
      int tw = 1, th = 1;
      if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      const int base = static_cast<int>(batch.vertices.size());
      // Text keeps its glyphs on whole output pixels (sharp); unrotated only.
      SDL_FPoint snap{0.f, 0.f};
      const bool snapText = dynamic_cast<Text*>(g) && go.transform.Rotation() == 0.f;
      for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UiVertex& v = mesh.vertices[i];
        SDL_FPoint p = ToOutput(go.transform.TransformPoint(v.position), vp, scale);
        if (snapText && i == 0) snap = {std::round(p.x) - p.x, std::round(p.y) - p.y};
        p.x += snap.x;
        p.y += snap.y;
        SDL_Vertex out;
        out.position = p;
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                     ToByte(v.color.a * state.alpha)};
        out.tex_coord = {v.uv.x / static_cast<float>(tw), v.uv.y / static_cast<float>(th)};
        batch.vertices.push_back(out);
      }
      for (int idx : mesh.indices) batch.indices.push_back(base + idx);
    }
    return true;
  });
  batch.Flush();
  DisplayAccess::SetClip(display, nullptr);
}

}  // namespace qf
