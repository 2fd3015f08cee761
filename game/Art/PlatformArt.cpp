/*
 * Paints platforms, their falling halves, crates and gas banks into new bitmaps. Platform and
 * BrokenPiece build the outlines and hand them to Slab, which adds the shared body, texture and
 * topping in the theme's colours; Blocker and Gas paint by themselves. Coordinates are in units
 * with y downward, and the pen scales them by unit pixels. Scattered details are placed by
 * formulas on x and frame instead of random numbers, so the same arguments give the same picture.
 */
#include "PlatformArt.h"

#include <cmath>
#include <vector>

#include "ArtPen.h"

using namespace qf;

namespace {

// Entries are filled by position, so their order must match the fields of Theme. The last number
// selects the decoration case in Slab: 0 for tufts, 1 for icicles, 2 for sprinkles. The order of
// the entries matters too, because GetTheme picks them by index.
const std::vector<PlatformArt::Theme>& Themes() {
  static const std::vector<PlatformArt::Theme> themes = {
      {"meadow", Rgba::Hex(0x7fd35b), Rgba::Hex(0x4fa83d), Rgba::Hex(0xc0875a), Rgba::Hex(0x8c5a3c),
       Rgba::Hex(0xffe07a), Rgba::Hex(0x8fd3ff), Rgba::Hex(0xc9ecff), Rgba::Hex(0xeafbe4), 0},
      {"snow", Rgba::Hex(0xf7fbff), Rgba::Hex(0xc8dcf0), Rgba::Hex(0x8bb8e8), Rgba::Hex(0x5b84c4),
       Rgba::Hex(0xbfe8ff), Rgba::Hex(0x7c8ee0), Rgba::Hex(0xb8c4f4), Rgba::Hex(0xeef0ff), 1},
      {"candy", Rgba::Hex(0xff9ec8), Rgba::Hex(0xe2679f), Rgba::Hex(0xd9a066), Rgba::Hex(0xa8703f),
       Rgba::Hex(0xfff06a), Rgba::Hex(0xffb3c7), Rgba::Hex(0xffd9c2), Rgba::Hex(0xfff4de), 2},
      {"autumn", Rgba::Hex(0xf0a03c), Rgba::Hex(0xc46a24), Rgba::Hex(0x9c6b4a), Rgba::Hex(0x6b4430),
       Rgba::Hex(0xe8543c), Rgba::Hex(0xf6b27a), Rgba::Hex(0xfbd8a8), Rgba::Hex(0xfff0d8), 0},
      {"night", Rgba::Hex(0x7a6cff), Rgba::Hex(0x4a3fc4), Rgba::Hex(0x3b3470), Rgba::Hex(0x221d48),
       Rgba::Hex(0xfff2a8), Rgba::Hex(0x141238), Rgba::Hex(0x2c2468), Rgba::Hex(0x5a4a9c), 1},
      {"lagoon", Rgba::Hex(0x4fe0d0), Rgba::Hex(0x1fa8a0), Rgba::Hex(0xe8d29a), Rgba::Hex(0xb89a60),
       Rgba::Hex(0xff8a5c), Rgba::Hex(0x5cc8ff), Rgba::Hex(0x9ce8f4), Rgba::Hex(0xd8fff4), 0},
  };
  return themes;
}

// The slab of one platform piece between x0 and x1 (units), with a topping and decorations.
void Slab(ArtPen& pen, const PlatformArt::Theme& t, const Shape& shape, float x0, float x1,
          float y0, float h, bool decor) {
  // The shape may be tilted or chipped, while x0, x1, y0 and h only describe an upright extent.
  // They place the gradient and the scatter, and clipping to the shape trims what falls outside.
  pen.Body(shape, pen.Vertical(y0, t.body.Lighter(0.1f), y0 + h, t.bodyDark));
  // Dots of texture in the body.
  for (float x = x0 + 0.12f; x < x1 - 0.08f; x += 0.23f)
    pen.Clipped(pen.Circle(x, y0 + h * 0.68f + std::fmod(x * 7.3f, 0.05f), 0.025f), shape,
                t.bodyDark.WithAlpha(150));
  // Topping: a wavy cap over the top third.
  Shape cap = pen.RRect(x0 - 0.01f, y0 - 0.01f, x1 - x0 + 0.02f, h * 0.42f, h * 0.2f);
  // Circles 0.1 across, placed every 0.14, hang from the cap's lower edge and make it wavy.
  for (float x = x0 + 0.08f; x < x1 - 0.04f; x += 0.14f)
    cap = cap.Union(pen.Circle(x, y0 + h * 0.4f, 0.05f));
  // Lets the topping stand out from the body by 0.012 units and no more, so it also follows
  // slanted or chipped ends.
  Shape capIn = cap.Intersect(shape.Grow(0.012f * pen.U()));
  pen.Body(capIn, pen.Vertical(y0, t.top.Lighter(0.15f), y0 + h * 0.5f, t.top), 0.8f);
  pen.Shine(pen.RRect(x0 + 0.06f, y0 + 0.035f, x1 - x0 - 0.12f, 0.035f, 0.017f), capIn, 120);
  // The decorations below are not clipped and can reach beyond the slab, so callers with irregular
  // outlines pass false.
  if (!decor) return;
  switch (t.decor) {
    case 0:  // grass tufts and a flower
      for (float x = x0 + 0.15f; x < x1 - 0.1f; x += 0.42f) {
        pen.Body(pen.Poly({{x - 0.04f, y0 + 0.01f}, {x - 0.02f, y0 - 0.07f}, {x, y0 + 0.01f}}),
                 t.top, 0.6f);
        pen.Body(pen.Poly({{x, y0 + 0.01f}, {x + 0.03f, y0 - 0.09f}, {x + 0.05f, y0 + 0.01f}}),
                 t.top, 0.6f);
      }
      pen.Body(pen.Circle(x1 - 0.16f, y0 - 0.015f, 0.03f), t.accent, 0.6f);
      break;
    case 1:  // icicles under the body
      for (float x = x0 + 0.12f; x < x1 - 0.08f; x += 0.2f)
        pen.Body(
            pen.Poly(
                {{x - 0.035f, y0 + h - 0.02f}, {x + 0.035f, y0 + h - 0.02f}, {x, y0 + h + 0.07f}}),
            t.accent, 0.6f);
      break;
    case 2:  // sprinkles on the frosting
      for (float x = x0 + 0.1f; x < x1 - 0.06f; x += 0.13f) {
        // The position picks the colour: x = 0.16 gives 1 and the accent, 0.29 gives 2 and white,
        // 0.68 gives 6 and blue. The tilt below also comes from x and lies between -1 and 1
        // radian.
        Rgba c = (int(x * 10) % 3 == 0) ? Rgba::Hex(0x6fd6ff)
                                        : (int(x * 10) % 3 == 1 ? t.accent : Rgba::Hex(0xffffff));
        pen.Fill(pen.Rot(pen.Capsule(x - 0.02f, y0 + 0.07f, x + 0.02f, y0 + 0.07f, 0.012f), x,
                         y0 + 0.07f, std::fmod(x * 13.f, 2.f) - 1.f),
                 c);
      }
      break;
  }
}

void Arrow(ArtPen& pen, float x, float y, float dir, Rgba c) {
  pen.Body(pen.Poly({{x, y - 0.06f}, {x + dir * 0.08f, y}, {x, y + 0.06f}}), c, 0.6f);
}

}  // namespace

