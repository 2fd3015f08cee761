/*
 * Turns an icon name into a square bitmap by finding a drawing routine and running it on a fresh
 * canvas. Table() is the one place that ties names to routines, and Names, Has and Draw all read
 * it. The routines work in fractions of the square, with y growing downward, so one recipe serves
 * different sizes. Pictures are built back to front, so the order of paint calls decides what
 * covers what. Coin, Rocket and Token take parameters and serve several entries.
 */
#include "ItemArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "ArtPen.h"

using namespace qf;

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold = Rgba::Hex(0xffc92e), kGoldDark = Rgba::Hex(0xe08a1e);

// Every drawing works in a 1 x 1 box (the pen's unit is the whole square).
using DrawFn = std::function<void(ArtPen&)>;

// The toes lie on an arc from 1.15 pi to 1.84 pi, about 207 to 331 degrees. Sine is negative there
// and y grows downward, so they land above the pad, spread almost evenly around straight up.
void Paw(ArtPen& p, float x, float y, float s, Rgba c) {
  p.Fill(p.Ellipse(x, y + 0.04f * s, 0.09f * s, 0.07f * s), c);
  for (int i = 0; i < 4; ++i) {
    float a = kPi * (1.15f + i * 0.23f);
    p.Fill(
        p.Circle(x + std::cos(a) * 0.12f * s, y + std::sin(a) * 0.1f * s - 0.02f * s, 0.035f * s),
        c);
  }
}

// Painted from the outside in: rim, dark groove, face, optional second ring, paw, highlight. Most
// sizes follow r, but the groove and the second ring's thickness are fixed fractions of the
// square, so they look heavier on a small coin.
void Coin(ArtPen& p, float cx, float cy, float r, Rgba face, Rgba rim, bool doubleRim) {
  p.Body(p.Circle(cx, cy, r), p.Vertical(cy - r, rim.Lighter(0.25f), cy + r, rim.Darker(0.1f)));
  Shape inner = p.Circle(cx, cy, r * 0.76f);
  // Grow is given a distance multiplied by p.U(), unlike the shape builders, which take fractions
  // of the square. Painting the enlarged copy first leaves a thin dark band around the face.
  p.Fill(inner.Grow(0.012f * p.U()), rim.Darker(0.25f));
  p.Fill(inner, p.Vertical(cy - r, face.Lighter(0.3f), cy + r, face));
  if (doubleRim) p.Fill(p.Ring(cx, cy, r * 0.6f, 0.025f), rim.Darker(0.2f));
  Paw(p, cx, cy + 0.01f, r * 2.1f, rim.Darker(0.15f));
  p.Shine(p.Ellipse(cx - r * 0.25f, cy - r * 0.45f, r * 0.45f, r * 0.2f), inner, 120);
}

void Gem(ArtPen& p, float cx, float cy, float s, Rgba c) {
  Shape g = p.Poly({{cx - 0.3f * s, cy - 0.12f * s},
                    {cx - 0.16f * s, cy - 0.3f * s},
                    {cx + 0.16f * s, cy - 0.3f * s},
                    {cx + 0.3f * s, cy - 0.12f * s},
                    {cx, cy + 0.32f * s}});
  p.Body(g, p.Vertical(cy - 0.3f * s, c.Lighter(0.35f), cy + 0.3f * s, c.Darker(0.15f)));
  // The darker facet spans the full width and the lighter one lies inside it, so the lighter one
  // has to come second or it would be hidden.
  p.Clipped(
      p.Poly(
          {{cx - 0.3f * s, cy - 0.12f * s}, {cx + 0.3f * s, cy - 0.12f * s}, {cx, cy + 0.32f * s}}),
      g, c.Darker(0.12f));
  p.Clipped(p.Poly({{cx - 0.14f * s, cy - 0.12f * s},
                    {cx + 0.14f * s, cy - 0.12f * s},
                    {cx, cy + 0.32f * s}}),
            g, c.Lighter(0.1f));
  p.Shine(p.Poly({{cx - 0.14f * s, cy - 0.28f * s},
                  {cx - 0.02f * s, cy - 0.28f * s},
                  {cx - 0.1f * s, cy - 0.13f * s},
                  {cx - 0.24f * s, cy - 0.13f * s}}),
          g, 170);
}

