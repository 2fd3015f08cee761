/*
 * Draws the flat UI pieces procedurally: Draw picks a branch by name, paints on a fresh canvas and
 * reports the slice border. Nearly all coordinates are in UI units, which the pen scales by the
 * density, while lengths given straight to shapes or to the raw canvas are multiplied by the
 * density by hand. Layers are painted back to front: ink silhouette, darker base, lighter face,
 * then gloss. Chunky supplies that stack for the panels, most buttons, the dropdown and the tab,
 * and Logo builds its lettering as one merged shape. Names lists what Draw can be asked for.
 */
#include "UiArt.h"

#include <algorithm>
#include <cmath>

#include "ArtPen.h"

using namespace qf;

namespace {

const Rgba kInk = Rgba::Hex(0x3d2b32);

// A chunky rounded piece: outline, a darker bottom lip, a lighter face and a top gloss.
Bitmap Chunky(float w, float h, float r, float density, Rgba face, float lip, bool gloss) {
  Bitmap bmp = ArtPen::Canvas(w, h, density);
  ArtPen p(bmp, density, 0.f);
  float o = 6.f;  // outline in UI units
  p.Fill(p.RRect(0, 0, w, h, r), kInk);
  p.Fill(p.RRect(o, o, w - 2 * o, h - 2 * o, r - o), face.Darker(0.22f));
  Shape top = p.RRect(o, o, w - 2 * o, h - 2 * o - lip, r - o);
  p.Fill(top, p.Vertical(o, face.Lighter(0.18f), h - lip, face));
  // The gloss is inset by 0.35 r on both sides to stay off the round corners, and its height is
  // capped at 18 units: a 130-high button would give 20.8 and gets 18, a 110-high tab gets 17.6.
  if (gloss)
    p.Shine(p.RRect(o + r * 0.35f, o + 5, w - 2 * o - r * 0.7f, std::min(18.f, h * 0.16f), 9), top,
            90);
  return bmp;
}

// The game's name in chunky rounded letters, 960 x 250 units: a cream-to-gold face in a thick
// ink outline with a drop shadow, so it reads over the sky, the platforms and the sun alike.
Bitmap Logo(float d) {
  constexpr float W = 960, H = 250, T = 36;       // stroke thickness
  constexpr float base = 200, xh = 86, top = 28;  // baseline, x-height line, ascender line
  Bitmap bmp = ArtPen::Canvas(W, H, d);
  ArtPen p(bmp, d, 0.f);
  const float r = T / 2;
  // The capsule's round ends reach r beyond y0 and y1, so a stem ending at the baseline 200 is
  // inked down to 218.
  auto stem = [&](float x, float y0, float y1) { return p.Capsule(x, y0, x, y1, r); };
  // These two are masks in units, covering the canvas below or above a height; they cut full rings
  // into the half and quarter arcs of u, f and n.
  auto below = [&](float y) { return p.Poly({{0, y}, {W, y}, {W, H}, {0, H}}); };
  auto above = [&](float y) { return p.Poly({{0, 0}, {W, 0}, {W, y}, {0, y}}); };
  // The cursor marks the left edge of the next letter, and each letter adds its own width and a
  // gap. The u, for example, advances by 2 * 48 + 36 + 24 = 156 units.
  float x = 40;
  // Q
  Shape s = p.Ring(x + 80, (top + base) / 2, 80 - r, T);
  s = s.Union(p.Capsule(x + 110, base - 40, x + 160, base + 12, r));
  x += 200;
  // u
  const float bowl = 48;
  // The left stem stops where the half ring takes over, while the right one runs on to the
  // baseline and gives the letter its foot. The stems stand one bowl radius either side of the
  // ring's centre, so the strokes meet.
  s = s.Union(stem(x + r, xh, base - bowl));
  s = s.Union(stem(x + r + 2 * bowl, xh, base));
  s = s.Union(p.Ring(x + r + bowl, base - bowl, bowl, T).Intersect(below(base - bowl)));
  x += 2 * bowl + T + 24;
  // i
  s = s.Union(stem(x + r, xh + 10, base)).Union(p.Circle(x + r, xh - 42, r + 3));
  x += T + 24;
  // l l
  s = s.Union(stem(x + r, top, base));
  x += T + 24;
  s = s.Union(stem(x + r, top, base));
  x += T + 24;
  // f
  const float hook = 40;
  s = s.Union(stem(x + r, top + hook, base));
  // Two cuts leave the upper left quarter of the ring: the part above its centre and left of it.
  s = s.Union(
      p.Ring(x + r + hook, top + hook, hook, T)
          .Intersect(above(top + hook))
          .Intersect(p.Poly({{x - T, 0}, {x + r + hook, 0}, {x + r + hook, H}, {x - T, H}})));
  s = s.Union(p.Capsule(x + r + hook, top + r, x + r + hook + 12, top + r, r));
  s = s.Union(p.Capsule(x - 12, xh + r, x + r + 46, xh + r, r));
  x += T + hook + 40;
  // e
  const float er = (base - xh) / 2;
  const float ex = x + er, ey = xh + er;
  // Cuts a wedge below the middle on the right to open the mouth of the e. The crossbar is joined
  // afterwards, so the cut can't notch it.
  s = s.Union(
      p.Ring(ex, ey, er - r, T)
          .Subtract(p.Poly({{ex, ey + 4}, {ex + er + 4, ey + 4}, {ex + er + 4, ey + er * 0.55f}})));
  s = s.Union(p.Capsule(ex - er + r, ey, ex + er - r, ey, r * 0.8f));
  x += 2 * er + 24;
  // n
  s = s.Union(stem(x + r, xh, base));
  // The right stem starts at the arch's centre height; starting it at the x-height would leave a
  // square shoulder beside the curve.
  s = s.Union(stem(x + r + 2 * bowl, xh + bowl, base));
  s = s.Union(p.Ring(x + r + bowl, xh + bowl, bowl, T).Intersect(above(xh + bowl)));
  // Centred across the canvas.
  s = s.Translated((W - (x + T + 2 * bowl) + 40) / 2 * d - 20 * d, 0);
  p.Shadow(s.Translated(5 * d, 9 * d), 10, 90);
  // Growing the merged shape, not each stroke, keeps ink lines out of the places where strokes
  // overlap. Grow takes pixels, hence the factor d. The shadow must come before this and the face
  // after it.
  p.Fill(s.Grow(11 * d), kInk);
  p.Fill(s, p.Vertical(top, Rgba::Hex(0xfffaf0), base, Rgba::Hex(0xffc94a)));
  p.Shine(p.RRect(0, top + 4, W, 30, 12), s, 120);
  return bmp;
}

}  // namespace