// Any environment number is accepted: negative ones give the first theme and large ones wrap
// around, so 7 gives index 1 with six themes.
const PlatformArt::Theme& PlatformArt::GetTheme(int environment) {
  const auto& t = Themes();
  return t[size_t(environment < 0 ? 0 : environment) % t.size()];
}
int PlatformArt::ThemeCount() { return int(Themes().size()); }

float PlatformArt::Width(Kind kind) {
  switch (kind) {
    case Kind::Short:
      return 0.78f;
    case Kind::LongStatic:
    case Kind::LongMoving:
      return 3.2f;
    default:
      return 1.36f;
  }
}

// The bitmap is wider than the platform by 0.06 units on each side, so a 1.36 wide platform gets a
// 1.48 wide canvas. Whoever places it has to allow for that margin.
Bitmap PlatformArt::Platform(const Theme& t, Kind kind, float unit) {
  const float w = Width(kind), pad = 0.06f;
  const float H = kHeight + 0.16f;  // room for tufts above and icicles below
  Bitmap bmp = ArtPen::Canvas(w + 2 * pad, H, unit);
  ArtPen pen(bmp, unit, 0.026f);
  const float x0 = pad, x1 = pad + w, y0 = 0.08f;
  float h = kHeight - 0.06f;
  switch (kind) {
    case Kind::Static:
    case Kind::Short:
    case Kind::LongStatic: {
      Shape s = pen.RRect(x0, y0, w, h, h * 0.45f);
      Slab(pen, t, s, x0, x1, y0, h, true);
      if (kind == Kind::LongStatic)  // rivets mark the long slabs of the drop mode
        for (float x = x0 + 0.3f; x < x1 - 0.2f; x += 0.7f)
          pen.Body(pen.Circle(x, y0 + h * 0.7f, 0.028f), t.bodyDark.Lighter(0.3f), 0.5f);
      break;
    }
    case Kind::Broken: {
      // Two halves sagging into a wide V crack, with chipped corners: it is already breaking.
      float cx = x0 + w * 0.5f, gap = 0.07f;
      Shape chipL = pen.Poly({{x0 - 0.02f, y0 + h * 0.45f},
                              {x0 + 0.14f, y0 + h + 0.02f},
                              {x0 - 0.02f, y0 + h + 0.02f}});
      Shape chipR = pen.Poly(
          {{x1 + 0.02f, y0 - 0.02f}, {x1 - 0.12f, y0 - 0.02f}, {x1 + 0.02f, y0 + h * 0.5f}});
      Shape left = pen.Poly({{x0, y0},
                             {cx - gap, y0 + 0.03f},
                             {cx - gap - 0.04f, y0 + h * 0.45f},
                             {cx - gap + 0.02f, y0 + h + 0.05f},
                             {x0, y0 + h}})
                       .Subtract(chipL);
      Shape right = pen.Poly({{cx + gap, y0 + 0.03f},
                              {x1, y0},
                              {x1, y0 + h},
                              {cx + gap + 0.05f, y0 + h + 0.05f},
                              {cx + gap + 0.0f, y0 + h * 0.45f}})
                        .Subtract(chipR);
      // Each half turns about its lower inner corner, with opposite signs to mirror the tilt. This
      // has to happen before Slab, which clips its texture to the turned outline.
      left = pen.Rot(left, cx - gap, y0 + h, -0.1f);
      right = pen.Rot(right, cx + gap, y0 + h, 0.1f);
      Slab(pen, t, left, x0, cx - gap, y0, h, false);
      Slab(pen, t, right, cx + gap, x1, y0, h, false);
      pen.Line(x0 + 0.2f, y0 + h * 0.55f, x0 + 0.3f, y0 + h * 0.8f, 0.018f, pen.ink);
      pen.Line(x1 - 0.28f, y0 + h * 0.5f, x1 - 0.36f, y0 + h * 0.75f, 0.018f, pen.ink);
      // Falling crumbs under the crack.
      pen.Body(pen.Circle(cx - 0.02f, y0 + h + 0.05f, 0.022f), t.bodyDark, 0.6f);
      pen.Body(pen.Circle(cx + 0.05f, y0 + h + 0.09f, 0.016f), t.bodyDark, 0.6f);
      break;
    }
    case Kind::Moving:
    case Kind::LongMoving: {
      // Pointed ends like a shuttle, arrows on the face, little wheels under it.
      float tip = 0.2f;
      // Makes the body thinner to leave room for the wheels. Everything after this line in the
      // case uses the reduced height.
      h *= 0.8f;
      Shape s = pen.Poly({{x0, y0 + h * 0.5f},
                          {x0 + tip, y0 - 0.03f},
                          {x1 - tip, y0 - 0.03f},
                          {x1, y0 + h * 0.5f},
                          {x1 - tip, y0 + h + 0.03f},
                          {x0 + tip, y0 + h + 0.03f}});
      s = s.Grow(-0.01f * unit).Grow(0.01f * unit);
      // The wheels come before the slab so that its lower edge covers their tops.
      for (float x : {x0 + tip + 0.1f, x0 + w * 0.5f, x1 - tip - 0.1f})
        pen.Body(pen.Circle(x, y0 + h + 0.05f, 0.055f), Rgba::Hex(0x6b6f80), 0.7f);
      Slab(pen, t, s, x0, x1, y0, h, false);
      float my = y0 + h * 0.7f;
      if (kind == Kind::LongMoving) {
        for (float x = x0 + 0.35f; x < x1 - 0.3f; x += 0.6f) {
          Arrow(pen, x - 0.04f, my, -1.f, t.accent);
          Arrow(pen, x + 0.04f, my, 1.f, t.accent);
        }
      } else {
        Arrow(pen, x0 + tip + 0.12f, my, -1.f, t.accent);
        Arrow(pen, x1 - tip - 0.12f, my, 1.f, t.accent);
        pen.Body(pen.RRect(x0 + w / 2 - 0.12f, my - 0.02f, 0.24f, 0.04f, 0.02f), t.accent, 0.6f);
      }
      break;
    }
    case Kind::Shifting: {
      // Three separate blocks joined by dotted links, with a sparkle: it teleports.
      const float g = 0.16f, bw = (w - 2 * g) / 3.f;
      for (int i = 0; i < 3; ++i) {
        float bx = x0 + i * (bw + g), by = y0 + (i == 1 ? -0.05f : 0.04f);
        Shape b = pen.RRect(bx, by, bw, h * 0.85f, 0.09f);
        Slab(pen, t, b, bx, bx + bw, by, h * 0.85f, false);
        pen.Body(pen.Star(bx + bw / 2, by + h * 0.55f, 4, 0.06f, 0.022f), Rgba::Hex(0xffffff),
                 0.5f);
      }
      for (int i = 0; i < 2; ++i) {
        // Middle of the gap after block i: the start of the next block less half a gap.
        float gx = x0 + (i + 1) * (bw + g) - g / 2;
        for (float dy : {0.3f, 0.55f, 0.8f})
          pen.Fill(pen.Circle(gx, y0 + h * dy, 0.016f), t.accent.Darker(0.3f));
      }
      break;
    }
  }
  return bmp;
}