void Rocket(ArtPen& p, bool big) {
  float s = big ? 1.f : 0.8f;
  Rgba red = Rgba::Hex(0xff5a5f);
  p.Body(p.Poly({{0.5f, 0.62f + 0.06f * s}, {0.42f, 0.8f}, {0.5f, 0.74f}, {0.58f, 0.8f}}),
         Rgba::Hex(0xffb347), 0.7f);
  p.Body(p.Poly({{0.5f - 0.2f * s, 0.62f}, {0.5f - 0.1f * s, 0.5f}, {0.5f - 0.1f * s, 0.66f}}),
         red.Darker(0.1f));
  p.Body(p.Poly({{0.5f + 0.2f * s, 0.62f}, {0.5f + 0.1f * s, 0.5f}, {0.5f + 0.1f * s, 0.66f}}),
         red.Darker(0.1f));
  // Intersecting with a full-width rectangle that starts at y = 0 keeps only what lies above its
  // lower edge; arches and lids below use the same cut. At full scale the ellipse would reach 0.72
  // and ends flat at 0.66.
  Shape hull = p.Ellipse(0.5f, 0.44f, 0.12f * s, 0.28f * s).Intersect(p.RRect(0, 0, 1, 0.66f, 0));
  p.Body(hull, kWhite.Darker(0.03f));
  p.Clipped(p.Ellipse(0.5f, 0.2f, 0.2f, 0.14f * s), hull, red);
  p.Body(p.Circle(0.5f, 0.42f, 0.05f * s), Rgba::Hex(0x5fc8ff), 0.7f);
  if (big) p.Clipped(p.RRect(0.3f, 0.56f, 0.4f, 0.04f, 0), hull, red);
}

// sgn mirrors both the x offsets and the tilt, which keeps the two wings symmetrical. Feather
// strokes may run past the wing's edge because they are clipped to it.
void Wings(ArtPen& p) {
  for (float sgn : {-1.f, 1.f}) {
    // Rotated takes its pivot as a point from p.P, while p.Rot takes the pivot as two fractions of
    // the square.
    Shape w =
        p.Ellipse(0.5f + sgn * 0.2f, 0.42f, 0.19f, 0.13f).Rotated(p.P(0.5f, 0.5f), sgn * -0.35f);
    p.Body(w, kWhite);
    for (int i = 0; i < 3; ++i)
      p.Clipped(p.Capsule(0.5f + sgn * (0.08f + i * 0.09f), 0.5f, 0.5f + sgn * (0.14f + i * 0.1f),
                          0.33f, 0.012f),
                w, Rgba::Hex(0xbfd9ff));
  }
  p.Body(p.Circle(0.5f, 0.52f, 0.08f), Rgba::Hex(0x7fc8ff));
}

void Spring(ArtPen& p) {
  Rgba steel = Rgba::Hex(0xb7c2d6);
  for (int i = 0; i < 4; ++i) {
    float y = 0.72f - i * 0.1f;
    p.Body(p.Capsule(0.32f, y, 0.68f, y - 0.05f, 0.035f), steel);
  }
  p.Body(p.RRect(0.24f, 0.74f, 0.52f, 0.09f, 0.04f), Rgba::Hex(0x6b6f80));
  p.Body(p.RRect(0.22f, 0.2f, 0.56f, 0.12f, 0.06f), Rgba::Hex(0x5fd16a));
  p.Body(p.Poly({{0.5f, 0.04f}, {0.62f, 0.17f}, {0.38f, 0.17f}}), Rgba::Hex(0xffffff), 0.7f);
}

// The cloud's parts are merged first so that Body gets a single shape. The arrow follows because
// its tip at y = 0.6 reaches into the cloud, whose top is at 0.49.
void LowerLava(ArtPen& p) {
  Rgba gas = Rgba::Hex(0x9be07a);
  Shape cloud = p.Circle(0.3f, 0.72f, 0.14f)
                    .Union(p.Circle(0.5f, 0.66f, 0.17f))
                    .Union(p.Circle(0.7f, 0.72f, 0.14f))
                    .Union(p.RRect(0.18f, 0.7f, 0.64f, 0.16f, 0.08f));
  p.Body(cloud, gas);
  p.Body(p.Poly({{0.38f, 0.12f},
                 {0.62f, 0.12f},
                 {0.62f, 0.36f},
                 {0.74f, 0.36f},
                 {0.5f, 0.6f},
                 {0.26f, 0.36f},
                 {0.38f, 0.36f}}),
         Rgba::Hex(0x4fb4ff));
}

