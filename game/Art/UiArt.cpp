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
  if (gloss)
    p.Shine(p.RRect(o + r * 0.35f, o + 5, w - 2 * o - r * 0.7f, std::min(18.f, h * 0.16f), 9), top,
            90);
  return bmp;
}

}  // namespace

const std::vector<std::string>& UiArt::Names() {
  static const std::vector<std::string> n = {
      "panel",        "panelDark",  "panelHeader", "buttonGreen", "buttonBlue",
      "buttonOrange", "buttonRed",  "buttonGrey",  "buttonPink",  "buttonRound",
      "sliderTrack",  "sliderFill", "sliderKnob",  "progressBg",  "progressFill",
      "toggleOn",     "toggleOff",  "dropdown",    "scrollBg",    "tab",
      "badge",        "white",      "glow",        "frame",       "ring"};
  return n;
}

Bitmap UiArt::Draw(const std::string& name, float d, int& border) {
  d = std::max(d, 0.05f);
  auto px = [d](float units) { return std::max(1, int(std::lround(units * d))); };
  border = 0;
  if (name == "panel" || name == "panelDark" || name == "scrollBg" || name == "frame") {
    Rgba face = name == "panel"       ? Rgba::Hex(0xfff6e6)
                : name == "panelDark" ? Rgba::Hex(0x5b4a8a)
                : name == "frame"     ? Rgba::Hex(0xffffff)
                                      : Rgba::Hex(0xf0e2cc);
    float lip = name == "scrollBg" ? 0 : 10;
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
    p.Raw().Fill(
        p.Circle(100, 100, 60),
        Paint::Radial(p.P(100, 100), 100 * d, Rgba{255, 255, 255, 230}, Rgba{255, 255, 255, 0}),
        60 * d);
    return b;
  }
  return {};
}