// Higher frames sink, spread, tilt and fade the halves further. Alpha is 255, 185, 115 and 45 for
// frames 0 to 3; frame 4 would give -25, which does not fit the byte, so callers must stay within
// 0 to 3. The wide 0.3 margin leaves room for the movement.
Bitmap PlatformArt::BrokenPiece(const Theme& t, int frame, float unit) {
  const float w = Width(Kind::Broken), pad = 0.3f;
  Bitmap bmp = ArtPen::Canvas(w + 2 * pad, kHeight + 0.5f, unit);
  ArtPen pen(bmp, unit, 0.026f);
  const float x0 = pad, y0 = 0.08f + frame * 0.12f, h = kHeight - 0.06f, half = w / 2 - 0.04f;
  float spread = 0.04f + frame * 0.06f, rot = 0.18f + frame * 0.2f;
  uint8_t alpha = uint8_t(255 - frame * 70);
  // The halves are painted at full strength on a second canvas of the same size and faded pixel by
  // pixel afterwards. Fading each paint call instead would let the body show through the topping.
  Bitmap tmp = ArtPen::Canvas(w + 2 * pad, kHeight + 0.5f, unit);
  ArtPen tp(tmp, unit, 0.026f);
  Shape left =
      tp.Rot(tp.RRect(x0 - spread, y0, half, h, h * 0.3f), x0 + half - spread, y0 + h, -rot);
  Shape right = tp.Rot(tp.RRect(x0 + w - half + spread, y0, half, h, h * 0.3f),
                       x0 + w - half + spread, y0 + h, rot);
  Slab(tp, t, left, x0 - spread, x0 + half, y0, h, false);
  Slab(tp, t, right, x0 + w - half, x0 + w + spread, y0, h, false);
  for (int y = 0; y < tmp.Height(); ++y)
    for (int x = 0; x < tmp.Width(); ++x) {
      Rgba c = tmp.Get(x, y);
      c.a = uint8_t(c.a * alpha / 255);
      bmp.Set(x, y, c);
    }
  (void)pen;
  return bmp;
}