void ShieldIcon(ArtPen& p) {
  p.Fill(p.Circle(0.5f, 0.5f, 0.44f), Rgba::Hex(0x8fe3ff, 90));
  p.Fill(p.Ring(0.5f, 0.5f, 0.42f, 0.04f), Rgba::Hex(0x5fc8ff, 220));
  Shape crest = p.Poly({{0.28f, 0.26f},
                        {0.5f, 0.18f},
                        {0.72f, 0.26f},
                        {0.68f, 0.56f},
                        {0.5f, 0.8f},
                        {0.32f, 0.56f}});
  p.Body(crest, Rgba::Hex(0x4f9dff));
  // Shades the right half of the crest. The polygon reuses the crest's own corners, so a change to
  // those must be repeated here.
  p.Clipped(p.Poly({{0.5f, 0.18f}, {0.72f, 0.26f}, {0.68f, 0.56f}, {0.5f, 0.8f}}), crest,
            Rgba::Hex(0x3a7fe0));
  p.Body(p.Star(0.5f, 0.45f, 5, 0.11f, 0.05f), Rgba::Hex(0xffe066), 0.6f);
  p.Shine(p.Ellipse(0.36f, 0.26f, 0.12f, 0.06f), p.Circle(0.5f, 0.5f, 0.44f), 150);
}

void Crusher(ArtPen& p) {
  Rgba iron = Rgba::Hex(0x7a8196);
  // A heavy weight with teeth underneath.
  Shape w = p.Poly({{0.26f, 0.22f}, {0.74f, 0.22f}, {0.84f, 0.62f}, {0.16f, 0.62f}});
  p.Body(w, p.Vertical(0.22f, iron.Lighter(0.3f), 0.62f, iron.Darker(0.1f)));
  // Neighbouring teeth share a corner because the step equals the tooth width of 0.15; change both
  // together.
  for (float x = 0.2f; x < 0.8f; x += 0.15f)
    p.Body(p.Poly({{x, 0.62f}, {x + 0.15f, 0.62f}, {x + 0.075f, 0.8f}}), iron.Lighter(0.1f), 0.8f);
  p.Body(p.RRect(0.4f, 0.1f, 0.2f, 0.14f, 0.05f), iron.Darker(0.2f));
  p.Body(p.RRect(0.36f, 0.36f, 0.28f, 0.12f, 0.04f), Rgba::Hex(0xffcf3f), 0.7f);
  p.Shine(p.RRect(0.3f, 0.26f, 0.4f, 0.05f, 0.02f), w, 110);
}

void MagnetIcon(ArtPen& p) {
  Rgba red = Rgba::Hex(0xff4f5e);
  // The ring has radius 0.24 and thickness 0.16, so the arch lies 0.16 to 0.32 away from x = 0.5,
  // just where the legs stand (0.18 to 0.34 and 0.66 to 0.82). The arch stops at y = 0.46 and the
  // legs start at 0.44, an overlap that avoids a seam.
  Shape horse = p.Ring(0.5f, 0.44f, 0.24f, 0.16f)
                    .Intersect(p.RRect(0, 0, 1, 0.46f, 0))
                    .Union(p.RRect(0.18f, 0.44f, 0.16f, 0.24f, 0))
                    .Union(p.RRect(0.66f, 0.44f, 0.16f, 0.24f, 0));
  p.Body(horse, red);
  p.Body(p.RRect(0.18f, 0.64f, 0.16f, 0.14f, 0.02f), Rgba::Hex(0xe6ecf5));
  p.Body(p.RRect(0.66f, 0.64f, 0.16f, 0.14f, 0.02f), Rgba::Hex(0xe6ecf5));
  p.Shine(p.Ellipse(0.36f, 0.24f, 0.1f, 0.04f), horse, 130);
  for (float s : {-1.f, 1.f})
    p.Line(0.5f + s * 0.36f, 0.86f, 0.5f + s * 0.44f, 0.94f, 0.03f, Rgba::Hex(0xffe066));
}

void DoubleCoins(ArtPen& p) {
  Coin(p, 0.38f, 0.56f, 0.26f, kGold, kGoldDark, false);
  Coin(p, 0.6f, 0.44f, 0.28f, Rgba::Hex(0xd8a8ff), Rgba::Hex(0x8c5ad8), true);
}

// Eight teeth, 45 degrees apart, are merged into a disc before the hole is cut, so the gear is
// painted as one shape. The unturned tooth ends at y = 0.28 and the disc begins at 0.2, which
// keeps the teeth attached.
void Gear(ArtPen& p) {
  Shape g = p.Circle(0.5f, 0.5f, 0.3f);
  for (int i = 0; i < 8; ++i)
    g = g.Union(p.Rot(p.RRect(0.43f, 0.08f, 0.14f, 0.2f, 0.03f), 0.5f, 0.5f, i * kPi / 4));
  g = g.Subtract(p.Circle(0.5f, 0.5f, 0.12f));
  p.Body(g, Rgba::Hex(0x9aa6c0));
}

