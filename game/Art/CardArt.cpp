#include "Art/CardArt.h"

#include <algorithm>
#include <cmath>

#include "Art/ArtPen.h"

using namespace qf;

namespace {

Rgba Hue(float h, float s, float v) {
  const float c = v * s;
  const float hp = std::fmod(h, 1.f) * 6.f;
  const float x = c * (1.f - std::fabs(std::fmod(hp, 2.f) - 1.f));
  float r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  const float m = v - c;
  auto byte = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
  return {byte(r + m), byte(g + m), byte(b + m), 255};
}

}  // namespace

Bitmap CardArt::Draw(int id, float sizeUnits, float density) {
  // The pen works in a 1 x 1 box; one unit is the whole icon.
  const float px = sizeUnits * density;
  Bitmap bmp = ArtPen::Canvas(1.f, 1.f, px);
  ArtPen pen(bmp, px);
  const float hue = float((id * 7) % Count) / Count;
  const Rgba main = Hue(hue, 0.65f, 0.92f);
  const Rgba back = Hue(hue + 0.5f, 0.25f, 0.98f);
  pen.Fill(pen.Circle(0.5f, 0.5f, 0.46f), pen.Radial(0.5f, 0.4f, 0.5f, back, back.Mix(main, 0.3f)));
  const float turn = float(id / 8) * 0.39f;
  Shape emblem;
  switch (id % 8) {
    case 0:
      emblem = pen.Circle(0.5f, 0.5f, 0.24f);
      break;
    case 1:
      emblem = pen.Star(0.5f, 0.52f, 5, 0.3f, 0.13f, turn);
      break;
    case 2:
      emblem = pen.Rot(pen.Ellipse(0.5f, 0.5f, 0.14f, 0.3f), 0.5f, 0.5f, 0.6f + turn);
      break;
    case 3:
      emblem = pen.Poly({{0.5f, 0.18f}, {0.74f, 0.56f}, {0.5f, 0.82f}, {0.26f, 0.56f}});
      break;
    case 4:
      emblem = pen.Ring(0.5f, 0.5f, 0.24f, 0.09f);
      break;
    case 5:
      emblem = pen.Rot(pen.RRect(0.28f, 0.28f, 0.44f, 0.44f, 0.08f), 0.5f, 0.5f, turn);
      break;
    case 6:
      emblem = pen.Star(0.5f, 0.5f, 8, 0.3f, 0.18f, turn);
      break;
    default:
      emblem = pen.Capsule(0.3f, 0.7f, 0.7f, 0.3f, 0.11f);
      break;
  }
  pen.Shadow(emblem, 0.03f);
  pen.Body(emblem, main);
  pen.Shine(emblem, emblem);
  // A row of dots under the emblem tells cards of one shape apart (id / 8 + 1 dots).
  const int dots = id / 8 + 1;
  for (int i = 0; i < dots; ++i)
    pen.Fill(pen.Circle(0.5f + (float(i) - float(dots - 1) / 2.f) * 0.07f, 0.86f, 0.022f), pen.ink);
  return bmp;
}
