#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"

using namespace qf;

namespace {

// The same distance function without the promise that it changes no faster than the point moves:
// Fill then looks at every pixel of the box.
Shape Unpromised(const Shape& s) {
  return Shape([s](float x, float y) { return s.Distance(x, y); }, s.MinX(), s.MinY(), s.MaxX(),
               s.MaxY());
}

// Filling skips the empty stretches of a shape whose distance is exact, and paints exactly what
// looking at every pixel paints: on a background, filled, outlined, stroked, glowing, clipped.
TEST(Painter, SkippingEmptyStretchesPaintsTheSamePixels) {
  const Shape blob = Shape::Circle({40, 40}, 18)
                         .Union(Shape::Circle({75, 52}, 24))
                         .Union(Shape::Capsule({10, 100}, {150, 120}, 6));
  const Shape star = Shape::Star({120, 50}, 5, 30, 12, 0.3f).Scaled({120, 50}, 1.4f, 0.7f);
  const Shape card = Shape::RoundRect(20, 130, 120, 40, 12).Rotated({80, 150}, 0.4f);
  const Shape ring = Shape::Ring({60, 200}, 30, 6).Subtract(Shape::Circle({90, 200}, 12));
  struct Case {
    const char* what;
    std::function<void(Painter&, bool exact)> paint;
  } cases[] = {
      {"a union, filled with a gradient",
       [&](Painter& p, bool exact) {
         p.Fill(exact ? blob : Unpromised(blob),
                Paint::Vertical(20, {255, 200, 0, 255}, 130, {200, 40, 0, 200}));
       }},
      {"a scaled star, outlined",
       [&](Painter& p, bool exact) {
         p.FillOutlined(exact ? star : Unpromised(star), Paint::Solid({40, 90, 250, 255}),
                        {10, 10, 10, 255}, 3.f);
       }},
      {"a rotated card, stroked and glowing",
       [&](Painter& p, bool exact) {
         const Shape s = exact ? card : Unpromised(card);
         p.Glow(s, {255, 255, 255, 120}, 9.f);
         p.Stroke(s, 2.5f, {0, 0, 0, 255});
       }},
      {"a bitten ring, clipped to the blob grown",
       [&](Painter& p, bool exact) {
         p.FillClipped(exact ? ring : Unpromised(ring), blob.Grow(60.f),
                       Paint::Radial({60, 200}, 40, {255, 0, 120, 255}, {0, 0, 0, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap skipping(170, 240), everyPixel(170, 240);
    skipping.Clear({30, 120, 60, 90});
    everyPixel.Clear({30, 120, 60, 90});
    Painter a(skipping), b(everyPixel);
    c.paint(a, true);
    c.paint(b, false);
    EXPECT_EQ(0, std::memcmp(skipping.Data(), everyPixel.Data(),
                             size_t(skipping.Pitch()) * skipping.Height()));
  }
  EXPECT_TRUE(blob.Lipschitz() && star.Lipschitz() && card.Lipschitz() && ring.Lipschitz());
  EXPECT_FALSE(Shape::Ellipse({0, 0}, 5, 3).Union(blob).Lipschitz());
  EXPECT_FALSE(Unpromised(blob).Lipschitz());
}

}  // namespace

namespace {

// Mixing and blending round as std::lround does: the bytes of every painted picture depend on it.
TEST(Painter, MixAndBlendRoundHalfAwayFromZero) {
  for (int a = 0; a < 256; a += 5)
    for (int b = 0; b < 256; b += 3)
      for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.7f, 0.999f, 1.f}) {
        const Rgba got = Rgba{uint8_t(a), 0, 0, 0}.Mix(Rgba{uint8_t(b), 0, 0, 0}, t);
        ASSERT_EQ(got.r, uint8_t(std::lround(a + (b - a) * t))) << a << " " << b << " " << t;
      }
  for (int s = 0; s < 256; s += 15)
    for (int d = 0; d < 256; d += 17)
      for (int sa : {0, 40, 128, 254, 255})
        for (float cov : {0.3f, 0.5f, 1.f}) {
          Bitmap px(1, 1);
          px.Set(0, 0, {uint8_t(d), uint8_t(d), uint8_t(d), uint8_t(d)});
          px.Blend(0, 0, {uint8_t(s), 0, 0, uint8_t(sa)}, cov);
          const float fs = sa / 255.f * cov, fd = d / 255.f, fo = fs + fd * (1.f - fs);
          if (fo <= 0.f || fs <= 0.f) continue;
          ASSERT_EQ(px.Get(0, 0).r, uint8_t(std::lround((s * fs + d * fd * (1.f - fs)) / fo)));
          ASSERT_EQ(px.Get(0, 0).a, uint8_t(std::lround(fo * 255.f)));
        }
}

}  // namespace