void Bag(ArtPen& p) {
  p.Fill(p.Ring(0.5f, 0.32f, 0.14f, 0.05f).Intersect(p.RRect(0, 0, 1, 0.34f, 0)), p.ink);
  Shape bag = p.RRect(0.2f, 0.32f, 0.6f, 0.5f, 0.08f);
  p.Body(bag, Rgba::Hex(0xff8a4f));
  p.Clipped(p.RRect(0.2f, 0.32f, 0.6f, 0.1f, 0), bag, Rgba::Hex(0xffb347));
  p.Body(p.Star(0.5f, 0.6f, 5, 0.12f, 0.055f), Rgba::Hex(0xffe066), 0.6f);
}

// The hook is a ring without its lower left quarter. The shirt's points are mirrored about x =
// 0.5, such as 0.14 and 0.86, so moving one means moving its partner.
void Hanger(ArtPen& p) {
  // A little shirt on a hanger.
  p.Fill(p.Ring(0.5f, 0.16f, 0.06f, 0.03f).Subtract(p.RRect(0.38f, 0.16f, 0.12f, 0.1f, 0)), p.ink);
  Shape shirt = p.Poly({{0.3f, 0.3f},
                        {0.42f, 0.24f},
                        {0.58f, 0.24f},
                        {0.7f, 0.3f},
                        {0.86f, 0.44f},
                        {0.76f, 0.54f},
                        {0.7f, 0.5f},
                        {0.7f, 0.84f},
                        {0.3f, 0.84f},
                        {0.3f, 0.5f},
                        {0.24f, 0.54f},
                        {0.14f, 0.44f}});
  p.Body(shirt, Rgba::Hex(0x5fb8ff));
  p.Clipped(p.RRect(0.3f, 0.58f, 0.4f, 0.08f, 0), shirt, kWhite);
  p.Body(p.Ellipse(0.5f, 0.26f, 0.08f, 0.04f), Rgba::Hex(0x3f8fe0), 0.6f);
}

void Scroll(ArtPen& p) {
  Shape paper = p.RRect(0.24f, 0.16f, 0.52f, 0.68f, 0.06f);
  p.Body(paper, Rgba::Hex(0xfff4d6));
  for (int i = 0; i < 3; ++i) {
    float y = 0.32f + i * 0.17f;
    p.Body(p.RRect(0.32f, y - 0.05f, 0.1f, 0.1f, 0.02f), kWhite, 0.6f);
    p.Line(0.34f, y, 0.37f, y + 0.03f, 0.025f, Rgba::Hex(0x4fc16a));
    p.Line(0.37f, y + 0.03f, 0.42f, y - 0.04f, 0.025f, Rgba::Hex(0x4fc16a));
    p.Line(0.48f, y, 0.68f, y, 0.03f, Rgba::Hex(0xc9b48a));
  }
}

// The cards share one starting place and fan out by turning -0.35, 0 and 0.35 radians about a
// pivot below them. Each star needs the same turn and pivot, or it would slide off its card. Later
// cards cover earlier ones.
void Cards(ArtPen& p) {
  Rgba cols[3] = {Rgba::Hex(0x7d6bff), Rgba::Hex(0x4fc1ff), Rgba::Hex(0xff7aa8)};
  for (int i = 0; i < 3; ++i) {
    Shape c = p.Rot(p.RRect(0.34f, 0.2f, 0.32f, 0.5f, 0.05f), 0.5f, 0.85f, (i - 1) * 0.35f);
    p.Body(c, cols[i]);
    p.Clipped(p.Rot(p.Star(0.5f, 0.45f, 4, 0.08f, 0.03f), 0.5f, 0.85f, (i - 1) * 0.35f), c, kWhite);
  }
}

void Chest(ArtPen& p) {
  Rgba wood = Rgba::Hex(0xc27a3a);
  p.Body(p.RRect(0.16f, 0.46f, 0.68f, 0.36f, 0.05f), wood);
  Shape lid = p.Ellipse(0.5f, 0.46f, 0.34f, 0.2f).Intersect(p.RRect(0, 0, 1, 0.46f, 0));
  p.Body(lid, wood.Lighter(0.1f));
  // Painted after box and lid because it hides their joint at y = 0.46; the lock plate and keyhole
  // then go over it.
  p.Body(p.RRect(0.16f, 0.42f, 0.68f, 0.08f, 0.02f), kGold);
  p.Body(p.RRect(0.44f, 0.44f, 0.12f, 0.16f, 0.03f), kGold);
  p.Fill(p.Circle(0.5f, 0.52f, 0.02f), p.ink);
}

