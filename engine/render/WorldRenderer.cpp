/*
 * Draws the world once per frame and ties that work to the engine's events. Attach makes the
 * engine pump display events at the start of a frame and call RenderFrame when it renders.
 * RenderFrame opens the frame, lets Draw handle the main camera and closes it again. Draw gathers
 * sprites and particle systems into one sorted list, turns world positions into pixels, skips what
 * is out of view and feeds the rest to a SpriteBatch. The attachment and last statistics are
 * shared by the whole program, so one engine is attached at a time.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/render/detail/SpriteBatch.h"

namespace qf {

namespace {

WorldRenderer::Stats lastStats;
Engine* attachedEngine = nullptr;
ListenerId pumpListener = 0, renderListener = 0;

// Clamps first, then adds a half to round to nearest: 0.5 becomes 128, and values above 1 stay at
// 255.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color ToSdl(Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// One entry in the draw list; exactly one of the two pointers is set, and Draw branches on which.
struct Item {
  int order;
  uint64_t serial;
  SpriteRenderer* sprite;
  ParticleSystem* particles;
};

}  // namespace

const WorldRenderer::Stats& WorldRenderer::LastStats() { return lastStats; }

WorldRenderer::Stats WorldRenderer::Draw(Display& display, const Camera& camera) {
  Stats stats;
  SDL_Renderer* r = DisplayAccess::Renderer(display);
  if (!r) return stats;
  std::vector<Item> items;
  items.reserve(SpriteRenderer::All().size() + ParticleSystem::All().size());
  for (SpriteRenderer* s : SpriteRenderer::All())
    if (s->sprite && s->sprite->Drawable() && s->color.a > 0.f && s->pose.alpha > 0.f)
      items.push_back({s->sortingOrder, s->Serial(), s, nullptr});
  // The top bit places particle systems after all sprites of equal sorting order, since both kinds
  // count their serials from 1.
  for (ParticleSystem* p : ParticleSystem::All())
    if (p->sprite && p->sprite->Drawable() && p->ParticleCount() > 0)
      items.push_back({p->sortingOrder, p->Serial() | (1ull << 63), nullptr, p});
  // std::sort does not preserve the order of equal items, so the serial tie-break is what keeps
  // overlapping items from swapping between frames.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  });

  const Vector2 cam = camera.transform().Position();
  const float ppu = camera.PixelsPerUnit();
  const float halfW = display.OutputWidth() * 0.5f, halfH = display.OutputHeight() * 0.5f;
  const Bounds view = camera.ViewBounds();
  // World y points up and pixel y down, hence the subtraction. With the camera at the origin, 100
  // pixels per unit and an 800 by 600 output, world (1, 1) lands at (500, 200).
  auto toPixel = [&](Vector2 w) {
    return Vector2{(w.x - cam.x) * ppu + halfW, halfH - (w.y - cam.y) * ppu};
  };
  // Tests the box around the four corners, so a rotated sprite just outside the view may still be
  // drawn, but one that overlaps it is not dropped.
  auto visible = [&](const Vector2* wc) {
    float x0 = wc[0].x, x1 = x0, y0 = wc[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, wc[i].x);
      x1 = std::max(x1, wc[i].x);
      y0 = std::min(y0, wc[i].y);
      y1 = std::max(y1, wc[i].y);
    }
    Vector2 mn = view.Min(), mx = view.Max();
    return x1 >= mn.x && x0 <= mx.x && y1 >= mn.y && y0 <= mx.y;
  };

  SpriteBatch batch(r, &display);
  for (const Item& it : items) {
    if (SpriteRenderer* s = it.sprite) {
      Vector2 wc[4];
      s->WorldCorners(wc);
      if (!visible(wc)) {
        ++stats.culled;
        continue;
      }
      Color c = s->color;
      c.a *= s->pose.alpha;
      const Sprite& sp = *s->sprite;
      float rot = s->transform().Rotation() + s->pose.rotation;
      // Sliced only takes an upright rectangle, so a rotated or flipped sprite is stretched as a
      // single quad instead. Full turns count as upright.
      bool axisAligned = std::fmod(std::fabs(rot), 360.f) < 1e-3f && !s->flipX && !s->flipY;
      if (sp.Sliced() && s->drawMode == SpriteRenderer::DrawMode::Sized && axisAligned) {
        // Corners 0 and 2 are top-left and bottom-right. The last factor turns texture pixels into
        // screen pixels: at 200 pixels per unit on screen and 100 in the sprite, a 10 pixel border
        // becomes 20.
        Vector2 tl = toPixel(wc[0]), br = toPixel(wc[2]);
        batch.Sliced(sp, tl.x, tl.y, br.x - tl.x, br.y - tl.y, ppu / sp.pixelsPerUnit, ToSdl(c));
      } else {
        Vector2 pc[4] = {toPixel(wc[0]), toPixel(wc[1]), toPixel(wc[2]), toPixel(wc[3])};
        batch.Quad(ToSdl(sp.Texture()), ToSdl(sp.rect), pc, ToSdl(c));
      }
      ++stats.sprites;
    } else if (ParticleSystem* p = it.particles) {
      const Sprite& sp = *p->sprite;
      // A particle's size is its width, and the height follows the sprite's shape: a 64 by 32
      // rectangle gives 0.5.
      float aspect = sp.rect.h > 0 ? float(sp.rect.h) / float(sp.rect.w) : 1.f;
      for (const Particle& q : p->Particles()) {
        Vector2 pos = p->WorldPosition(q);
        float half = p->SizeOf(q) * 0.5f;
        if (pos.x + half < view.Min().x || pos.x - half > view.Max().x ||
            pos.y + half < view.Min().y || pos.y - half > view.Max().y) {
          ++stats.culled;
          continue;
        }
        Color c = p->ColourOf(q);
        // Fully faded particles count as neither culled nor drawn.
        if (c.a <= 0.f) continue;
        float rad = q.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        const Vector2 local[4] = {{-half, half * aspect},
                                  {half, half * aspect},
                                  {half, -half * aspect},
                                  {-half, -half * aspect}};
        Vector2 pc[4];
        for (int i = 0; i < 4; ++i)
          pc[i] = toPixel({pos.x + local[i].x * cs - local[i].y * sn,
                           pos.y + local[i].x * sn + local[i].y * cs});
        batch.Quad(ToSdl(sp.Texture()), ToSdl(sp.rect), pc, ToSdl(c));
        ++stats.particles;
      }
    }
  }
  // Sends the final pending run; it must come before the draw calls are read, or that run would be
  // missing from the count.
  batch.Flush();
  stats.drawCalls = batch.DrawCalls();
  return stats;
}

void WorldRenderer::RenderFrame(Display& display) {
  Camera* cam = Camera::Main();
  // The frame is opened and closed even without a main camera, so the display is still cleared, to
  // a fixed colour, and the statistics are reset to zero.
  display.BeginFrame(cam ? cam->ClearColour() : Rgba{143, 209, 255, 255});
  lastStats = cam ? Draw(display, *cam) : Stats{};
  display.EndFrame();
}

void WorldRenderer::Attach(Engine& engine, Display& display) {
  // Removing the earlier listeners first keeps a second Attach from drawing twice per frame. The
  // listeners hold a plain pointer to the display, so it must outlive the attachment.
  Detach();
  attachedEngine = &engine;
  Display* d = &display;
  pumpListener = engine.beginFrame.Add([d] { d->PumpEvents(); });
  renderListener = engine.render.Add([d] { RenderFrame(*d); });
}

void WorldRenderer::Detach() {
  // The stored pointer is compared before it is used, so an engine that is no longer the current
  // one is not touched. Calling Detach again does nothing more.
  if (attachedEngine && Engine::Get() == attachedEngine) {
    attachedEngine->beginFrame.Remove(pumpListener);
    attachedEngine->render.Remove(renderListener);
  }
  attachedEngine = nullptr;
  pumpListener = renderListener = 0;
}

}  // namespace qf
