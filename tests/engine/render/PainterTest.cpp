#include <gtest/gtest.h>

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