void Wheel(ArtPen& p) {
  Rgba cols[4] = {Rgba::Hex(0xff6b6b), Rgba::Hex(0xffd93d), Rgba::Hex(0x6bcB77),
                  Rgba::Hex(0x4d96ff)};
  Shape disc = p.Circle(0.5f, 0.5f, 0.38f);
  p.Body(disc, cols[0]);
  for (int i = 0; i < 8; ++i) {
    float a0 = i * kPi / 4, a1 = a0 + kPi / 4;
    // The wedge corners lie at 0.5, outside the disc's radius of 0.38, and the clip makes the
    // round edge. A wedge's straight outer side comes within 0.5 * cos(22.5 degrees), about 0.46,
    // of the centre. With corners at 0.38 it would come within 0.35 and leave slivers of the base
    // colour.
    p.Clipped(p.Poly({{0.5f, 0.5f},
                      {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f},
                      {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f}}),
              disc, cols[i % 4]);
  }
  p.Body(p.Circle(0.5f, 0.5f, 0.07f), kWhite, 0.7f);
  p.Body(p.Poly({{0.42f, 0.04f}, {0.58f, 0.04f}, {0.5f, 0.18f}}), kWhite, 0.7f);
}

void Token(ArtPen& p, Rgba c, const std::function<void(ArtPen&)>& emblem) {
  Shape t = p.Star(0.5f, 0.52f, 6, 0.46f, 0.32f).Grow(0.03f * p.U());
  p.Body(t, p.Vertical(0.1f, c.Lighter(0.3f), 0.9f, c.Darker(0.1f)));
  p.Fill(p.Circle(0.5f, 0.52f, 0.25f), c.Lighter(0.45f));
  emblem(p);
  p.Shine(p.Ellipse(0.38f, 0.3f, 0.14f, 0.06f), t, 110);
}

void KeyIcon(ArtPen& p) {
  Shape key = p.Ring(0.34f, 0.38f, 0.14f, 0.09f)
                  .Union(p.RRect(0.42f, 0.34f, 0.42f, 0.09f, 0.03f))
                  .Union(p.RRect(0.7f, 0.38f, 0.07f, 0.18f, 0.02f))
                  .Union(p.RRect(0.58f, 0.38f, 0.07f, 0.14f, 0.02f));
  // The key is laid out level and then turned as a whole by 0.45 radians, about 26 degrees. The
  // highlight gets the same turn and pivot so that it stays in place on the key.
  key = p.Rot(key, 0.5f, 0.5f, 0.45f);
  p.Body(key, p.Vertical(0.1f, kGold.Lighter(0.3f), 0.9f, kGoldDark));
  p.Shine(p.Rot(p.Ellipse(0.3f, 0.28f, 0.06f, 0.025f), 0.5f, 0.5f, 0.45f), key, 160);
}