Bitmap PlatformArt::Blocker(const Theme& t, float unit) {
  Bitmap bmp = ArtPen::Canvas(0.6f, 0.7f, unit);
  ArtPen pen(bmp, unit, 0.028f);
  // A chunky crate with warning chevrons: square, tall, unmistakably solid.
  Shape box = pen.RRect(0.06f, 0.12f, 0.48f, 0.52f, 0.06f);
  pen.Body(box, pen.Vertical(0.12f, t.body.Lighter(0.2f), 0.64f, t.bodyDark));
  Shape band = pen.RRect(0.06f, 0.3f, 0.48f, 0.16f, 0);
  pen.Clipped(band, box, Rgba::Hex(0xffcf3f));
  // Each stripe is 0.07 wide and leans 0.07 to the right over the band's height, with an equal gap
  // before the next. Clipping to box and band lets the stripes start outside the crate.
  for (float x = 0.02f; x < 0.6f; x += 0.14f)
    pen.Clipped(pen.Poly({{x, 0.3f}, {x + 0.07f, 0.3f}, {x + 0.14f, 0.46f}, {x + 0.07f, 0.46f}}),
                box.Intersect(band), pen.ink);
  pen.Line(0.12f, 0.18f, 0.48f, 0.18f, 0.02f, t.bodyDark.Darker(0.3f));
  pen.Line(0.12f, 0.58f, 0.48f, 0.58f, 0.02f, t.bodyDark.Darker(0.3f));
  pen.Body(pen.RRect(0.03f, 0.05f, 0.54f, 0.1f, 0.05f), t.top, 0.8f);
  return bmp;
}

