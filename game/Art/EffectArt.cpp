/*
 * Paints small square sprites for particles and effects out of simple shapes, chosen by a string
 * name. Draw asks Size for the side in units, makes a canvas of that side and then places shapes
 * by fractions of it, so (0.5, 0.5) is the centre at any pixel density. Gradient radii are in
 * pixels instead, hence their factor s * unit. A name without a branch in Draw gives a canvas of
 * the default size with nothing painted on it.
 */
#include "EffectArt.h"

#include <cmath>

#include "ArtPen.h"

using namespace qf;

const std::vector<std::string>& EffectArt::Names() {
  // Built on the first call and kept, so the returned reference stays valid. A new name also needs
  // a branch in Draw, and one in Size unless 0.32 units suits it.
  static const std::vector<std::string> n = {
      "fxDot",        "fxPuff",      "fxSpark", "fxRing",       "fxFlame",      "fxFeather",
      "shieldBubble", "fxArrowDown", "fxCrush", "fxSpringGlow", "fxGasPushback"};
  return n;
}

float EffectArt::Size(const std::string& name) {
  if (name == "shieldBubble") return 1.3f;
  if (name == "fxRing" || name == "fxGasPushback") return 0.8f;
  if (name == "fxArrowDown" || name == "fxCrush" || name == "fxSpringGlow") return 0.6f;
  return 0.32f;
}

