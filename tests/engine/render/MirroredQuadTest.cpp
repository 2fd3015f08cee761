#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/render/detail/SpriteBatch.h"

using namespace qf;

namespace {

// Large mirrored quads on a phone-sized offscreen display, drawn by the software renderer: the
// dropper's upside-down gas edge lying off the top-left corner, and a sprite mirrored left to
// right in full view. A 2048 x 2048 page whose region (2, 1041, 1229, 768) is red in its top 30 %
// and below that green in its left 30 % and blue elsewhere; each probe is an output pixel and
// the colour mirroring puts there.
TEST(MirroredQuad, LargeMirroredQuadsDrawMirroredAt1080x1920) {
  Display display{DisplayOptions{.headless = true, .width = 1080, .height = 1920}};
  ASSERT_TRUE(display.Ok());
  const SDL_Rect region{2, 1041, 1229, 768};
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  Bitmap page(2048, 2048);
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      const bool top = y - region.y < region.h * 3 / 10, left = x - region.x < region.w * 3 / 10;
      page.Set(x, y, top ? red : left ? green : blue);
    }
  SDL_Texture* texture = ToSdl(display.UploadBitmap(page));
  ASSERT_NE(texture, nullptr);

  struct Probe {
    int x, y;
    Rgba colour;
  };
  struct Case {
    const char* what;
    Vector2 corners[4];  // where the region's top-left, top-right, bottom-right, bottom-left go
    Probe probes[3];
  } cases[] = {
      {"upside down, partly above and left of the output",
       {{-1180.42f, 268.8f}, {48.58f, 268.8f}, {48.58f, -499.2f}, {-1180.42f, -499.2f}},
       {{20, 262, red}, {40, 150, red}, {20, 5, blue}}},
      {"mirrored left to right, in full view",
       {{1000.f, 100.f}, {10.f, 100.f}, {10.f, 867.f}, {1000.f, 867.f}},
       {{990, 700, green}, {20, 700, blue}, {500, 120, red}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display.BeginFrame(Rgba{0, 0, 0, 255});
    {
      SpriteBatch batch(DisplayAccess::Renderer(display), &display);
      batch.Quad(texture, region, c.corners, SDL_Color{255, 255, 255, 255});
    }
    display.EndFrame();
    const Bitmap frame = display.LastFrame();  // rasterized here
    ASSERT_EQ(frame.Width(), 1080);
    ASSERT_EQ(frame.Height(), 1920);
    for (const Probe& p : c.probes) {
      const Rgba got = frame.Get(p.x, p.y);
      EXPECT_TRUE(got.r == p.colour.r && got.g == p.colour.g && got.b == p.colour.b)
          << "at " << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " "
          << int(got.b);
    }
  }
}

}  // namespace
