/*
 * Draws card pictures, a tintable frame and chests as vector shapes in square bitmaps. Draw turns
 * an id into an index in a table of motifs and hands the chosen one a pen and the rounded card
 * face; the motif paints its backdrop over that face, then its subject on top. The three entry
 * points scale a 1 x 1 box by sizeUnits * density, so positions and radii are fractions of the
 * picture with y growing downward. The table and colours are constant, and each call works on a
 * bitmap of its own.
 */
#include "Art/CardArt.h"

#include <cmath>
#include <functional>

#include "Art/ArtPen.h"

using namespace qf;

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold = Rgba::Hex(0xffc92e);
const Rgba kNight = Rgba::Hex(0x27305e);

Rgba H(uint32_t rgb) { return Rgba::Hex(rgb); }

// The scene behind a motif: a soft radial light over the card's own colour.
void Backdrop(ArtPen& p, const Shape& face, Rgba inner, Rgba outer) {
  // Filling the face instead of the whole canvas keeps the rounded corners clear. A motif has to
  // call this before drawing anything else, because it covers the entire face.
  p.Fill(face, p.Radial(0.5f, 0.38f, 0.75f, inner, outer));
}

// Joins two circles for the lobes and a downward triangle for the point, so a gradient or glow
// treats the heart as one shape. With centre (0.5, 0.46) and s = 0.2 the lobes sit at x 0.4 and
// 0.6, y 0.42, and the tip is at y 0.46 + 0.22 = 0.68.
Shape Heart(ArtPen& p, float cx, float cy, float s) {
  return p.Circle(cx - 0.5f * s, cy - 0.2f * s, 0.55f * s)
      .Union(p.Circle(cx + 0.5f * s, cy - 0.2f * s, 0.55f * s))
      .Union(p.Poly({{cx - 1.02f * s, cy - 0.05f * s},
                     {cx + 1.02f * s, cy - 0.05f * s},
                     {cx, cy + 1.1f * s}}));
}

// `len` and `width` are radii, so the leaf is twice as long and wide as the numbers passed. The
// angle is in radians about the leaf's own centre: zero is upright, and a positive value tips the
// top to the right.
Shape Leaf(ArtPen& p, float cx, float cy, float len, float width, float angle) {
  return p.Rot(p.Ellipse(cx, cy, width, len), cx, cy, angle);
}

// Three puffs over a flat bar, about 0.77 * s wide in all; s = 1.1 therefore fills some 0.85 of
// the card's width.
Shape CloudShape(ArtPen& p, float cx, float cy, float s) {
  return p.Circle(cx - 0.2f * s, cy, 0.17f * s)
      .Union(p.Circle(cx + 0.02f * s, cy - 0.1f * s, 0.22f * s))
      .Union(p.Circle(cx + 0.24f * s, cy + 0.02f * s, 0.16f * s))
      .Union(p.RRect(cx - 0.36f * s, cy, 0.76f * s, 0.17f * s, 0.08f * s));
}

void Dots(ArtPen& p, std::initializer_list<std::pair<float, float>> at, float r, Rgba c) {
  for (auto [x, y] : at) p.Fill(p.Circle(x, y, r), c);
}

// Four-pointed stars whose inner radius is 0.3 of the outer one, which gives thin, glinting rays.
void Sparkles(ArtPen& p, std::initializer_list<std::pair<float, float>> at, float r) {
  for (auto [x, y] : at) p.Fill(p.Star(x, y, 4, r, r * 0.3f), Rgba{255, 255, 230, 220});
}

using Motif = std::function<void(ArtPen&, const Shape& face)>;