Bitmap PlatformArt::Gas(int frame, float unit) {
  Bitmap bmp = ArtPen::Canvas(kGasWidth, kGasHeight, unit);
  ArtPen pen(bmp, unit, 0.035f);
  const Rgba deep = Rgba::Hex(0x4a2a7a), mid = Rgba::Hex(0x9a5fd8), light = Rgba::Hex(0xd9b8ff);
  const Rgba bubble = Rgba::Hex(0xb8f060);
  // Each frame advances the waves by 0.7 radians. Puffs and bubbles use this value only inside
  // sine and cosine, so they sway around fixed places instead of drifting away.
  float phase = frame * 0.7f;
  // Bank of round puffs along the top edge over a solid body.
  Shape bank = pen.RRect(0, 0.45f, kGasWidth, kGasHeight - 0.45f, 0);
  // Puff radii vary between 0.22 and 0.38 around centres near y = 0.55, inside the solid block
  // that starts at 0.45, so they stay attached. The loop runs past both sides to keep the ends of
  // the bank covered.
  for (float x = -0.1f; x < kGasWidth + 0.3f; x += 0.42f) {
    float r = 0.3f + 0.08f * std::sin(x * 2.1f + phase);
    bank = bank.Union(pen.Circle(x, 0.55f + 0.06f * std::cos(x * 1.7f + phase), r));
  }
  pen.Body(bank, pen.Vertical(0.2f, light, 2.2f, mid.Mix(deep, 0.55f)));
  // Inner swirl band and bubbles.
  for (float x = 0.2f; x < kGasWidth; x += 0.55f) {
    // Bubbles bob up to 0.35 around y = 1.1. Their radius depends on x alone, so a bubble keeps
    // its size from frame to frame.
    float by = 1.1f + 0.35f * std::sin(x * 3.1f + phase * 1.3f);
    pen.Body(pen.Circle(x, by, 0.07f + 0.03f * std::sin(x * 5.f)), bubble.WithAlpha(220), 0.6f);
    pen.Clipped(pen.Circle(x + 0.25f, by + 0.6f, 0.05f), bank, bubble.WithAlpha(150));
  }
  pen.Shine(pen.RRect(0, 0.35f, kGasWidth, 0.12f, 0.06f), bank, 70);
  // Skull-free danger cue: a row of angry little eyes peeking from the cloud.
  for (float x = 0.8f; x < kGasWidth; x += 1.6f) {
    pen.Fill(pen.Ellipse(x, 0.9f, 0.05f, 0.035f), Rgba::Hex(0xfff6a0));
    pen.Fill(pen.Ellipse(x + 0.16f, 0.9f, 0.05f, 0.035f), Rgba::Hex(0xfff6a0));
    // The inner ends of both brows are lower than the outer ones, which makes the eyes look angry.
    // Eyes and brows ignore the phase and stay still while the cloud moves.
    pen.Line(x - 0.06f, 0.83f, x + 0.04f, 0.86f, 0.02f, pen.ink);
    pen.Line(x + 0.22f, 0.83f, x + 0.12f, 0.86f, 0.02f, pen.ink);
  }
  return bmp;
}