// Built on the first call and reused afterwards. A new entry here is enough for Names, Has and
// Draw to know it. Keys have to be unique, because std::map keeps only one entry for a repeated
// key and reports nothing. Routines that need arguments are wrapped in a lambda.
const std::map<std::string, DrawFn>& Table() {
  static const std::map<std::string, DrawFn> table = {
      {"coin", [](ArtPen& p) { Coin(p, 0.5f, 0.5f, 0.4f, kGold, kGoldDark, false); }},
      {"coinDouble",
       [](ArtPen& p) {
         Coin(p, 0.42f, 0.56f, 0.32f, Rgba::Hex(0xd8a8ff), Rgba::Hex(0x8c5ad8), true);
         Coin(p, 0.58f, 0.44f, 0.32f, Rgba::Hex(0xd8a8ff), Rgba::Hex(0x8c5ad8), true);
       }},
      {"coinBig",
       [](ArtPen& p) {
         Coin(p, 0.5f, 0.5f, 0.44f, kGold, kGoldDark, true);
         p.Body(p.Star(0.8f, 0.2f, 4, 0.12f, 0.04f), kWhite, 0.6f);
       }},
      {"gem", [](ArtPen& p) { Gem(p, 0.5f, 0.52f, 1.3f, Rgba::Hex(0x4fd6ff)); }},
      {"key", KeyIcon},
      {"token",
       [](ArtPen& p) {
         Token(p, Rgba::Hex(0xffb347),
               [](ArtPen& q) { q.Body(q.Star(0.5f, 0.52f, 5, 0.2f, 0.09f), kWhite, 0.6f); });
       }},
      {"tokenSnow",
       [](ArtPen& p) {
         Token(p, Rgba::Hex(0x6fb8ff), [](ArtPen& q) {
           for (int i = 0; i < 3; ++i) {
             // Three strokes through the centre, 60 degrees apart, give the six arms of the flake.
             float a = i * kPi / 3;
             q.Line(0.5f - std::cos(a) * 0.2f, 0.52f - std::sin(a) * 0.2f,
                    0.5f + std::cos(a) * 0.2f, 0.52f + std::sin(a) * 0.2f, 0.05f, kWhite);
           }
         });
       }},
      {"tokenPumpkin",
       [](ArtPen& p) {
         Token(p, Rgba::Hex(0x8f6bd8), [](ArtPen& q) {
           q.Body(q.Ellipse(0.5f, 0.56f, 0.18f, 0.14f), Rgba::Hex(0xff8c2e), 0.6f);
           q.Line(0.5f, 0.42f, 0.53f, 0.36f, 0.04f, Rgba::Hex(0x4fa83d));
         });
       }},
      {"tokenHeart",
       [](ArtPen& p) {
         Token(p, Rgba::Hex(0xff6b9a), [](ArtPen& q) {
           q.Body(q.Circle(0.43f, 0.48f, 0.08f)
                      .Union(q.Circle(0.57f, 0.48f, 0.08f))
                      .Union(q.Poly({{0.36f, 0.52f}, {0.64f, 0.52f}, {0.5f, 0.68f}})),
                  Rgba::Hex(0xff3f6e), 0.6f);
         });
       }},
      {"tokenFlower",
       [](ArtPen& p) {
         Token(p, Rgba::Hex(0x6fd66b), [](ArtPen& q) {
           // Petal centres sit 0.1 out at 72 degree steps. With a radius of 0.07 they leave a
           // small opening in the middle, which the yellow core covers.
           for (int i = 0; i < 5; ++i) {
             float a = i * 2 * kPi / 5;
             q.Fill(q.Circle(0.5f + std::cos(a) * 0.1f, 0.52f + std::sin(a) * 0.1f, 0.07f), kWhite);
           }
           q.Fill(q.Circle(0.5f, 0.52f, 0.06f), Rgba::Hex(0xffd447));
         });
       }},
      {"smallBoost", Wings},
      {"bigBoost", [](ArtPen& p) { Rocket(p, true); }},
      {"booster", [](ArtPen& p) { Rocket(p, true); }},
      {"jump", Spring},
      {"lowerLava", LowerLava},
      {"shield", ShieldIcon},
      {"crusher", Crusher},
      {"magnet", MagnetIcon},
      {"doubleCoins", DoubleCoins},
      {"settings", Gear},
      {"shop", Bag},
      {"wardrobe", Hanger},
      {"quests", Scroll},
      {"cards", Cards},
      {"chest", Chest},
      {"wheel", Wheel},
      {"play",
       [](ArtPen& p) {
         p.Body(p.Poly({{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}), kWhite);
       }},
      {"pause",
       [](ArtPen& p) {
         p.Body(p.RRect(0.26f, 0.2f, 0.16f, 0.6f, 0.05f), kWhite);
         p.Body(p.RRect(0.58f, 0.2f, 0.16f, 0.6f, 0.05f), kWhite);
       }},
      {"close",
       [](ArtPen& p) {
         p.Body(p.Capsule(0.28f, 0.28f, 0.72f, 0.72f, 0.08f)
                    .Union(p.Capsule(0.28f, 0.72f, 0.72f, 0.28f, 0.08f)),
                kWhite);
       }},
      {"check",
       [](ArtPen& p) {
         p.Body(p.Capsule(0.22f, 0.52f, 0.42f, 0.72f, 0.08f)
                    .Union(p.Capsule(0.42f, 0.72f, 0.8f, 0.3f, 0.08f)),
                kWhite);
       }},
      {"lock",
       [](ArtPen& p) {
         // Built like the magnet: a ring of radius 0.16 and thickness 0.08 meets legs at 0.3 to
         // 0.38 and 0.62 to 0.7. The body is painted afterwards and covers the leg ends.
         p.Body(p.Ring(0.5f, 0.38f, 0.16f, 0.08f)
                    .Intersect(p.RRect(0, 0, 1, 0.44f, 0))
                    .Union(p.RRect(0.3f, 0.38f, 0.08f, 0.1f, 0))
                    .Union(p.RRect(0.62f, 0.38f, 0.08f, 0.1f, 0)),
                Rgba::Hex(0xc3cbe0));
         p.Body(p.RRect(0.24f, 0.44f, 0.52f, 0.4f, 0.07f), kGold);
         p.Fill(p.Circle(0.5f, 0.6f, 0.05f).Union(p.RRect(0.48f, 0.6f, 0.04f, 0.12f, 0.02f)),
                p.ink);
       }},
      {"random",  // a die: the wardrobe's "a random owned one"
       [](ArtPen& p) {
         const Shape die = p.Rot(p.RRect(0.2f, 0.2f, 0.6f, 0.6f, 0.12f), 0.5f, 0.5f, 0.2f);
         p.Body(die, Rgba::Hex(0x7d5fff));
         const float pips[][2] = {
             {0.36f, 0.36f}, {0.64f, 0.36f}, {0.5f, 0.5f}, {0.36f, 0.64f}, {0.64f, 0.64f}};
         // Pip positions are given for an upright die, so each pip needs the die's own turn and
         // pivot to stay aligned with its edges.
         for (auto& q : pips) p.Fill(p.Rot(p.Circle(q[0], q[1], 0.055f), 0.5f, 0.5f, 0.2f), kWhite);
       }},
      {"offline",  // a grey cloud with a red cross: no network date
       [](ArtPen& p) {
         p.Body(p.Circle(0.5f, 0.46f, 0.2f)
                    .Union(p.Circle(0.3f, 0.56f, 0.14f))
                    .Union(p.Circle(0.7f, 0.56f, 0.15f))
                    .Union(p.RRect(0.16f, 0.52f, 0.68f, 0.2f, 0.1f)),
                Rgba::Hex(0xb8b4c4));
         p.Body(p.Capsule(0.62f, 0.62f, 0.86f, 0.86f, 0.05f)
                    .Union(p.Capsule(0.62f, 0.86f, 0.86f, 0.62f, 0.05f)),
                Rgba::Hex(0xe84a5f));
       }},
      {"unknown",  // a grey bubble with a question mark: goods not known while offline
       [](ArtPen& p) {
         p.Body(p.Circle(0.5f, 0.5f, 0.36f), Rgba::Hex(0xb8b4c4));
         // The mask opens the ring at its lower left: it keeps what is above y = 0.4 and, in the
         // right half, continues to 0.46. The sloping stroke and the stem are joined after the
         // cut, because Intersect would trim them too if they came earlier in the chain.
         p.Fill(p.Ring(0.5f, 0.38f, 0.12f, 0.07f)
                    .Intersect(p.RRect(0, 0, 1, 0.4f, 0).Union(p.RRect(0.5f, 0, 0.5f, 0.46f, 0)))
                    .Union(p.Capsule(0.6f, 0.44f, 0.5f, 0.53f, 0.035f))
                    .Union(p.RRect(0.465f, 0.52f, 0.07f, 0.1f, 0.02f)),
                kWhite);
         p.Fill(p.Circle(0.5f, 0.71f, 0.05f), kWhite);
       }},
      {"star", [](ArtPen& p) { p.Body(p.Star(0.5f, 0.54f, 5, 0.42f, 0.19f), kGold); }},
      {"music",
       [](ArtPen& p) {
         p.Body(
             p.Ellipse(0.34f, 0.72f, 0.12f, 0.09f)
                 .Union(p.Ellipse(0.7f, 0.64f, 0.12f, 0.09f))
                 .Union(p.RRect(0.41f, 0.22f, 0.06f, 0.5f, 0))
                 .Union(p.RRect(0.77f, 0.14f, 0.06f, 0.5f, 0))
                 .Union(p.Poly({{0.41f, 0.22f}, {0.83f, 0.14f}, {0.83f, 0.26f}, {0.41f, 0.34f}})),
             kWhite);
       }},
      {"sound",
       [](ArtPen& p) {
         p.Body(p.Poly({{0.16f, 0.38f},
                        {0.32f, 0.38f},
                        {0.52f, 0.2f},
                        {0.52f, 0.8f},
                        {0.32f, 0.62f},
                        {0.16f, 0.62f}}),
                kWhite);
         // Both waves are rings around (0.52, 0.5), and the masks keep only their right-hand
         // parts, which leaves arcs.
         p.Fill(p.Ring(0.52f, 0.5f, 0.16f, 0.06f).Intersect(p.RRect(0.6f, 0, 0.4f, 1, 0)), kWhite);
         p.Fill(p.Ring(0.52f, 0.5f, 0.3f, 0.06f).Intersect(p.RRect(0.64f, 0, 0.4f, 1, 0)), kWhite);
       }},
      {"home",
       [](ArtPen& p) {
         p.Body(p.Poly({{0.5f, 0.14f},
                        {0.86f, 0.46f},
                        {0.76f, 0.46f},
                        {0.76f, 0.84f},
                        {0.24f, 0.84f},
                        {0.24f, 0.46f},
                        {0.14f, 0.46f}}),
                kWhite);
         p.Fill(p.RRect(0.43f, 0.6f, 0.14f, 0.24f, 0.03f), Rgba::Hex(0x4f9dff));
       }},
      {"trophy",
       [](ArtPen& p) {
         p.Body(p.Ring(0.5f, 0.36f, 0.24f, 0.06f).Intersect(p.RRect(0, 0.2f, 1, 0.3f, 0)), kGold);
         // This mask starts at y = 0.16 and removes the top of the ellipse, which would reach 0.1,
         // to give the cup a flat rim. The bowl also covers the middle of the handle ring.
         p.Body(p.Ellipse(0.5f, 0.34f, 0.2f, 0.24f).Intersect(p.RRect(0, 0.16f, 1, 1, 0)), kGold);
         p.Body(p.RRect(0.44f, 0.56f, 0.12f, 0.16f, 0), kGoldDark);
         p.Body(p.RRect(0.3f, 0.72f, 0.4f, 0.12f, 0.03f), kGoldDark);
       }},
      {"gift",
       [](ArtPen& p) {
         p.Body(p.RRect(0.2f, 0.4f, 0.6f, 0.44f, 0.04f), Rgba::Hex(0xff6b9a));
         p.Body(p.RRect(0.16f, 0.3f, 0.68f, 0.14f, 0.04f), Rgba::Hex(0xff8fb3));
         p.Fill(p.RRect(0.45f, 0.3f, 0.1f, 0.54f, 0), Rgba::Hex(0xffe066));
         p.Body(p.Ellipse(0.4f, 0.24f, 0.1f, 0.06f).Union(p.Ellipse(0.6f, 0.24f, 0.1f, 0.06f)),
                Rgba::Hex(0xffe066), 0.7f);
       }},
      {"ad",
       [](ArtPen& p) {
         p.Body(p.RRect(0.14f, 0.26f, 0.72f, 0.48f, 0.1f), Rgba::Hex(0x4f9dff));
         p.Fill(p.Poly({{0.42f, 0.36f}, {0.64f, 0.5f}, {0.42f, 0.64f}}), kWhite);
       }},
      {"arrowLeft",
       [](ArtPen& p) {
         p.Body(p.Poly({{0.7f, 0.18f}, {0.7f, 0.82f}, {0.24f, 0.5f}}), kWhite);
       }},
      {"arrowRight",
       [](ArtPen& p) {
         // Mirror image of arrowLeft about x = 0.5, so a change to one belongs in the other.
         p.Body(p.Poly({{0.3f, 0.18f}, {0.3f, 0.82f}, {0.76f, 0.5f}}), kWhite);
       }},
      {"warning",
       [](ArtPen& p) {
         p.Body(p.Poly({{0.5f, 0.1f}, {0.9f, 0.84f}, {0.1f, 0.84f}}).Grow(0.03f * p.U()),
                Rgba::Hex(0xffcf3f));
         p.Fill(p.RRect(0.45f, 0.34f, 0.1f, 0.28f, 0.05f), p.ink);
         p.Fill(p.Circle(0.5f, 0.72f, 0.055f), p.ink);
       }},
      {"plus",
       [](ArtPen& p) {
         p.Body(p.RRect(0.42f, 0.18f, 0.16f, 0.64f, 0.06f)
                    .Union(p.RRect(0.18f, 0.42f, 0.64f, 0.16f, 0.06f)),
                kWhite);
       }},
      {"info",
       [](ArtPen& p) {
         p.Body(p.Circle(0.5f, 0.26f, 0.08f).Union(p.RRect(0.42f, 0.4f, 0.16f, 0.42f, 0.06f)),
                kWhite);
       }},
  };
  return table;
}

}  // namespace

// The list is copied from the table once, and later calls return the same object. std::map
// iterates in key order, so the names come out sorted, with coinBig before coinDouble, whatever
// order the table is written in.
const std::vector<std::string>& ItemArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, v] : Table()) n.push_back(k);
    return n;
  }();
  return names;
}

bool ItemArt::Has(const std::string& name) { return Table().count(name) != 0; }

// The pen's unit is the whole side in pixels, which is what lets the routines use fractions. With
// size 0.5 and unit 100 it is 50, so a coordinate of 0.5 falls at pixel 25. The lookup comes
// first, so an unknown name allocates no canvas.
Bitmap ItemArt::Draw(const std::string& name, float size, float unit) {
  auto it = Table().find(name);
  if (it == Table().end()) return {};
  Bitmap bmp = ArtPen::Canvas(size, size, unit);
  // Keeps the pen's unit at one pixel or more when size times unit is tiny or zero.
  float px = std::max(1.f, size * unit);
  ArtPen pen(bmp, px, 0.045f);
  it->second(pen);
  return bmp;
}
