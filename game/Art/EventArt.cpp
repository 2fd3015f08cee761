/*
 * Draws the token, icon and title picture of a seasonal event from one table of themes, keyed by
 * name. Each public drawing call looks up the theme, returns an empty bitmap if there is none, and
 * otherwise makes a canvas and a pen and hands both to the matching painter. The painters share
 * their layouts between themes; what differs is the theme's colours, its token outline and its
 * emblem, a function they call at whatever centre and radius they need. The table is built on
 * first use and then only read. Later shapes cover earlier ones, so the order of drawing calls
 * matters.
 */
#include "EventArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "ArtPen.h"

using namespace qf;

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};

// A new value needs a case in TokenBody, or its token falls back to a plain circle.
enum class Outline { Star6, Scallop, Flower, Burst, Hexagon, Diamond, Ringed, Rounded, Star8 };

// An emblem drawn centred at (x, y) with radius r, in pen units.
using Emblem = std::function<void(ArtPen&, float x, float y, float r)>;

// The table fills these fields by position, so reordering them means reordering every row; the
// four colours would swap without a compile error.
struct Theme {
  Rgba base;        // token and icon body
  Rgba accent;      // emblem and title ribbon
  Rgba sky0, sky1;  // title background, top to bottom
  Outline outline;
  Emblem emblem;
};

void Snowflake(ArtPen& p, float x, float y, float r) {
  for (int i = 0; i < 3; ++i) {
    const float a = i * kPi / 3;
    p.Line(x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r,
           r * 0.24f, kWhite);
  }
  // The three full-width strokes above make six arms. Each arm gets two barbs starting at 0.6 r
  // and leaning 0.7 radians either way; they end about 0.83 r along the arm, short of its tip.
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3;
    const float bx = x + std::cos(a) * r * 0.6f, by = y + std::sin(a) * r * 0.6f;
    p.Line(bx, by, bx + std::cos(a + 0.7f) * r * 0.3f, by + std::sin(a + 0.7f) * r * 0.3f,
           r * 0.14f, kWhite);
    p.Line(bx, by, bx + std::cos(a - 0.7f) * r * 0.3f, by + std::sin(a - 0.7f) * r * 0.3f,
           r * 0.14f, kWhite);
  }
}

Shape HeartShape(const ArtPen& p, float x, float y, float r) {
  // At height y each lobe's outer edge is about 0.878 r from the centre line, so the triangle's
  // corners at 0.88 r meet it and the sides run smoothly down to the point.
  return p.Circle(x - r * 0.42f, y - r * 0.2f, r * 0.5f)
      .Union(p.Circle(x + r * 0.42f, y - r * 0.2f, r * 0.5f))
      .Union(p.Poly({{x - r * 0.88f, y}, {x + r * 0.88f, y}, {x, y + r * 0.95f}}));
}

void Heart(ArtPen& p, float x, float y, float r) {
  p.Body(HeartShape(p, x, y, r), Rgba::Hex(0xff3f6e), 0.6f);
}

void Petals(ArtPen& p, float x, float y, float r, int n, Rgba petal, Rgba heart, bool notched) {
  for (int i = 0; i < n; ++i) {
    // Petals are evenly spaced and the quarter turn back puts the first at the top, since y grows
    // downwards. With n = 5 they are 72 degrees apart and overlap, each covering part of the one
    // before.
    const float a = i * 2 * kPi / n - kPi / 2;
    Shape leaf = p.Circle(x + std::cos(a) * r * 0.55f, y + std::sin(a) * r * 0.55f, r * 0.42f);
    if (notched)
      leaf = leaf.Subtract(
          p.Circle(x + std::cos(a) * r * 1.02f, y + std::sin(a) * r * 1.02f, r * 0.14f));
    p.Body(leaf, petal, 0.5f);
  }
  // Drawn last to cover the petals' inner ends, which come within 0.13 r of the centre.
  p.Body(p.Circle(x, y, r * 0.3f), heart, 0.5f);
}