// Built on the first call and then shared by reference. A name added here needs a branch in Draw,
// or it yields an empty bitmap.
const std::vector<std::string>& UiArt::Names() {
  static const std::vector<std::string> n = {
      "panel",      "panelDark",  "panelHeader",  "buttonGreen", "buttonBlue",  "buttonOrange",
      "buttonRed",  "buttonGrey", "buttonPink",   "buttonRound", "sliderTrack", "sliderFill",
      "sliderKnob", "progressBg", "progressFill", "toggleOn",    "toggleOff",   "dropdown",
      "scrollBg",   "tab",        "badge",        "white",       "glow",        "frame",
      "ring",       "logo"};
  return n;
}

Bitmap UiArt::Draw(const std::string& name, float d, int& border) {
  // The floor keeps a zero or negative density from reaching the canvas size and the border.
  d = std::max(d, 0.05f);
  // Units to whole pixels, at least 1: a border of 48 units at density 0.5 is 24 pixels.
  auto px = [d](float units) { return std::max(1, int(std::lround(units * d))); };
  // Reset first, so unsliced pieces and unknown names report 0 whatever the caller passed in.
  border = 0;
  if (name == "panel" || name == "panelDark" || name == "scrollBg" || name == "frame") {
    Rgba face = name == "panel"       ? Rgba::Hex(0xfff6e6)
                : name == "panelDark" ? Rgba::Hex(0x5b4a8a)
                : name == "frame"     ? Rgba::Hex(0xffffff)
                                      : Rgba::Hex(0xf0e2cc);
    float lip = name == "scrollBg" ? 0 : 10;
    // The border must be no smaller than the corner radius, here 48 against 44, or the curve would
    // run into the stretched middle. The other sliced pieces keep the same rule.
    border = px(48);
    Bitmap b = Chunky(160, 160, 44, d, face, lip, false);
    if (name == "scrollBg") {  // inset look
      ArtPen p(b, d, 0.f);
      p.Fill(p.RRect(6, 6, 148, 14, 8), Rgba{0, 0, 0, 30});
    }
    return b;
  }
  if (name == "panelHeader") {
    border = px(44);
    return Chunky(200, 110, 40, d, Rgba::Hex(0xff8a5c), 10, true);
  }
  // rfind with position 0 matches only at the start, so this is a prefix test. Any unlisted name
  // beginning with "button" comes out grey, not empty; buttonRound has its own branch below.
  if (name.rfind("button", 0) == 0 && name != "buttonRound") {
    Rgba face = name == "buttonGreen"    ? Rgba::Hex(0x5fd16a)
                : name == "buttonBlue"   ? Rgba::Hex(0x4fa8ff)
                : name == "buttonOrange" ? Rgba::Hex(0xffa53f)
                : name == "buttonRed"    ? Rgba::Hex(0xff5f6b)
                : name == "buttonPink"   ? Rgba::Hex(0xff7ab8)
                                         : Rgba::Hex(0xb9bccb);
    border = px(52);
    return Chunky(150, 130, 52, d, face, 16, true);
  }
  if (name == "buttonRound") {
    Bitmap b = ArtPen::Canvas(140, 140, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.Circle(70, 70, 70), kInk);
    p.Fill(p.Circle(70, 70, 64), Rgba::Hex(0x3f8fe0));
    // The face spans 6 to 122 and the blue base 6 to 134, which leaves a crescent lip at the
    // bottom. The gradient's ends match the face.
    Shape face = p.Circle(70, 64, 58);
    p.Fill(face, p.Vertical(6, Rgba::Hex(0x7fc0ff), 122, Rgba::Hex(0x4fa8ff)));
    p.Shine(p.Ellipse(70, 28, 36, 12), face, 90);
    return b;
  }
  if (name == "sliderTrack" || name == "progressBg") {
    border = px(30);
    Bitmap b = ArtPen::Canvas(100, 60, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.RRect(0, 0, 100, 60, 30), kInk);
    p.Fill(p.RRect(6, 6, 88, 48, 24), Rgba::Hex(0x8a7a9a));
    p.Fill(p.RRect(6, 6, 88, 14, 7), Rgba{0, 0, 0, 40});
    return b;
  }
  if (name == "sliderFill" || name == "progressFill") {
    border = px(24);
    Rgba c = name == "sliderFill" ? Rgba::Hex(0x4fa8ff) : Rgba::Hex(0x7fe05a);
    Bitmap b = ArtPen::Canvas(80, 48, d);
    ArtPen p(b, d, 0.f);
    // No ink outline here: the 48-unit height and radius 24 equal the trough inside the 60-unit
    // track, so the fill sits within the track's outline.
    Shape s = p.RRect(0, 0, 80, 48, 24);
    p.Fill(s, p.Vertical(0, c.Lighter(0.25f), 48, c.Darker(0.1f)));
    p.Shine(p.RRect(14, 6, 52, 10, 5), s, 110);
    return b;
  }
  if (name == "sliderKnob") {
    Bitmap b = ArtPen::Canvas(90, 90, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.Circle(45, 45, 45), kInk);
    Shape s = p.Circle(45, 43, 38);
    p.Fill(s, p.Vertical(5, Rgba::Hex(0xffffff), 84, Rgba::Hex(0xe2dcef)));
    p.Fill(p.Circle(45, 43, 12), Rgba::Hex(0x4fa8ff));
    return b;
  }
  if (name == "toggleOn" || name == "toggleOff") {
    bool on = name == "toggleOn";
    Bitmap b = ArtPen::Canvas(160, 90, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.RRect(0, 0, 160, 90, 45), kInk);
    p.Fill(p.RRect(6, 6, 148, 78, 39), on ? Rgba::Hex(0x5fd16a) : Rgba::Hex(0xb9bccb));
    // The two knob positions mirror each other about the middle of the 160-unit width.
    float kx = on ? 115 : 45;
    p.Fill(p.Circle(kx, 45, 36), kInk);
    p.Fill(p.Circle(kx, 43, 31), Rgba::Hex(0xffffff));
    return b;
  }
  if (name == "dropdown") {
    border = px(40);
    Bitmap b = Chunky(200, 100, 30, d, Rgba::Hex(0xffffff), 8, false);
    ArtPen p(b, d, 0.f);
    p.Fill(p.Poly({{150, 38}, {180, 38}, {165, 58}}), kInk);
    return b;
  }
  if (name == "tab") {
    border = px(40);
    return Chunky(140, 110, 36, d, Rgba::Hex(0xffd35c), 12, true);
  }
  if (name == "badge") {
    Bitmap b = ArtPen::Canvas(60, 60, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.Circle(30, 30, 30), kInk);
    p.Fill(p.Circle(30, 30, 25), Rgba::Hex(0xff4f5e));
    return b;
  }
  if (name == "logo") return Logo(d);
  if (name == "white") {
    Bitmap b(4, 4);
    b.Clear(Rgba{255, 255, 255, 255});
    return b;
  }
  if (name == "ring") {
    Bitmap b = ArtPen::Canvas(200, 200, d);
    ArtPen p(b, d, 0.f);
    p.Fill(p.Ring(100, 100, 88, 24), Rgba{255, 255, 255, 255});
    return b;
  }
  if (name == "glow") {
    Bitmap b = ArtPen::Canvas(200, 200, d);
    ArtPen p(b, d, 0.f);
    // Raw drawing takes pixels, so the lengths carry d. Both stops are white and only alpha
    // changes, reaching 0 at 100 units, the edge of the canvas.
    p.Raw().Fill(
        p.Circle(100, 100, 60),
        Paint::Radial(p.P(100, 100), 100 * d, Rgba{255, 255, 255, 230}, Rgba{255, 255, 255, 0}),
        60 * d);
    return b;
  }
  return {};
}
