/*
 * Paints two kinds of picture: a tall scene for a numbered environment and a separate white cloud.
 * Each method makes its own canvas, draws through a local pen and returns the bitmap. Positions
 * are in units with y growing downward and `unit` is the scale, so depth comes purely from the
 * order of the fills: sky, sun, clouds, far scenery, near hills, then dots.
 */
#include "BackdropArt.h"

#include <cmath>

#include "ArtPen.h"
#include "PlatformArt.h"

using namespace qf;

Bitmap BackdropArt::Background(int env, float unit) {
  const PlatformArt::Theme& t = PlatformArt::GetTheme(env);
  Bitmap bmp = ArtPen::Canvas(kWidth, kHeight, unit);
  ArtPen p(bmp, unit, 0.f);
  const float W = kWidth, H = kHeight;
  p.Fill(p.RRect(0, 0, W, H * 0.55f, 0), p.Vertical(0, t.sky0, H * 0.55f, t.sky1));
  // Starts 0.01 early and is 0.02 taller, so it runs from 5.93 to 10.81 and leaves no seam at the
  // 5.94 join or the bottom edge.
  p.Fill(p.RRect(0, H * 0.55f - 0.01f, W, H * 0.45f + 0.02f, 0),
         p.Vertical(H * 0.55f, t.sky1, H, t.sky2));
  // Sun or moon glow.
  p.Raw().Glow(p.Circle(W * 0.78f, H * 0.12f, 0.45f), t.accent.WithAlpha(120), 0.6f * unit);
  p.Fill(p.Circle(W * 0.78f, H * 0.12f, 0.38f), t.accent.Lighter(0.4f));
  // Soft clouds at several heights.
  const float cloud[][3] = {{0.9f, 1.4f, 1.f},
                            {4.3f, 3.0f, 0.8f},
                            {1.6f, 4.8f, 1.1f},
                            {4.8f, 6.4f, 0.9f},
                            {0.7f, 7.6f, 0.7f}};
  for (auto& c : cloud) {
    float x = c[0], y = c[1], s = c[2];
    // One union filled once keeps the translucent white even; separate fills would show brighter
    // patches where the puffs overlap.
    Shape sh = p.Circle(x, y, 0.42f * s)
                   .Union(p.Circle(x - 0.5f * s, y + 0.14f * s, 0.3f * s))
                   .Union(p.Circle(x + 0.52f * s, y + 0.12f * s, 0.33f * s))
                   .Union(p.RRect(x - 0.8f * s, y + 0.05f * s, 1.6f * s, 0.38f * s, 0.19f * s));
    p.Fill(sh, Rgba{255, 255, 255, 150});
  }
  // Distant scenery along the bottom.
  Rgba far = t.sky2.Mix(t.topDark, 0.35f), nearC = t.sky2.Mix(t.topDark, 0.6f);
  if (t.decor == 1) {  // mountains with snow caps
    for (int i = 0; i < 4; ++i) {
      // Peaks stand at x = -0.5, 1.6, 3.7 and 5.8, with tops alternating between 7.4 and 8.0; the
      // outer slopes run past the canvas sides.
      float x = -0.5f + i * 2.1f, top = H - 3.4f + (i % 2) * 0.6f;
      Shape m = p.Poly({{x - 1.6f, H}, {x, top}, {x + 1.6f, H}});
      p.Fill(m, far);
      p.Clipped(p.Poly({{x - 0.5f, top + 0.7f}, {x, top}, {x + 0.5f, top + 0.7f}, {x, top + 0.5f}}),
                m, Rgba{255, 255, 255, 230});
    }
  } else {
    Shape hills;
    for (int i = 0; i < 5; ++i)
      hills = hills.Union(p.Circle(-0.4f + i * 1.6f, H - 0.6f + (i % 2) * 0.3f, 1.4f));
    p.Fill(hills, far);
  }
  Shape front;
  for (int i = 0; i < 4; ++i) front = front.Union(p.Circle(0.4f + i * 1.9f, H + 0.5f, 1.5f));
  p.Fill(front, nearC);
  if (t.decor == 2)  // lollipops on the candy hills
    for (float x : {1.2f, 3.9f}) {
      p.Fill(p.RRect(x - 0.03f, H - 1.6f, 0.06f, 0.8f, 0.03f), Rgba{255, 255, 255, 200});
      p.Fill(p.Circle(x, H - 1.7f, 0.25f), t.top.WithAlpha(200));
      p.Fill(p.Ring(x, H - 1.7f, 0.13f, 0.05f), Rgba{255, 255, 255, 160});
    }
  // Sparkles / snowflakes / pollen dots in the air.
  for (int i = 0; i < 26; ++i) {
    // Fixed steps wrapped by fmod scatter the dots without a random source: i = 3 gives x = 7.11 -
    // 6 = 1.11 and y = 11.13 - 8.64 = 2.49.
    float x = std::fmod(i * 2.37f, W), y = std::fmod(i * 3.71f, H * 0.8f);
    p.Fill(p.Circle(x, y, 0.025f + 0.015f * (i % 3)),
           Rgba{255, 255, 255, uint8_t(90 + (i % 4) * 30)});
  }
  return bmp;
}

Bitmap BackdropArt::Cloud(float unit) {
  Bitmap bmp = ArtPen::Canvas(1.8f, 0.9f, unit);
  ArtPen p(bmp, unit, 0.f);
  Shape sh = p.Circle(0.9f, 0.4f, 0.32f)
                 .Union(p.Circle(0.5f, 0.55f, 0.24f))
                 .Union(p.Circle(1.32f, 0.55f, 0.26f))
                 .Union(p.RRect(0.3f, 0.5f, 1.2f, 0.3f, 0.15f));
  p.Fill(sh, p.Vertical(0.1f, Rgba{255, 255, 255, 255}, 0.8f, Rgba{230, 238, 255, 255}));
  return bmp;
}