void Flower(ArtPen& p, float x, float y, float r) {
  Petals(p, x, y, r, 5, kWhite, Rgba::Hex(0xffd447), false);
}

void Blossom(ArtPen& p, float x, float y, float r) {
  Petals(p, x, y, r, 5, Rgba::Hex(0xffc7dd), Rgba::Hex(0xd94f86), true);
}

void Sun(ArtPen& p, float x, float y, float r) {
  p.Body(p.Star(x, y, 10, r, r * 0.7f), Rgba::Hex(0xffe066), 0.5f);
  p.Body(p.Circle(x, y, r * 0.55f), Rgba::Hex(0xffb52e), 0.5f);
  p.Fill(p.Circle(x - r * 0.18f, y - r * 0.06f, r * 0.07f), p.ink);
  p.Fill(p.Circle(x + r * 0.18f, y - r * 0.06f, r * 0.07f), p.ink);
  p.Line(x - r * 0.16f, y + r * 0.18f, x + r * 0.16f, y + r * 0.18f, r * 0.07f, p.ink);
}

void Pumpkin(ArtPen& p, float x, float y, float r) {
  const Rgba orange = Rgba::Hex(0xff8c2e);
  p.Body(p.Ellipse(x - r * 0.36f, y + r * 0.1f, r * 0.42f, r * 0.62f), orange.Darker(0.08f), 0.5f);
  p.Body(p.Ellipse(x + r * 0.36f, y + r * 0.1f, r * 0.42f, r * 0.62f), orange.Darker(0.08f), 0.5f);
  // The middle lobe comes after the darker side lobes so that it overlaps both. Its top is at 0.56
  // r above the centre, and the stem starts slightly below that to leave no gap.
  p.Body(p.Ellipse(x, y + r * 0.1f, r * 0.44f, r * 0.66f), orange, 0.5f);
  p.Line(x, y - r * 0.52f, x + r * 0.14f, y - r * 0.86f, r * 0.16f, Rgba::Hex(0x4fa83d));
}

void Snowman(ArtPen& p, float x, float y, float r) {
  p.Body(p.Circle(x, y + r * 0.38f, r * 0.5f), kWhite, 0.5f);
  p.Body(p.Circle(x, y - r * 0.32f, r * 0.36f), kWhite, 0.5f);
  p.Fill(p.Circle(x - r * 0.12f, y - r * 0.38f, r * 0.06f), p.ink);
  p.Fill(p.Circle(x + r * 0.12f, y - r * 0.38f, r * 0.06f), p.ink);
  p.Fill(p.Poly({{x, y - r * 0.3f}, {x + r * 0.28f, y - r * 0.24f}, {x, y - r * 0.2f}}),
         Rgba::Hex(0xff8c2e));
  // The scarf spans -0.12 r to 0.02 r, over the join where the head overlaps the body, so it has
  // to follow both.
  p.Body(p.RRect(x - r * 0.42f, y - r * 0.12f, r * 0.84f, r * 0.14f, r * 0.06f),
         Rgba::Hex(0xe84a5f), 0.5f);
}

void IceCream(ArtPen& p, float x, float y, float r) {
  p.Body(p.Poly({{x - r * 0.42f, y - r * 0.05f}, {x + r * 0.42f, y - r * 0.05f}, {x, y + r}}),
         Rgba::Hex(0xe7b07a), 0.5f);
  p.Body(p.Circle(x, y - r * 0.32f, r * 0.46f), Rgba::Hex(0xff9ec4), 0.5f);
  p.Body(p.Circle(x + r * 0.12f, y - r * 0.78f, r * 0.14f), Rgba::Hex(0xe8334a), 0.5f);
}

void Moon(ArtPen& p, float x, float y, float r) {
  const Shape crescent =
      p.Circle(x, y, r * 0.85f).Subtract(p.Circle(x + r * 0.42f, y - r * 0.22f, r * 0.7f));
  p.Body(crescent, Rgba::Hex(0xfff1a8), 0.5f);
  // The star's centre is about 0.58 r from the centre of the cutting circle, whose radius is 0.7
  // r, so it sits in the hollow of the crescent.
  p.Body(p.Star(x + r * 0.5f, y + r * 0.35f, 4, r * 0.26f, r * 0.09f), kWhite, 0.4f);
}