// The position in this table is the card id, so inserting or moving an entry changes the pictures
// of the cards after it. Keep exactly CardArt::Count entries: a missing one leaves an empty
// function at the end, and calling that throws. The functions are built during static
// initialisation, so Draw must not be called from another source file's static initialiser.
const Motif kMotifs[CardArt::Count] = {
    // 0 Acorn
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff2d0), H(0xe9c88a));
      p.Body(p.Ellipse(0.5f, 0.6f, 0.2f, 0.24f), H(0xd08b3e));
      Shape cap = p.Ellipse(0.5f, 0.4f, 0.26f, 0.14f);
      p.Body(cap, H(0x7a4a23));
      for (float x : {0.36f, 0.46f, 0.56f, 0.66f})
        p.Clipped(p.Circle(x, 0.36f, 0.035f), cap, H(0x5e3717));
      p.Line(0.5f, 0.27f, 0.56f, 0.17f, 0.05f, H(0x5e3717));
      p.Shine(p.Ellipse(0.42f, 0.56f, 0.06f, 0.1f), p.Ellipse(0.5f, 0.6f, 0.2f, 0.24f));
    },
    // 1 Pebble
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xe8f6ff), H(0x9cc7dd));
      // The contact shadow goes down before the stone, which hides its upper part.
      p.Fill(p.Ellipse(0.5f, 0.76f, 0.32f, 0.06f), Rgba{40, 60, 80, 60});
      Shape stone = p.Rot(p.Ellipse(0.5f, 0.56f, 0.32f, 0.22f), 0.5f, 0.56f, -0.2f);
      p.Body(stone, H(0x9aa0a8));
      Dots(p, {{0.38f, 0.56f}, {0.6f, 0.5f}, {0.55f, 0.66f}, {0.44f, 0.46f}}, 0.02f, H(0x6f757d));
      p.Shine(p.Ellipse(0.4f, 0.47f, 0.12f, 0.05f), stone);
    },
    // 2 Fern Leaf
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xeefbe0), H(0xa6d98a));
      p.Line(0.5f, 0.88f, 0.5f, 0.14f, 0.035f, H(0x3f7d2b));
      for (int i = 0; i < 6; ++i) {
        // Leaves grow from 0.07 at y 0.22 to 0.13 at y 0.72. Setting each centre `len` away from
        // the stem and turning the leaf almost flat brings its inner end back to the stem whatever
        // its size.
        const float y = 0.22f + i * 0.1f, len = 0.07f + i * 0.012f;
        p.Body(Leaf(p, 0.5f - len, y, len, 0.035f, 1.2f), H(0x5cb548), 0.7f);
        p.Body(Leaf(p, 0.5f + len, y, len, 0.035f, -1.2f), H(0x5cb548), 0.7f);
      }
    },
    // 3 Mushroom
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf4ffe8), H(0x8fc77a));
      p.Body(p.RRect(0.42f, 0.46f, 0.16f, 0.34f, 0.06f), H(0xfff1d6));
      // The ellipse would reach down to y 0.68; the intersection cuts it flat at 0.5 to give the
      // cap its straight underside.
      Shape cap = p.Ellipse(0.5f, 0.46f, 0.32f, 0.22f).Intersect(p.RRect(0, 0, 1, 0.5f, 0));
      p.Body(cap, H(0xe2483d));
      Dots(p, {{0.36f, 0.38f}, {0.52f, 0.31f}, {0.65f, 0.4f}, {0.46f, 0.44f}}, 0.035f, kWhite);
      p.Shine(p.Ellipse(0.4f, 0.32f, 0.1f, 0.04f), cap);
    },
    // 4 Feather
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf1f0ff), H(0xb3b8ef));
      Shape vane = Leaf(p, 0.5f, 0.48f, 0.34f, 0.11f, 0.6f);
      p.Body(vane, H(0x7fd0ff));
      // Barbs slanting off the shaft, and a notch in the vane.
      for (float t : {0.2f, 0.35f, 0.5f, 0.65f}) {
        // `t` walks down the shaft: 0.5 gives (0.5, 0.48), the centre of the vane. The barbs may
        // overrun the vane because each is clipped to it.
        const float x = 0.69f - t * 0.38f, y = 0.2f + t * 0.56f;
        p.Clipped(p.Capsule(x, y, x - 0.1f, y - 0.1f, 0.012f), vane, H(0x4aa8e0));
        p.Clipped(p.Capsule(x, y, x + 0.12f, y - 0.02f, 0.012f), vane, H(0x4aa8e0));
      }
      // Drawn last so the shaft covers the roots of the barbs. It runs on past the lower end of
      // the vane to form the bare quill.
      p.Line(0.72f, 0.16f, 0.26f, 0.84f, 0.025f, H(0x2e6f9a));
    },
    // 5 Snail
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf6ffe6), H(0xb9de8e));
      p.Body(p.Capsule(0.2f, 0.72f, 0.8f, 0.72f, 0.07f), H(0xe7c9a0));
      p.Line(0.74f, 0.66f, 0.8f, 0.48f, 0.025f, H(0xc8a67a));
      p.Line(0.78f, 0.66f, 0.88f, 0.5f, 0.025f, H(0xc8a67a));
      // The eyes sit on the end points of the two stalks above, so move them together.
      Dots(p, {{0.8f, 0.48f}, {0.88f, 0.5f}}, 0.025f, p.ink);
      p.Body(p.Circle(0.44f, 0.52f, 0.22f), H(0xc9783b));
      for (float r : {0.15f, 0.085f}) p.Fill(p.Ring(0.45f, 0.53f, r, 0.025f), H(0x8e4d1f));
    },
    // 6 Dewdrop
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xe9fff4), H(0x86d3b4));
      p.Body(Leaf(p, 0.5f, 0.82f, 0.08f, 0.4f, 0.1f), H(0x4ea94a));
      // At y 0.49 the triangle's base is 0.34 wide and the circle about 0.36, so the base corners
      // stay inside the circle and the drop has a smooth outline.
      Shape drop = p.Circle(0.5f, 0.55f, 0.19f)
                       .Union(p.Poly({{0.33f, 0.49f}, {0.5f, 0.14f}, {0.67f, 0.49f}}));
      p.Body(drop, p.Vertical(0.15f, H(0xc8f1ff), 0.74f, H(0x49a6e8)));
      p.Shine(p.Ellipse(0.43f, 0.5f, 0.05f, 0.1f), drop, 170);
    },
    // 7 Pine Cone
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf3f7ea), H(0x9db58a));
      Shape cone = p.Ellipse(0.5f, 0.54f, 0.2f, 0.3f);
      p.Body(cone, H(0xa5652d));
      // Odd rows shift by 0.06, half the 0.12 spacing, to stagger the scales like bricks. The
      // shifted right-hand scale in row 1 reaches x 0.75, beyond the cone's edge at about 0.68,
      // hence the clipping.
      for (int row = 0; row < 5; ++row)
        for (int k = -1; k <= 1; ++k)
          p.Clipped(
              p.Ellipse(0.5f + k * 0.12f + (row % 2) * 0.06f, 0.32f + row * 0.1f, 0.07f, 0.035f),
              cone, H(0x7b4519));
      p.Line(0.5f, 0.24f, 0.5f, 0.13f, 0.04f, H(0x5b3412));
    },
    // 8 Beetle
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff8e1), H(0xe0c27a));
      for (float y : {0.44f, 0.56f, 0.68f}) {
        // The legs come before the shell so that their inner ends are hidden beneath it.
        p.Line(0.3f, y, 0.14f, y + 0.06f, 0.025f, p.ink);
        p.Line(0.7f, y, 0.86f, y + 0.06f, 0.025f, p.ink);
      }
      p.Body(p.Circle(0.5f, 0.28f, 0.1f), H(0x2c3a2f));
      Shape shell = p.Ellipse(0.5f, 0.56f, 0.22f, 0.26f);
      p.Body(shell, H(0x2f9b6a));
      p.Line(0.5f, 0.32f, 0.5f, 0.82f, 0.02f, p.ink);
      p.Shine(p.Ellipse(0.41f, 0.46f, 0.05f, 0.1f), shell, 140);
    },
    // 9 Clover
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf3ffe9), H(0xa7e08a));
      p.Line(0.5f, 0.5f, 0.6f, 0.86f, 0.035f, H(0x3b8a2e));
      for (int i = 0; i < 4; ++i) {
        // The heart's tip lies at y 0.51, practically on the pivot (0.5, 0.5), so each turned copy
        // points at the middle. After subtracting a quarter turn the angles are -45, 45, 135 and
        // 225 degrees, which puts the leaves on the diagonals.
        const float a = kPi / 4 + i * kPi / 2;
        p.Body(p.Rot(Heart(p, 0.5f, 0.4f, 0.1f), 0.5f, 0.5f, a - kPi / 2), H(0x4fbf4a));
      }
      p.Fill(p.Circle(0.5f, 0.5f, 0.03f), H(0x2d7a25));
    },
    // 10 Twig
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff6e6), H(0xd9b98b));
      p.Body(p.Capsule(0.16f, 0.74f, 0.84f, 0.3f, 0.04f), H(0x8a5a2f));
      // Side twigs start on the centre line of the main branch: at x 0.42 that line is at 0.74 -
      // 0.26 * 0.44 / 0.68 = 0.57. Moving the branch means recalculating these starting points.
      p.Body(p.Capsule(0.42f, 0.57f, 0.44f, 0.3f, 0.025f), H(0x8a5a2f));
      p.Body(p.Capsule(0.64f, 0.43f, 0.8f, 0.56f, 0.022f), H(0x8a5a2f));
      p.Body(Leaf(p, 0.44f, 0.22f, 0.09f, 0.045f, 0.4f), H(0x6cc04a));
      p.Body(Leaf(p, 0.86f, 0.62f, 0.08f, 0.04f, -0.9f), H(0x6cc04a));
    },
    // 11 Moss
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xeef5f0), H(0x9bb8a6));
      Shape rock = p.Ellipse(0.5f, 0.66f, 0.34f, 0.2f);
      p.Body(rock, H(0x8b8f96));
      const std::pair<float, float> tufts[] = {{0.3f, 0.52f}, {0.42f, 0.47f}, {0.55f, 0.46f},
                                               {0.68f, 0.5f}, {0.36f, 0.58f}, {0.62f, 0.57f},
                                               {0.5f, 0.55f}};
      for (auto [x, y] : tufts) p.Body(p.Circle(x, y, 0.075f), H(0x5aa64a), 0.6f);
      Dots(p, {{0.4f, 0.5f}, {0.58f, 0.49f}, {0.5f, 0.56f}}, 0.018f, H(0xb6e38c));
    },
    // 12 Berry
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff0f3), H(0xf0a9b8));
      p.Body(Leaf(p, 0.62f, 0.26f, 0.12f, 0.06f, 1.0f), H(0x56b04a));
      // The first pair names its type and so fixes the element type for the bare braces after it.
      // The upper berry is last in the list because it overlaps the two below.
      for (auto [x, y] : {std::pair{0.38f, 0.56f}, {0.62f, 0.56f}, {0.5f, 0.38f}}) {
        Shape b = p.Circle(x, y, 0.16f);
        p.Body(b, H(0xd62f55));
        p.Shine(p.Circle(x - 0.05f, y - 0.06f, 0.04f), b, 170);
      }
    },
    // 13 Cloud
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xdff4ff), H(0x78bff0));
      p.Body(CloudShape(p, 0.5f, 0.52f, 1.1f), kWhite);
      p.Body(CloudShape(p, 0.3f, 0.26f, 0.45f), kWhite.Darker(0.04f), 0.7f);
    },
    // 14 Firefly
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0x3c4a8a), kNight);
      // Glow takes its spread in pixels, unlike the pen's own shape calls, so the fraction is
      // multiplied by the pen's scale. It comes before the lamp so that the halo stays behind it.
      p.Raw().Glow(p.Circle(0.5f, 0.62f, 0.12f), Rgba{255, 240, 120, 200}, 0.2f * p.U());
      p.Body(p.Circle(0.5f, 0.62f, 0.12f), H(0xfff27a));
      p.Body(Leaf(p, 0.37f, 0.38f, 0.14f, 0.07f, -0.5f), Rgba{220, 235, 255, 220}, 0.6f);
      p.Body(Leaf(p, 0.63f, 0.38f, 0.14f, 0.07f, 0.5f), Rgba{220, 235, 255, 220}, 0.6f);
      p.Body(p.Ellipse(0.5f, 0.44f, 0.08f, 0.12f), H(0x4b3b2c));
      p.Body(p.Circle(0.5f, 0.3f, 0.06f), H(0x4b3b2c));
      Sparkles(p, {{0.2f, 0.2f}, {0.82f, 0.26f}, {0.78f, 0.8f}, {0.22f, 0.78f}}, 0.03f);
    },
    // 15 Owl Feather
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfbf1e4), H(0xcfa77c));
      Shape vane = Leaf(p, 0.5f, 0.48f, 0.34f, 0.13f, -0.5f);
      p.Body(vane, H(0xb07b48));
      // The bars turn by the same -0.5 about the same point as the vane, which keeps them square
      // across the feather. They are cut longer than it is wide and trimmed by the clip; change
      // the vane's angle and this one must follow.
      for (int i = 0; i < 5; ++i)
        p.Clipped(p.Rot(p.RRect(0.2f, 0.26f + i * 0.1f, 0.6f, 0.035f, 0), 0.5f, 0.48f, -0.5f), vane,
                  H(0x6e4522));
      p.Line(0.31f, 0.14f, 0.7f, 0.84f, 0.025f, H(0xf6e2c4));
    },
    // 16 Crystal
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xeafcff), H(0x7fc9d9));
      Shape gem =
          p.Poly({{0.5f, 0.12f}, {0.7f, 0.36f}, {0.64f, 0.82f}, {0.36f, 0.82f}, {0.3f, 0.36f}});
      p.Body(gem, H(0x5fe0f0));
      // The facets reuse the gem's corner points so their edges meet its outline. The left half is
      // lightened first, then the top facet is laid across both halves.
      p.Clipped(p.Poly({{0.5f, 0.12f}, {0.5f, 0.82f}, {0.36f, 0.82f}, {0.3f, 0.36f}}), gem,
                H(0x9ff0fa));
      p.Clipped(p.Poly({{0.3f, 0.36f}, {0.7f, 0.36f}, {0.5f, 0.48f}}), gem, H(0xd8fbff));
      Sparkles(p, {{0.24f, 0.22f}, {0.78f, 0.64f}}, 0.05f);
    },
    // 17 Hedgehog
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfbf6e8), H(0xc8d6a0));
      // Intersecting with the area above y 0.7 removes the spikes that would stick out under the
      // belly.
      Shape spikes =
          p.Star(0.46f, 0.6f, 14, 0.32f, 0.22f, 0.1f).Intersect(p.RRect(0, 0, 1, 0.7f, 0));
      p.Body(spikes, H(0x6b4a33));
      p.Body(p.Ellipse(0.46f, 0.62f, 0.24f, 0.14f), H(0x8d6647));
      p.Body(p.Ellipse(0.7f, 0.64f, 0.12f, 0.09f), H(0xe9c9a2));
      Dots(p, {{0.8f, 0.64f}}, 0.025f, p.ink);
      Dots(p, {{0.7f, 0.6f}}, 0.018f, p.ink);
    },
    // 18 Moonflower
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0x4a4f9a), kNight);
      // A circle shifted up and to the right is cut out of the first, leaving a crescent.
      p.Fill(p.Circle(0.78f, 0.2f, 0.08f).Subtract(p.Circle(0.82f, 0.17f, 0.07f)), H(0xfff3b0));
      // One upright petal is turned about the flower's centre in steps of 72 degrees. Its lower
      // end is at y 0.51, just short of the pivot at 0.52, so the petals meet under the yellow
      // disc drawn next.
      for (int i = 0; i < 5; ++i)
        p.Body(p.Rot(p.Ellipse(0.5f, 0.34f, 0.09f, 0.17f), 0.5f, 0.52f, i * 2 * kPi / 5),
               H(0xf4f1ff), 0.7f);
      p.Body(p.Circle(0.5f, 0.52f, 0.07f), H(0xffd84a));
      Sparkles(p, {{0.2f, 0.24f}, {0.18f, 0.8f}, {0.84f, 0.78f}}, 0.03f);
    },
    // 19 Old Compass
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfbf3df), H(0xc9b48a));
      p.Body(p.Circle(0.5f, 0.52f, 0.32f), H(0xc9963a));
      p.Body(p.Circle(0.5f, 0.52f, 0.25f), H(0xfff4dc), 0.7f);
      p.Body(p.Circle(0.5f, 0.17f, 0.05f), H(0xc9963a), 0.7f);
      // Both halves of the needle share the base line at y 0.52 and the same turn about the dial's
      // centre; giving them different angles would break the needle in two.
      p.Body(p.Rot(p.Poly({{0.5f, 0.3f}, {0.56f, 0.52f}, {0.44f, 0.52f}}), 0.5f, 0.52f, 0.5f),
             H(0xe0453a), 0.6f);
      p.Body(p.Rot(p.Poly({{0.5f, 0.74f}, {0.56f, 0.52f}, {0.44f, 0.52f}}), 0.5f, 0.52f, 0.5f),
             H(0xe8e8e8), 0.6f);
      p.Fill(p.Circle(0.5f, 0.52f, 0.025f), p.ink);
    },
    // 20 Golden Leaf
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff8dc), H(0xe8c46a));
      // Two circles of radius 0.45 with centres 0.6 apart overlap in a pointed lens 0.3 wide and
      // about 0.67 tall, which is then tilted by 0.5 radians.
      Shape leaf = p.Rot(p.Circle(0.2f, 0.5f, 0.45f).Intersect(p.Circle(0.8f, 0.5f, 0.45f)), 0.5f,
                         0.5f, 0.5f);
      p.Body(leaf, p.Vertical(0.2f, H(0xffe48a), 0.8f, H(0xe0a020)));
      p.Line(0.36f, 0.77f, 0.64f, 0.23f, 0.022f, H(0xb87a10));
      for (float t : {0.35f, 0.5f, 0.65f}) {
        // These follow the midrib drawn above, from (0.36, 0.77) towards (0.64, 0.23); t = 0.5
        // gives (0.5, 0.5). Change the midrib's ends and these numbers go with them.
        const float x = 0.36f + t * 0.28f, y = 0.77f - t * 0.54f;
        p.Line(x, y, x - 0.1f, y - 0.02f, 0.015f, H(0xb87a10));
        p.Line(x, y, x + 0.06f, y + 0.08f, 0.015f, H(0xb87a10));
      }
      Sparkles(p, {{0.76f, 0.26f}}, 0.05f);
    },
    // 21 Fox Tail
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff3e6), H(0xf0b98a));
      Shape tail = p.Rot(p.Ellipse(0.5f, 0.5f, 0.17f, 0.36f), 0.5f, 0.5f, 0.7f);
      p.Body(tail, H(0xf07a2a));
      // After the tilt the tail's upper end is near (0.73, 0.22). The white circle surrounds that
      // point and the clip keeps just the part on the tail.
      p.Clipped(p.Circle(0.76f, 0.19f, 0.2f), tail, kWhite);
      p.Shine(p.Rot(p.Ellipse(0.56f, 0.52f, 0.04f, 0.2f), 0.56f, 0.52f, 0.7f), tail);
    },
    // 22 Lantern
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0x5a5a8c), H(0x2c2f55));
      p.Raw().Glow(p.Circle(0.5f, 0.56f, 0.16f), Rgba{255, 200, 90, 200}, 0.22f * p.U());
      p.Fill(p.Ring(0.5f, 0.2f, 0.07f, 0.025f), H(0x3a3030));
      p.Body(p.RRect(0.34f, 0.27f, 0.32f, 0.06f, 0.02f), H(0x5c4a3a));
      p.Body(p.RRect(0.36f, 0.33f, 0.28f, 0.44f, 0.06f), H(0xffcf5a));
      for (float x : {0.44f, 0.56f}) p.Line(x, 0.34f, x, 0.76f, 0.02f, H(0x5c4a3a));
      p.Body(p.RRect(0.32f, 0.76f, 0.36f, 0.06f, 0.02f), H(0x5c4a3a));
      p.Fill(p.Ellipse(0.5f, 0.56f, 0.04f, 0.07f), H(0xff8a1e));
    },
    // 23 Storm Cloud
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0x8a93b8), H(0x454c73));
      // The bolt is drawn before the cloud, whose underside is at about y 0.55, so the bolt's flat
      // top at 0.46 is hidden and it seems to strike out of the cloud.
      p.Body(p.Poly({{0.52f, 0.46f},
                     {0.38f, 0.7f},
                     {0.5f, 0.7f},
                     {0.42f, 0.92f},
                     {0.66f, 0.62f},
                     {0.54f, 0.62f},
                     {0.62f, 0.46f}}),
             H(0xffd93d));
      p.Body(CloudShape(p, 0.5f, 0.36f, 1.1f), H(0x6b7394));
      Dots(p, {{0.24f, 0.66f}, {0.78f, 0.7f}, {0.3f, 0.82f}}, 0.02f, H(0xa8d8ff));
    },
    // 24 Ancient Tree
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xeaf7ff), H(0x9fd2a4));
      p.Fill(p.Ellipse(0.5f, 0.86f, 0.3f, 0.05f), Rgba{40, 80, 40, 70});
      p.Body(p.Poly({{0.42f, 0.86f}, {0.46f, 0.5f}, {0.54f, 0.5f}, {0.6f, 0.86f}}), H(0x7a4f2c));
      // The lowest circle, centred at y 0.5, hides the cut top of the trunk at that height.
      Shape crown = p.Circle(0.5f, 0.34f, 0.2f)
                        .Union(p.Circle(0.3f, 0.44f, 0.14f))
                        .Union(p.Circle(0.7f, 0.44f, 0.14f))
                        .Union(p.Circle(0.5f, 0.5f, 0.13f));
      p.Body(crown, H(0x3f9a45));
      Dots(p, {{0.42f, 0.3f}, {0.6f, 0.38f}, {0.34f, 0.46f}, {0.66f, 0.5f}}, 0.03f, H(0x6cc36a));
    },
    // 25 Comet
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0x394a8f), kNight);
      p.Fill(p.Poly({{0.14f, 0.86f}, {0.6f, 0.34f}, {0.72f, 0.46f}}), Rgba{150, 210, 255, 150});
      p.Fill(p.Poly({{0.26f, 0.84f}, {0.62f, 0.38f}, {0.68f, 0.44f}}), Rgba{230, 245, 255, 190});
      p.Raw().Glow(p.Circle(0.68f, 0.38f, 0.1f), Rgba{255, 250, 200, 200}, 0.14f * p.U());
      p.Body(p.Star(0.68f, 0.38f, 5, 0.14f, 0.07f, 0.2f), H(0xfff1a0));
      Sparkles(p, {{0.24f, 0.22f}, {0.86f, 0.74f}, {0.5f, 0.16f}}, 0.03f);
    },
    // 26 Silver Stag
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xeef1f8), H(0x9aa6c4));
      const Rgba silver = H(0xc9d2e0);
      // `s` mirrors the antlers and ears about x = 0.5. The ear's angle is multiplied by it too;
      // otherwise both ears would lean the same way.
      for (float s : {-1.f, 1.f}) {
        p.Line(0.5f + s * 0.1f, 0.34f, 0.5f + s * 0.28f, 0.12f, 0.035f, silver.Darker(0.2f));
        p.Line(0.5f + s * 0.2f, 0.24f, 0.5f + s * 0.34f, 0.28f, 0.03f, silver.Darker(0.2f));
        p.Line(0.5f + s * 0.25f, 0.17f, 0.5f + s * 0.2f, 0.06f, 0.03f, silver.Darker(0.2f));
        p.Body(Leaf(p, 0.5f + s * 0.16f, 0.42f, 0.08f, 0.04f, s * 1.1f), silver);
      }
      Shape head =
          p.Poly({{0.36f, 0.38f}, {0.64f, 0.38f}, {0.58f, 0.76f}, {0.5f, 0.84f}, {0.42f, 0.76f}});
      p.Body(head, silver);
      Dots(p, {{0.44f, 0.5f}, {0.56f, 0.5f}}, 0.025f, p.ink);
      p.Fill(p.Circle(0.5f, 0.8f, 0.035f), p.ink);
      p.Shine(p.Ellipse(0.46f, 0.44f, 0.04f, 0.08f), head);
    },
    // 27 Wind Chime
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf0fbff), H(0xa9d8e6));
      p.Line(0.5f, 0.08f, 0.5f, 0.2f, 0.015f, p.ink);
      p.Body(p.RRect(0.2f, 0.2f, 0.6f, 0.05f, 0.02f), H(0x9c6b3c));
      const float lens[] = {0.3f, 0.42f, 0.36f, 0.48f, 0.26f};
      for (int i = 0; i < 5; ++i) {
        // Tubes are spaced 0.12 apart from 0.26 to 0.74, within the bar's 0.2 to 0.8. The blue
        // share rises with `i` from 0 to 0.6.
        const float x = 0.26f + i * 0.12f;
        p.Line(x, 0.25f, x, 0.3f, 0.01f, p.ink);
        p.Body(p.RRect(x - 0.03f, 0.3f, 0.06f, lens[i], 0.03f),
               H(0xd8dde6).Mix(H(0x7fd0ff), i * 0.15f), 0.7f);
      }
      p.Body(p.Circle(0.5f, 0.84f, 0.04f), H(0xffc94a), 0.6f);
    },
    // 28 Frozen Lake
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xf4fbff), H(0xbfd8ea));
      Shape ice = p.Ellipse(0.5f, 0.62f, 0.38f, 0.2f);
      p.Body(ice, p.Vertical(0.42f, H(0xe4f7ff), 0.82f, H(0x8cc9ef)));
      // The three cracks share the point (0.46, 0.66), so they read as one branching break.
      p.Line(0.3f, 0.58f, 0.46f, 0.66f, 0.012f, H(0x5a9ac8));
      p.Line(0.46f, 0.66f, 0.6f, 0.56f, 0.012f, H(0x5a9ac8));
      p.Line(0.46f, 0.66f, 0.52f, 0.76f, 0.012f, H(0x5a9ac8));
      for (float x : {0.18f, 0.82f})
        p.Body(p.Poly({{x - 0.08f, 0.5f}, {x, 0.22f}, {x + 0.08f, 0.5f}}), H(0x3d8a6a), 0.7f);
      Dots(p, {{0.3f, 0.2f}, {0.5f, 0.14f}, {0.66f, 0.26f}, {0.42f, 0.32f}}, 0.018f, kWhite);
    },
    // 29 Phoenix Quill
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff0d8), H(0xf08a4a));
      for (int i = 0; i < 3; ++i)
        p.Fill(p.Rot(p.Ellipse(0.4f + i * 0.1f, 0.3f, 0.05f, 0.14f), 0.5f, 0.5f, -0.6f + i * 0.3f),
               Rgba{255, 220, 90, 170});
      // The star is merged into the leaf to give the vane a ragged, flame-like edge, and the
      // gradient then runs through both without a seam.
      Shape vane = Leaf(p, 0.5f, 0.46f, 0.34f, 0.12f, -0.55f)
                       .Union(p.Star(0.4f, 0.3f, 5, 0.16f, 0.08f, 0.3f));
      p.Body(vane, p.Vertical(0.12f, H(0xffe066), 0.8f, H(0xe8381e)));
      // Uses the vane's centre and angle with smaller radii, so the orange core stays in line with
      // the feather.
      p.Clipped(Leaf(p, 0.5f, 0.46f, 0.26f, 0.05f, -0.55f), vane, H(0xff9a2e));
      p.Line(0.29f, 0.14f, 0.72f, 0.84f, 0.022f, H(0x8a1f10));
      Sparkles(p, {{0.24f, 0.7f}, {0.78f, 0.3f}}, 0.04f);
    },
    // 30 Star Crown
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xfff6da), H(0xe4b75a));
      Shape crown = p.Poly({{0.2f, 0.72f},
                            {0.16f, 0.36f},
                            {0.34f, 0.52f},
                            {0.5f, 0.28f},
                            {0.66f, 0.52f},
                            {0.84f, 0.36f},
                            {0.8f, 0.72f}});
      p.Body(crown, kGold);
      p.Body(p.RRect(0.2f, 0.68f, 0.6f, 0.1f, 0.03f), H(0xe29a1e));
      Dots(p, {{0.32f, 0.73f}, {0.68f, 0.73f}}, 0.025f, H(0xd83a5a));
      p.Body(p.Star(0.5f, 0.56f, 5, 0.1f, 0.045f), H(0x6fd0ff), 0.7f);
      // The beads sit 0.02 to 0.03 above the crown's three upper points; shift those points and
      // the beads need the same move.
      for (auto [x, y] : {std::pair{0.16f, 0.34f}, {0.5f, 0.25f}, {0.84f, 0.34f}})
        p.Body(p.Circle(x, y, 0.035f), kGold, 0.6f);
      p.Shine(p.Ellipse(0.34f, 0.5f, 0.05f, 0.1f), crown);
    },
    // 31 Heart of the Fen
    [](ArtPen& p, const Shape& f) {
      Backdrop(p, f, H(0xe6ffe9), H(0x4f9a6a));
      p.Body(Leaf(p, 0.28f, 0.64f, 0.16f, 0.06f, -0.9f), H(0x3f9a45));
      p.Body(Leaf(p, 0.72f, 0.64f, 0.16f, 0.06f, 0.9f), H(0x3f9a45));
      Shape heart = Heart(p, 0.5f, 0.46f, 0.2f);
      // The glow is given the heart shape itself, so the halo follows its outline. It lies over
      // the leaves and under the heart.
      p.Raw().Glow(heart, Rgba{160, 255, 170, 190}, 0.1f * p.U());
      p.Body(heart, p.Vertical(0.25f, H(0x9ff5a0), 0.7f, H(0x2dbb6a)));
      p.Shine(p.Ellipse(0.4f, 0.38f, 0.06f, 0.04f), heart, 170);
      Sparkles(p, {{0.2f, 0.24f}, {0.8f, 0.22f}, {0.5f, 0.86f}}, 0.035f);
    },
};

}  // namespace

