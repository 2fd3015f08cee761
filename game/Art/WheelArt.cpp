#include "WheelArt.h"

#include <algorithm>
#include <cmath>

#include "ArtPen.h"

using namespace qf;

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold = Rgba::Hex(0xffc92e), kGoldDark = Rgba::Hex(0xe08a1e);
const Rgba kRim = Rgba::Hex(0x7a3b69), kRimDark = Rgba::Hex(0x4e2143);
// Alternating wedge colours: a warm cream and a coral, light enough for the icons and amounts.
const Rgba kWedge[2] = {Rgba::Hex(0xfff1d0), Rgba::Hex(0xff8a65)};

// A point on the circle of radius r about (0.5, 0.5), `deg` degrees clockwise from straight up
// (the bitmap's y grows downward).
std::pair<float, float> At(float deg, float r) {
  const float a = deg * kPi / 180.f;
  return {0.5f + std::sin(a) * r, 0.5f - std::cos(a) * r};
}

// Everything works in a 1 x 1 box (the pen's unit is the whole square).
void Face(ArtPen& p) {
  const float rimOuter = 0.495f, rimInner = 0.43f;
  p.Shadow(p.Circle(0.5f, 0.51f, rimOuter), 0.008f, 80);
  p.Body(p.Circle(0.5f, 0.5f, rimOuter), p.Vertical(0.f, kRim, 1.f, kRimDark));
  const Shape disc = p.Circle(0.5f, 0.5f, rimInner);
  for (int i = 0; i < WheelArt::Segments; ++i) {
    // Segment i is centred 45° × i clockwise from the top; its wedge spans ±22.5° about it.
    const float c = 45.f * static_cast<float>(i);
    const auto a = At(c - 22.5f, 0.6f), m = At(c, 0.6f), b = At(c + 22.5f, 0.6f);
    const Shape wedge = p.Poly({{0.5f, 0.5f}, a, m, b});
    p.Clipped(wedge, disc, kWedge[i % 2]);
  }
  // Thin ink spokes on the wedge borders and a soft inner shade keep the segments apart.
  for (int i = 0; i < WheelArt::Segments; ++i) {
    const auto [x, y] = At(45.f * static_cast<float>(i) + 22.5f, rimInner);
    p.Line(0.5f, 0.5f, x, y, 0.008f, p.ink);
  }
  p.Fill(p.Ring(0.5f, 0.5f, rimInner, 0.012f), p.ink);
  // Gold studs on the rim, one at each border.
  for (int i = 0; i < WheelArt::Segments; ++i) {
    const auto [x, y] = At(45.f * static_cast<float>(i) + 22.5f, (rimOuter + rimInner) * 0.5f);
    p.Body(p.Circle(x, y, 0.018f), kGold, 0.6f);
  }
}

void Hub(ArtPen& p) {
  p.Shadow(p.Circle(0.5f, 0.53f, 0.42f), 0.05f, 90);
  p.Body(p.Circle(0.5f, 0.5f, 0.42f), p.Vertical(0.1f, kGold.Lighter(0.3f), 0.9f, kGoldDark));
  p.Body(p.Star(0.5f, 0.52f, 5, 0.26f, 0.12f), kWhite, 0.6f);
  p.Shine(p.Ellipse(0.4f, 0.28f, 0.16f, 0.07f), p.Circle(0.5f, 0.5f, 0.42f), 120);
}

void Pointer(ArtPen& p) {
  // A drop with its tip at the bottom centre, a jewel in its round head.
  const Shape drop =
      p.Circle(0.5f, 0.36f, 0.3f).Union(p.Poly({{0.22f, 0.46f}, {0.78f, 0.46f}, {0.5f, 0.97f}}));
  p.Shadow(drop, 0.03f, 90);
  p.Body(drop, p.Vertical(0.05f, Rgba::Hex(0xff5e5e), 0.95f, Rgba::Hex(0xc0283e)));
  p.Body(p.Circle(0.5f, 0.36f, 0.12f), kGold, 0.6f);
  p.Shine(p.Ellipse(0.4f, 0.2f, 0.12f, 0.05f), drop, 120);
}

}  // namespace

const std::vector<std::string>& WheelArt::Names() {
  static const std::vector<std::string> names = {"wheelFace", "wheelHub", "wheelPointer"};
  return names;
}

float WheelArt::Size(const std::string& name) {
  if (name == "wheelFace") return 760.f;
  if (name == "wheelHub") return 150.f;
  if (name == "wheelPointer") return 120.f;
  return 0.f;
}

Bitmap WheelArt::Draw(const std::string& name, float density) {
  const float size = Size(name);
  if (size <= 0.f) return {};
  Bitmap bmp = ArtPen::Canvas(size, size, density);
  ArtPen pen(bmp, std::max(1.f, size * density), name == "wheelFace" ? 0.006f : 0.04f);
  if (name == "wheelFace")
    Face(pen);
  else if (name == "wheelHub")
    Hub(pen);
  else
    Pointer(pen);
  return bmp;
}