void Sparkle(ArtPen& p, float x, float y, float r, Rgba c) {
  p.Fill(p.Star(x, y, 4, r, r * 0.3f), c);
}

const std::map<std::string, Theme>& Themes() {
  // The map keeps its keys sorted, so Names lists events alphabetically, not in the order of these
  // rows. Its entries never change after this, which lets Find hand out pointers to them.
  static const std::map<std::string, Theme> themes = {
      {"winterTale2026",
       {Rgba::Hex(0x6fb8ff), Rgba::Hex(0x2f6fd0), Rgba::Hex(0xbfe3ff), Rgba::Hex(0x5a8fe0),
        Outline::Star6, Snowflake}},
      {"heartsDay2027",
       {Rgba::Hex(0xff8fb3), Rgba::Hex(0xd6245a), Rgba::Hex(0xffe0ea), Rgba::Hex(0xff7aa2),
        Outline::Scallop, Heart}},
      {"springBloom2027",
       {Rgba::Hex(0x6fd66b), Rgba::Hex(0x2f9e4f), Rgba::Hex(0xe2ffd0), Rgba::Hex(0x8fdc7a),
        Outline::Flower, Flower}},
      {"summerSun2027",
       {Rgba::Hex(0xffb347), Rgba::Hex(0xe0641e), Rgba::Hex(0xfff2b0), Rgba::Hex(0xffb05a),
        Outline::Burst, Sun}},
      {"harvest2027",
       {Rgba::Hex(0x8f6bd8), Rgba::Hex(0x5a3aa8), Rgba::Hex(0xf6d9a8), Rgba::Hex(0xc9803f),
        Outline::Hexagon, Pumpkin}},
      {"frostFair2027",
       {Rgba::Hex(0x3fb8b0), Rgba::Hex(0x1f6f8c), Rgba::Hex(0xd8f4f6), Rgba::Hex(0x3f8fa8),
        Outline::Diamond, Snowman}},
      {"blossom2028",
       {Rgba::Hex(0xf29ac0), Rgba::Hex(0x8c4f3a), Rgba::Hex(0xfff0f5), Rgba::Hex(0xf2b3cc),
        Outline::Ringed, Blossom}},
      {"sunnyDays2028",
       {Rgba::Hex(0x4fc8ff), Rgba::Hex(0xf2a81e), Rgba::Hex(0xc8f0ff), Rgba::Hex(0x6fc0f0),
        Outline::Rounded, IceCream}},
      {"pumpkinNight2028",
       {Rgba::Hex(0x3b4a8c), Rgba::Hex(0xff8c2e), Rgba::Hex(0x2a2f5a), Rgba::Hex(0x141733),
        Outline::Star8, Moon}},
  };
  return themes;
}