Bitmap CardArt::Draw(int id, float sizeUnits, float density) {
  // The pen works in a 1 x 1 box; one unit is the whole picture.
  const float px = sizeUnits * density;
  Bitmap bmp = ArtPen::Canvas(1.f, 1.f, px);
  ArtPen pen(bmp, px, 0.022f);
  const Shape face = pen.RRect(0.f, 0.f, 1.f, 1.f, 0.1f);
  // The remainder keeps the sign of `id` in C++, so Count is added and the remainder taken again.
  // An id of -1 becomes 31, 33 becomes 1 and 0 stays 0, which keeps the index inside the table.
  const int i = ((id % Count) + Count) % Count;
  kMotifs[i](pen, face);
  return bmp;
}

// Cuts a smaller rounded square out of a larger one and leaves the middle transparent. The colours
// are white or darker shades of it, so a tint applied later keeps the shading.
Bitmap CardArt::Frame(float sizeUnits, float density) {
  const float px = sizeUnits * density;
  Bitmap bmp = ArtPen::Canvas(1.f, 1.f, px);
  ArtPen pen(bmp, px, 0.02f);
  const Shape outer = pen.RRect(0.f, 0.f, 1.f, 1.f, 0.12f);
  const Shape band = outer.Subtract(pen.RRect(0.06f, 0.06f, 0.88f, 0.88f, 0.08f));
  pen.Fill(band, pen.Vertical(0.f, kWhite, 1.f, kWhite.Darker(0.18f)));
  // Grow works in pixels, and a negative amount shrinks the shape. Taking the shrunken band from
  // the band leaves a thin dark rim along both its outer and inner edges.
  pen.Fill(band.Subtract(band.Grow(-0.012f * px)), kWhite.Darker(0.35f));
  // A square of side 0.08 turned by 45 degrees reaches about 0.057 from its centre. At 0.06 from
  // the edges the studs therefore just fit on the canvas.
  for (auto [x, y] : {std::pair{0.06f, 0.06f}, {0.94f, 0.06f}, {0.06f, 0.94f}, {0.94f, 0.94f}})
    pen.Body(pen.Rot(pen.RRect(x - 0.04f, y - 0.04f, 0.08f, 0.08f, 0.015f), x, y, kPi / 4), kWhite,
             0.7f);
  return bmp;
}