Bitmap EffectArt::Draw(const std::string& name, float unit) {
  float s = Size(name);
  Bitmap bmp = ArtPen::Canvas(s, s, unit);
  ArtPen p(bmp, s * unit, 0.04f);
  const Rgba white{255, 255, 255, 255};
  if (name == "fxDot") {
    // At 100 pixels per unit the side is 32 pixels and the gradient radius 14.4. The gradient
    // fades out at 0.45, beyond the circle's radius of 0.3.
    p.Raw().Fill(p.Circle(0.5f, 0.5f, 0.3f),
                 Paint::Radial(p.P(0.5f, 0.5f), 0.45f * s * unit, white, white.WithAlpha(0)),
                 0.2f * s * unit);
  } else if (name == "fxPuff") {
    Shape c = p.Circle(0.5f, 0.55f, 0.28f)
                  .Union(p.Circle(0.32f, 0.6f, 0.2f))
                  .Union(p.Circle(0.68f, 0.6f, 0.2f))
                  .Union(p.Circle(0.5f, 0.36f, 0.2f));
    p.Fill(c, p.Vertical(0.2f, white, 0.85f, Rgba{225, 225, 235, 255}));
  } else if (name == "fxSpark") {
    p.Fill(p.Star(0.5f, 0.5f, 4, 0.46f, 0.12f), white);
    p.Fill(p.Circle(0.5f, 0.5f, 0.12f), white);
  } else if (name == "fxRing") {
    p.Raw().Fill(p.Ring(0.5f, 0.5f, 0.4f, 0.06f), Paint::Solid(white), 2.f);
  } else if (name == "fxFlame") {
    // The triangle's base corners, 0.26 and 0.74 at height 0.55, lie just inside the circle, which
    // is about 0.51 wide there, so the union tapers to the tip without a step.
    Shape f =
        p.Circle(0.5f, 0.6f, 0.26f).Union(p.Poly({{0.26f, 0.55f}, {0.5f, 0.04f}, {0.74f, 0.55f}}));
    p.Fill(f, p.Vertical(0.05f, white, 0.86f, Rgba{255, 240, 200, 255}));
  } else if (name == "fxFeather") {
    Shape f = p.Rot(p.Ellipse(0.5f, 0.5f, 0.14f, 0.4f), 0.5f, 0.5f, 0.5f);
    p.Fill(f, white);
    p.Line(0.3f, 0.82f, 0.7f, 0.18f, 0.03f, Rgba{200, 210, 230, 255});
  } else if (name == "shieldBubble") {
    // The gradient ends exactly at the circle's radius, so the middle stays nearly clear at alpha
    // 30 and the edge reaches 150. The rim and highlights go on top.
    p.Raw().Fill(p.Circle(0.5f, 0.5f, 0.46f),
                 Paint::Radial(p.P(0.5f, 0.5f), 0.46f * s * unit, Rgba::Hex(0x9fe8ff, 30),
                               Rgba::Hex(0x6fd0ff, 150)));
    p.Fill(p.Ring(0.5f, 0.5f, 0.46f, 0.02f), Rgba::Hex(0xdff8ff, 230));
    p.Fill(p.Rot(p.Ellipse(0.3f, 0.26f, 0.1f, 0.05f), 0.3f, 0.26f, -0.7f),
           Rgba{255, 255, 255, 200});
    p.Fill(p.Circle(0.22f, 0.4f, 0.025f), Rgba{255, 255, 255, 180});
  } else if (name == "fxArrowDown") {
    for (int i = 0; i < 2; ++i)
      p.Body(p.Poly({{0.2f, 0.18f + i * 0.3f},
                     {0.5f, 0.42f + i * 0.3f},
                     {0.8f, 0.18f + i * 0.3f},
                     {0.8f, 0.32f + i * 0.3f},
                     {0.5f, 0.56f + i * 0.3f},
                     {0.2f, 0.32f + i * 0.3f}}),
             Rgba::Hex(0x6fd0ff));
  } else if (name == "fxCrush") {
    for (int i = 0; i < 5; ++i) {
      // Spikes are 0.14 wide at 0.18 spacing, leaving gaps of 0.04. The tips sit at 0.56, 0.68,
      // 0.8, 0.68 and 0.56, so the middle spike is the longest.
      float x = 0.14f + i * 0.18f;
      p.Body(p.Poly({{x - 0.07f, 0.2f}, {x + 0.07f, 0.2f}, {x, 0.8f - std::fabs(i - 2) * 0.12f}}),
             Rgba::Hex(0xffcf3f), 0.8f);
    }
  } else if (name == "fxSpringGlow") {
    p.Raw().Fill(p.Ellipse(0.5f, 0.55f, 0.44f, 0.16f),
                 Paint::Radial(p.P(0.5f, 0.55f), 0.44f * s * unit, Rgba::Hex(0xb6ff8f, 230),
                               Rgba::Hex(0x5fd16a, 0)),
                 3.f);
    // Scaling about the ring's own centre flattens it without moving it: the radius of 0.2 becomes
    // 0.36 across and 0.12 down, which fits inside the glow's 0.44 by 0.16.
    p.Fill(p.Ring(0.5f, 0.55f, 0.2f, 0.03f).Scaled(p.P(0.5f, 0.55f), 1.8f, 0.6f),
           Rgba::Hex(0xeaffd8, 220));
  } else if (name == "fxGasPushback") {
    // A glow in the gas's own colours around a gas drop sinking away, with chevrons below it:
    // the gas is being held back. Drawn in colour, meant to be used untinted.
    const Rgba mid = Rgba::Hex(0x9a5fd8), light = Rgba::Hex(0xd9b8ff), bubble = Rgba::Hex(0xb8f060);
    p.Raw().Fill(
        p.Circle(0.5f, 0.45f, 0.46f),
        Paint::Radial(p.P(0.5f, 0.45f), 0.46f * s * unit, mid.WithAlpha(170), mid.WithAlpha(0)),
        3.f);
    Shape drop =
        p.Circle(0.5f, 0.42f, 0.15f).Union(p.Poly({{0.37f, 0.36f}, {0.5f, 0.1f}, {0.63f, 0.36f}}));
    p.Body(drop, p.Vertical(0.12f, light, 0.57f, mid));
    p.Fill(p.Circle(0.45f, 0.4f, 0.035f), Rgba{255, 255, 255, 200});
    for (int i = 0; i < 2; ++i)
      p.Body(p.Poly({{0.3f, 0.62f + i * 0.14f},
                     {0.5f, 0.74f + i * 0.14f},
                     {0.7f, 0.62f + i * 0.14f},
                     {0.7f, 0.69f + i * 0.14f},
                     {0.5f, 0.81f + i * 0.14f},
                     {0.3f, 0.69f + i * 0.14f}}),
             bubble.WithAlpha(i ? 170 : 235), 0.7f);
  }
  return bmp;
}