// The token's body in a 1 x 1 box.
Shape TokenBody(const ArtPen& p, Outline o) {
  const float c = 0.5f;
  switch (o) {
    case Outline::Star6:
      return p.Star(c, c, 6, 0.47f, 0.33f);
    case Outline::Scallop: {
      Shape s = p.Circle(c, c, 0.4f);
      for (int i = 0; i < 10; ++i) {
        const float a = i * 2 * kPi / 10;
        // The bumps reach 0.38 + 0.09 = 0.47. Their centres are about 0.235 apart, more than their
        // width of 0.18, so the base circle shows between them as the scallop's dips.
        s = s.Union(p.Circle(c + std::cos(a) * 0.38f, c + std::sin(a) * 0.38f, 0.09f));
      }
      return s;
    }
    case Outline::Flower: {
      Shape s = p.Circle(c, c, 0.3f);
      for (int i = 0; i < 6; ++i) {
        const float a = i * 2 * kPi / 6;
        s = s.Union(p.Circle(c + std::cos(a) * 0.28f, c + std::sin(a) * 0.28f, 0.18f));
      }
      return s;
    }
    case Outline::Burst:
      return p.Star(c, c, 12, 0.48f, 0.38f);
    case Outline::Hexagon: {
      const float r = 0.46f;
      // Starting at 30 degrees puts corners at the top and bottom: v(1) is at 90 degrees, which
      // gives (0.5, 0.96).
      auto v = [&](int i) {
        const float a = i * kPi / 3 + kPi / 6;
        return std::pair<float, float>{c + std::cos(a) * r, c + std::sin(a) * r};
      };
      return p.Poly({v(0), v(1), v(2), v(3), v(4), v(5)}).Grow(0.02f * p.U());
    }
    case Outline::Diamond:
      return p.Poly({{c, 0.03f}, {0.97f, c}, {c, 0.97f}, {0.03f, c}}).Grow(0.02f * p.U());
    case Outline::Ringed:
      return p.Circle(c, c, 0.46f);
    case Outline::Rounded:
      return p.RRect(0.07f, 0.07f, 0.86f, 0.86f, 0.22f);
    case Outline::Star8:
      // Eight points are 45 degrees apart, so kPi / 8 turns the star by half a step.
      return p.Star(c, c, 8, 0.48f, 0.34f, kPi / 8);
  }
  return p.Circle(c, c, 0.45f);
}

void DrawToken(ArtPen& p, const Theme& t) {
  const Shape body = TokenBody(p, t.outline);
  p.Body(body, p.Vertical(0.05f, t.base.Lighter(0.35f), 0.95f, t.base.Darker(0.12f)));
  // This outline is a bare circle, so an accent ring sets it apart. Its radius of 0.36 keeps it
  // clear of the 0.27 disc drawn next.
  if (t.outline == Outline::Ringed) p.Fill(p.Ring(0.5f, 0.5f, 0.36f, 0.04f), t.accent);
  p.Fill(p.Circle(0.5f, 0.5f, 0.27f), t.base.Lighter(0.5f));
  t.emblem(p, 0.5f, 0.5f, 0.2f);
  p.Shine(p.Ellipse(0.37f, 0.24f, 0.16f, 0.06f), body, 110);
}

void DrawIcon(ArtPen& p, const Theme& t) {
  const Shape badge = p.RRect(0.05f, 0.05f, 0.9f, 0.9f, 0.24f);
  p.Body(badge, p.Vertical(0.05f, t.sky0, 0.95f, t.sky1));
  // The circle's centre is below the badge and its top is at 1.05 - 0.55 = 0.5, so clipping leaves
  // a low hill across the lower half. The emblem is drawn over it.
  p.Clipped(p.Circle(0.5f, 1.05f, 0.55f), badge, t.accent.WithAlpha(150));
  t.emblem(p, 0.5f, 0.46f, 0.3f);
  Sparkle(p, 0.2f, 0.22f, 0.07f, kWhite);
  Sparkle(p, 0.8f, 0.3f, 0.05f, kWhite);
  p.Shine(p.Ellipse(0.34f, 0.16f, 0.22f, 0.05f), badge, 90);
}