// Paints one chest from back to front: shadow, glow, box, lid, straps, seam bar, lock and extras.
// The shapes are shared by all the chests; a row of colours and a few tests on `k` make the
// differences.
Bitmap CardArt::Chest(int chest, float sizeUnits, float density) {
  const float px = sizeUnits * density;
  Bitmap bmp = ArtPen::Canvas(1.f, 1.f, px);
  ArtPen p(bmp, px, 0.025f);
  struct Look {
    Rgba body, band, glow;
  };
  const Look looks[] = {
      {H(0xb8743a), H(0x7c7f86), Rgba{255, 220, 150, 0}},    // wooden, iron bands
      {H(0x9fb0c6), H(0xe8eef6), Rgba{200, 230, 255, 150}},  // silver
      {H(0xe2a62a), H(0xfff0a0), Rgba{255, 230, 120, 190}},  // golden
      {H(0x6b4fa0), kGold, Rgba{190, 150, 255, 170}},        // the key chest
  };
  // Negative values and those above 2 select row 3, so the index stays within `looks`. Adding a
  // chest means inserting its row before the last one and raising this 3 along with the `k == 3`
  // tests below.
  const int k = chest >= 0 && chest < 3 ? chest : 3;
  const Look& l = looks[k];
  p.Fill(p.Ellipse(0.5f, 0.86f, 0.36f, 0.05f), Rgba{40, 20, 40, 70});
  // The first row has a glow alpha of 0, so that chest skips the halo.
  if (l.glow.a) p.Raw().Glow(p.RRect(0.14f, 0.3f, 0.72f, 0.54f, 0.06f), l.glow, 0.08f * px);
  const Shape box = p.RRect(0.14f, 0.5f, 0.72f, 0.34f, 0.05f);
  p.Body(box, l.body);
  // The upper half of an ellipse, cut flat at y 0.5 where the box begins. Its radius of 0.36 gives
  // the same sides as the box, x 0.14 to 0.86, so keep the two in step.
  const Shape lid = p.Ellipse(0.5f, 0.5f, 0.36f, 0.22f).Intersect(p.RRect(0, 0, 1, 0.5f, 0));
  p.Body(lid, l.body.Lighter(0.12f));
  if (k == 0)  // planks
    for (float y : {0.6f, 0.72f})
      p.Clipped(p.RRect(0.14f, y, 0.72f, 0.012f, 0), box, l.body.Darker(0.25f));
  for (float x : {0.24f, 0.7f}) {
    // Box and lid are separate shapes, so each strap is drawn twice with a different clip. The
    // lid's strap then follows its curve at the top.
    p.Clipped(p.RRect(x, 0.2f, 0.06f, 0.7f, 0), box, l.band);
    p.Clipped(p.RRect(x, 0.2f, 0.06f, 0.7f, 0), lid, l.band);
  }
  // Spans y 0.46 to 0.53 and so covers the joint between lid and box at 0.5. The lock goes over it
  // next.
  p.Body(p.RRect(0.14f, 0.46f, 0.72f, 0.07f, 0.02f), l.band);
  const Shape lock = p.RRect(0.43f, 0.48f, 0.14f, 0.16f, 0.03f);
  p.Body(lock, k == 3 ? kGold : l.band.Darker(0.1f));
  if (k == 3) {
    // A keyhole and a key beside it.
    p.Fill(p.Circle(0.5f, 0.54f, 0.022f).Union(p.RRect(0.49f, 0.54f, 0.02f, 0.06f, 0.005f)), p.ink);
    // The shaft ends at x 0.72 while the ring's left side is around 0.70, so they overlap and join
    // into one key; the last piece is the bit hanging from the far end.
    const Shape key = p.Ring(0.76f, 0.24f, 0.06f, 0.035f)
                          .Union(p.RRect(0.6f, 0.225f, 0.12f, 0.035f, 0.01f))
                          .Union(p.RRect(0.6f, 0.225f, 0.025f, 0.07f, 0.005f));
    p.Body(key, kGold, 0.7f);
  } else {
    p.Fill(p.Circle(0.5f, 0.55f, 0.02f), p.ink);
  }
  p.Shine(p.Ellipse(0.36f, 0.38f, 0.12f, 0.04f), lid);
  if (k == 2)
    for (auto [x, y] : {std::pair{0.16f, 0.2f}, {0.86f, 0.3f}, {0.8f, 0.12f}})
      p.Fill(p.Star(x, y, 4, 0.05f, 0.015f), Rgba{255, 255, 220, 230});
  return bmp;
}