// The title artwork in a TitleAspect x 1 box: a sky panel scattered with small emblems, a ribbon
// across it and the large emblem on a medallion in the middle.
void DrawTitle(ArtPen& p, const Theme& t) {
  const float w = EventArt::TitleAspect;
  const Shape panel = p.RRect(0.04f, 0.04f, w - 0.08f, 0.92f, 0.16f);
  p.Body(panel, p.Vertical(0.04f, t.sky0, 0.96f, t.sky1));
  // Scattered small emblems, placed on a fixed grid with a stagger so every theme has its pattern.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 6; ++col) {
      // With w = 2.5 the columns are 0.4 apart, from 0.25 in the top row and 0.43 in the bottom
      // row.
      const float x = 0.25f + col * (w - 0.5f) / 5.f + (row ? 0.18f : 0.f);
      const float y = row ? 0.78f : 0.2f;
      // Leaves room for the medallion and drops what would run over the right edge. The top row
      // keeps 0.25, 0.65, 1.85 and 2.25; the bottom row keeps 0.43 and 2.03, losing 2.43 to the
      // edge test.
      if (std::fabs(x - w / 2) < 0.45f || x > w - 0.12f) continue;
      p.Fill(p.Circle(x, y, 0.09f), kWhite.WithAlpha(60));
      t.emblem(p, x, y, 0.07f);
    }
  // The ribbon with its tails.
  const Rgba ribbon = t.accent;
  // The tails go first because the ribbon, which starts at 0.2, must cover their inner ends at
  // 0.3. They hang 0.04 lower and are darker, so they look folded behind it.
  p.Body(p.Poly({{0.02f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.66f}, {0.02f, 0.66f}, {0.12f, 0.53f}}),
         ribbon.Darker(0.25f), 0.7f);
  p.Body(p.Poly({{w - 0.02f, 0.4f},
                 {w - 0.3f, 0.4f},
                 {w - 0.3f, 0.66f},
                 {w - 0.02f, 0.66f},
                 {w - 0.12f, 0.53f}}),
         ribbon.Darker(0.25f), 0.7f);
  p.Body(p.RRect(0.2f, 0.36f, w - 0.4f, 0.26f, 0.05f),
         p.Vertical(0.36f, ribbon.Lighter(0.2f), 0.62f, ribbon.Darker(0.1f)), 0.8f);
  // The medallion.
  p.Shadow(p.Circle(w / 2, 0.5f, 0.4f), 0.05f);
  p.Body(p.Circle(w / 2, 0.5f, 0.4f), p.Vertical(0.1f, t.base.Lighter(0.35f), 0.9f, t.base));
  p.Fill(p.Ring(w / 2, 0.5f, 0.33f, 0.03f), kWhite.WithAlpha(200));
  t.emblem(p, w / 2, 0.5f, 0.24f);
  Sparkle(p, w / 2 - 0.5f, 0.18f, 0.08f, kWhite);
  Sparkle(p, w / 2 + 0.52f, 0.84f, 0.06f, kWhite);
  p.Shine(p.Ellipse(w * 0.3f, 0.12f, w * 0.22f, 0.05f), panel, 80);
}

// Gives null for an unknown name; otherwise the pointer stays valid, as the table is never
// changed.
const Theme* Find(const std::string& name) {
  auto it = Themes().find(name);
  return it == Themes().end() ? nullptr : &it->second;
}

}  // namespace

const std::vector<std::string>& EventArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, v] : Themes()) n.push_back(k);
    return n;
  }();
  return names;
}

bool EventArt::Has(const std::string& name) { return Find(name) != nullptr; }

Bitmap EventArt::Token(const std::string& name, float size, float unit) {
  const Theme* t = Find(name);
  if (!t) return {};
  Bitmap bmp = ArtPen::Canvas(size, size, unit);
  // One pen unit is the token's whole side, so the painter works in a 1 x 1 box. The lower bound
  // keeps that scale at one pixel or more for tiny sizes.
  ArtPen pen(bmp, std::max(1.f, size * unit), 0.045f);
  DrawToken(pen, *t);
  return bmp;
}

Bitmap EventArt::Icon(const std::string& name, float size, float unit) {
  const Theme* t = Find(name);
  if (!t) return {};
  Bitmap bmp = ArtPen::Canvas(size, size, unit);
  ArtPen pen(bmp, std::max(1.f, size * unit), 0.035f);
  DrawIcon(pen, *t);
  return bmp;
}

Bitmap EventArt::Title(const std::string& name, float height, float unit) {
  const Theme* t = Find(name);
  if (!t) return {};
  Bitmap bmp = ArtPen::Canvas(height * TitleAspect, height, unit);
  // The pen is scaled by height, so x runs from 0 to TitleAspect. A height of 2 at 100 pixels per
  // unit makes a 500 x 200 canvas with 200 pixels to the pen unit.
  ArtPen pen(bmp, std::max(1.f, height * unit), 0.02f);
  DrawTitle(pen, *t);
  return bmp;
}
