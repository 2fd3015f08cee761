/*
 * Packs small pictures into atlas pages and checks where they land, which pixels each page holds
 * and which textures the sprites point to. Most atlas tests add pictures, call Build with a fake
 * uploader, then draw, release or re-upload pages and compare the result with known pixels. Where
 * whole pages are compared, a second atlas built without an uploader supplies the expected bytes,
 * which works because equal sizes added in equal order get equal places. The field texture only
 * reads what a sprite has now, while the call Texture() counts as drawing and may make the page.
 * Textures handed back by Reupload or ReleaseIdle are erased from the fake by the test, as their
 * owner would do.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "engine/render/Atlas.h"
#include "engine/render/AtlasPacker.h"

using namespace qf;

namespace {

TEST(AtlasPackerTest, PlacementsNeverOverlapNorCrossThePage) {
  // The fixed seed gives the same 300 sizes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < 300; ++i) sizes.push_back({int(rng() % 120) + 1, int(rng() % 90) + 1});
  AtlasPacker packer(512, 512, 2);
  auto at = packer.Pack(sizes);
  ASSERT_EQ(at.size(), sizes.size());
  // The sizes average about 60 x 45, some 800,000 pixels in all against 262,144 a page, so several
  // pages are needed and the page check in the loop below matters.
  EXPECT_GT(packer.PageCount(), 1);
  for (size_t i = 0; i < at.size(); ++i) {
    ASSERT_GE(at[i].page, 0);
    // The padding also runs along the page border: with 512 and 2, a rectangle may cover 2 up to
    // 510 on each axis.
    EXPECT_GE(at[i].x, 2);
    EXPECT_GE(at[i].y, 2);
    EXPECT_LE(at[i].x + sizes[i].first, 510);
    EXPECT_LE(at[i].y + sizes[i].second, 510);
    for (size_t j = 0; j < i; ++j) {
      if (at[i].page != at[j].page) continue;
      // Two rectangles on one page need a gap of at least 2 on one axis only. A single padding
      // width is shared between neighbours, not one for each.
      bool apart =
          at[i].x + sizes[i].first + 2 <= at[j].x || at[j].x + sizes[j].first + 2 <= at[i].x ||
          at[i].y + sizes[i].second + 2 <= at[j].y || at[j].y + sizes[j].second + 2 <= at[i].y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

TEST(AtlasPackerTest, TooLargeOrEmptyRectanglesAreNotPlaced) {
  AtlasPacker packer(64, 64, 1);
  // A 64 page with padding 1 on both sides leaves 62, so 63 is one too wide and 62 x 62 just fits.
  // The results keep the order of the input, with page -1 for whatever was not placed.
  auto at = packer.Pack({{63, 10}, {0, 5}, {62, 62}});
  EXPECT_EQ(at[0].page, -1);
  EXPECT_EQ(at[1].page, -1);
  EXPECT_EQ(at[2].page, 0);
}

TEST(AtlasTest, SpritesKeepTheirPixelsSizeAndSlicesWithoutADisplay) {
  Atlas atlas(256, 2);
  Bitmap red(10, 20);
  red.Clear({255, 0, 0, 255});
  // The first number is pixels per world unit: 10 / 50 gives the width 0.2 and 20 / 50 the height
  // 0.4 expected below. The four last numbers are the borders that make the sprite sliced.
  atlas.Add("red", red, {50.f, 0.5f, 0.f, 3, 3, 4, 4});
  Bitmap blue(30, 5);
  blue.Clear({0, 0, 255, 255});
  atlas.Add("blue", blue, {});
  // Without an uploader no texture exists, and the page keeps its pixels so they can be read back
  // below.
  atlas.Build(nullptr);
  SpritePtr s = atlas.Get("red");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture, nullptr);
  EXPECT_FLOAT_EQ(s->WorldWidth(), 0.2f);
  EXPECT_FLOAT_EQ(s->WorldHeight(), 0.4f);
  EXPECT_FLOAT_EQ(s->pivotY, 0.f);
  EXPECT_TRUE(s->Sliced());
  // This reads the middle of the 10 x 20 picture, wherever the packer put it.
  EXPECT_EQ(atlas.Page(0).Get(s->rect.x + 5, s->rect.y + 10), (Rgba{255, 0, 0, 255}));
  SpritePtr b = atlas.Get("blue");
  EXPECT_EQ(atlas.Page(0).Get(b->rect.x, b->rect.y), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(atlas.Get("missing"), nullptr);
}

}  // namespace

namespace {

// An uploader standing in for the renderer: each upload is a new texture whose pixels it keeps.
struct FakeGpu {
  std::map<GpuTexture*, Bitmap> textures;
  // Grows with each upload and is never reset, so a handle is not used twice and an old texture
  // can be told from its replacement.
  uintptr_t next = 0x1000;
  // The returned function holds a pointer to this object, so the fake must outlive each atlas that
  // may still upload through it.
  Atlas::Uploader Uploader() {
    return [this](const Bitmap& page) {
      // The handle is just a number in pointer form, starting at 0x1010. It serves as a map key
      // and must not be dereferenced.
      auto* t = reinterpret_cast<GpuTexture*>(next += 0x10);
      textures[t] = page;
      return t;
    };
  }
};

// A picture that differs pixel by pixel (and by seed), so any misplaced copy shows.
Bitmap Picture(int w, int h, int seed) {
  // Channels wrap at 256 and alpha stays within 128 to 255. With seed 1 the pixel at (0, 0) is 1,
  // 3, 29, 129.
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.Set(x, y,
            Rgba{uint8_t(x * 7 + seed), uint8_t(y * 13 + seed * 3), uint8_t(seed * 29),
                 uint8_t(128 + (x + y + seed) % 128)});
  return b;
}

struct PageCase {
  const char* what;
  int pageSize, padding;
  std::vector<std::pair<int, int>> sizes;
  // With -1 no index matches, so AddAll gives each image its redraw.
  int withoutRedraw;  // index of an image added without a redraw, or -1
};

// Calls with the same case add the same names, sizes and pictures in the same order, whatever
// withRedraws says. The page by page comparison of two atlases depends on that.
void AddAll(Atlas& atlas, const PageCase& c, bool withRedraws) {
  for (size_t i = 0; i < c.sizes.size(); ++i) {
    auto [w, h] = c.sizes[i];
    // Counting from 1 gives equal sizes different pictures, so swapping two of the 32 x 32 images
    // would show.
    const int seed = int(i) + 1;
    Atlas::Redraw redraw;
    if (withRedraws && int(i) != c.withoutRedraw)
      redraw = [w, h, seed] { return Picture(w, h, seed); };
    atlas.Add("img" + std::to_string(i), Picture(w, h, seed), {}, std::move(redraw));
  }
}

TEST(AtlasTest, UploadedPagesGiveUpTheirPixelsAndADeviceLossPaintsThemAgain) {
  // The sizes probe limits: 120 exactly fills a 128 page with padding 4 on both sides, four 32 x
  // 32 images fill a 64 page without padding, and 80 cannot fit on a 64 page at all.
  const PageCase cases[] = {
      {"one page", 256, 2, {{10, 20}, {30, 5}, {1, 1}, {64, 64}}, -1},
      {"several pages, wide padding",
       128,
       4,
       {{100, 60}, {90, 90}, {40, 40}, {120, 30}, {7, 3}},
       -1},
      {"no padding", 64, 0, {{32, 32}, {32, 32}, {32, 32}, {32, 32}, {20, 50}}, -1},
      {"an image without a redraw keeps its page", 128, 2, {{100, 100}, {100, 100}, {10, 10}}, 1},
      {"an image too large for a page", 64, 2, {{80, 10}, {20, 20}}, -1},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Atlas reference(c.pageSize, c.padding);  // no display: the pages keep their pixels
    AddAll(reference, c, false);
    reference.Build(nullptr);

    FakeGpu gpu;
    Atlas atlas(c.pageSize, c.padding);
    AddAll(atlas, c, true);
    atlas.Build(gpu.Uploader());
    ASSERT_EQ(atlas.PageCount(), reference.PageCount());
    ASSERT_GT(atlas.PageCount(), 0);

    // Finds an image's page by comparing textures, which works only once the pages are uploaded
    // and relies on the fake giving each page its own handle.
    auto pageOf = [&](int i) {
      for (int p = 0; p < atlas.PageCount(); ++p)
        if (atlas.PageTexture(p) == atlas.Get("img" + std::to_string(i))->texture) return p;
      return -1;
    };
    // At -1 no page equals keptPage, so checkUploaded then expects each page to have dropped its
    // pixels.
    const int keptPage = c.withoutRedraw >= 0 ? pageOf(c.withoutRedraw) : -1;
    // Run before and after the device loss with the same expectations. A failing ASSERT leaves
    // only this lambda, not the test.
    auto checkUploaded = [&](const char* when) {
      SCOPED_TRACE(when);
      for (int p = 0; p < atlas.PageCount(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        GpuTexture* t = atlas.PageTexture(p);
        ASSERT_TRUE(gpu.textures.count(t));
        const Bitmap& uploaded = gpu.textures[t];
        const Bitmap& want = reference.Page(p);
        ASSERT_EQ(uploaded.Width(), want.Width());
        ASSERT_EQ(uploaded.Height(), want.Height());
        // The whole page is compared, gaps included, so stray paint between the images fails as
        // well.
        EXPECT_EQ(0,
                  std::memcmp(uploaded.Data(), want.Data(), size_t(want.Pitch()) * want.Height()));
        EXPECT_EQ(atlas.Page(p).Empty(), p != keptPage);
        // PagePixels yields the full page even when Page is empty, and asking for it must not
        // change what the page holds.
        const Bitmap again = atlas.PagePixels(p);
        EXPECT_EQ(0, std::memcmp(again.Data(), want.Data(), size_t(want.Pitch()) * want.Height()));
      }
      for (size_t i = 0; i < c.sizes.size(); ++i) {
        SpritePtr s = atlas.Get("img" + std::to_string(i));
        SpritePtr r = reference.Get("img" + std::to_string(i));
        ASSERT_TRUE(s && r);
        EXPECT_EQ(s->rect, r->rect);
        // A width of 0 marks an image that was not placed, such as the 80 x 10 one on a 64 page.
        // It has no texture to draw from.
        if (r->rect.w == 0) {
          EXPECT_EQ(s->texture, nullptr);
        }
      }
    };
    checkUploaded("after the upload");

    std::vector<SpritePtr> handedOut;
    std::vector<GpuTexture*> before;
    for (size_t i = 0; i < c.sizes.size(); ++i)
      handedOut.push_back(atlas.Get("img" + std::to_string(i)));
    for (int p = 0; p < atlas.PageCount(); ++p) before.push_back(atlas.PageTexture(p));

    // Reupload returns the old textures in page order, including that of the page which kept its
    // pixels for want of a redraw.
    std::vector<GpuTexture*> replaced = atlas.Reupload(gpu.Uploader());
    EXPECT_EQ(replaced, before);
    for (int p = 0; p < atlas.PageCount(); ++p) EXPECT_NE(atlas.PageTexture(p), before[size_t(p)]);
    // The old handles must go before the second check, or a page still pointing at one would be
    // found in the map and pass.
    for (const GpuTexture* t : replaced) gpu.textures.erase(const_cast<GpuTexture*>(t));
    checkUploaded("after the device loss");
    // Sprites handed out before the loss draw from the new textures.
    for (size_t i = 0; i < handedOut.size(); ++i)
      if (handedOut[i]->rect.w > 0) {
        const GpuTexture* t = handedOut[i]->texture;
        EXPECT_TRUE(gpu.textures.count(const_cast<GpuTexture*>(t))) << i;
      }
  }
}

// Pages of a named group are made when a sprite on them is first drawn: the same pixels as the
// pages Build makes, nothing painted or uploaded before, and a device loss repaints them too.
TEST(AtlasTest, APageMadeOnDemandHoldsThePixelsBuildWouldHaveMade) {
  // Each image here fits its page. The loop below draws them all and expects a texture for each,
  // so an image too large for a page cannot be added to this table.
  const PageCase cases[] = {
      {"one page", 256, 2, {{10, 20}, {30, 5}, {1, 1}, {64, 64}}, -1},
      {"several pages, wide padding",
       128,
       4,
       {{100, 60}, {90, 90}, {40, 40}, {120, 30}, {7, 3}},
       -1},
      {"an image without a redraw keeps its page", 128, 2, {{100, 100}, {100, 100}, {10, 10}}, 1},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Atlas reference(c.pageSize, c.padding);
    AddAll(reference, c, false);
    reference.Build(nullptr);

    FakeGpu gpu;
    int redraws = 0;
    Atlas atlas(c.pageSize, c.padding);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      auto [w, h] = c.sizes[i];
      const int seed = int(i) + 1;
      Atlas::Redraw redraw;
      // The comma counts the call first and then returns the picture, so redraws tells how often
      // painting took place.
      if (int(i) != c.withoutRedraw)
        redraw = [w, h, seed, &redraws] { return ++redraws, Picture(w, h, seed); };
      atlas.Add("img" + std::to_string(i), Picture(w, h, seed), {}, std::move(redraw), "later");
    }
    atlas.Build(gpu.Uploader());
    // Build already packs a named group, so page count, rectangles and group names are known
    // before anything is painted.
    ASSERT_EQ(atlas.PageCount(), reference.PageCount());
    EXPECT_TRUE(gpu.textures.empty());
    EXPECT_EQ(redraws, 0);
    for (int p = 0; p < atlas.PageCount(); ++p) {
      EXPECT_FALSE(atlas.PageMade(p));
      EXPECT_EQ(atlas.PageTexture(p), nullptr);
      EXPECT_EQ(atlas.PageGroup(p), "later");
    }

    for (size_t i = 0; i < c.sizes.size(); ++i) {
      SpritePtr s = atlas.Get("img" + std::to_string(i));
      EXPECT_EQ(s->rect, reference.Get("img" + std::to_string(i))->rect);
      // This call makes the page. Later sprites on the same page find it made, which is why the
      // number of textures ends up equal to the number of pages.
      GpuTexture* t = s->Texture();
      ASSERT_TRUE(gpu.textures.count(t));
      EXPECT_EQ(s->texture, t);
      EXPECT_EQ(s->Texture(), t);  // made once
    }
    ASSERT_EQ(gpu.textures.size(), size_t(reference.PageCount()));
    auto same = [&](const char* when) {
      SCOPED_TRACE(when);
      for (int p = 0; p < atlas.PageCount(); ++p) {
        EXPECT_TRUE(atlas.PageMade(p));
        const Bitmap& uploaded = gpu.textures[atlas.PageTexture(p)];
        const Bitmap& want = reference.Page(p);
        ASSERT_EQ(uploaded.Width(), want.Width());
        ASSERT_EQ(uploaded.Height(), want.Height());
        EXPECT_EQ(0,
                  std::memcmp(uploaded.Data(), want.Data(), size_t(want.Pitch()) * want.Height()));
      }
    };
    same("made on demand");
    const int painted = redraws;
    // Reupload has painted and uploaded the new pages before the loop starts, so erasing here
    // removes only the old textures.
    for (GpuTexture* t : atlas.Reupload(gpu.Uploader())) gpu.textures.erase(t);
    EXPECT_GT(redraws, painted);
    same("after the device loss");
  }
}

TEST(AtlasTest, APageNobodyDrawsIsNeverPaintedNorUploaded) {
  FakeGpu gpu;
  int uploads = 0;
  // Asking the fake for a new uploader on each call is harmless, since the handle counter lives in
  // gpu.
  Atlas::Uploader upload = [&gpu, &uploads](const Bitmap& page) {
    ++uploads;
    return gpu.Uploader()(page);
  };
  std::map<std::string, int> redraws;
  auto add = [&](Atlas& atlas, const std::string& name, int seed, const std::string& group) {
    atlas.Add(
        name, Picture(30, 30, seed), {},
        [seed, group, &redraws] {
          ++redraws[group];
          return Picture(30, 30, seed);
        },
        group);
  };
  // Declared outside the block so that a sprite can outlive its atlas.
  std::vector<SpritePtr> kept;
  {
    // Two pictures side by side would need 2 + 30 + 2 + 30 + 2 = 66 of the 64 pixels.
    Atlas atlas(64, 2);  // one picture a page
    add(atlas, "always", 1, "");
    add(atlas, "worn", 2, "skin/0");
    add(atlas, "notWorn", 3, "skin/1");
    add(atlas, "worn2", 4, "skin/0");
    atlas.Build(upload);
    EXPECT_EQ(uploads, 1);  // the unnamed group's page
    ASSERT_EQ(atlas.PageCount(), 4);
    EXPECT_EQ(atlas.PageGroup(0), "");
    EXPECT_TRUE(atlas.PageMade(0));
    EXPECT_NE(atlas.Get("always")->texture, nullptr);

    EXPECT_NE(atlas.Get("worn")->Texture(), nullptr);
    EXPECT_EQ(uploads, 2);
    // Pages are made one by one, not by group: worn2 shares the group skin/0 but lies on another
    // page and stays without a texture.
    EXPECT_EQ(redraws["skin/0"], 1);  // only the page drawn from
    EXPECT_EQ(atlas.Get("worn2")->texture, nullptr);

    // A device loss repaints the pages made, and leaves the others to be made when drawn.
    std::vector<GpuTexture*> replaced = atlas.Reupload(upload);
    EXPECT_EQ(replaced.size(), 2u);
    // Two uploads came before the loss, and the two pages made by then are uploaded again: 2 + 2 =
    // 4.
    EXPECT_EQ(uploads, 4);
    EXPECT_EQ(redraws["skin/1"], 0);
    // Build painted this page from the picture passed to Add, so the one redraw counted is that of
    // the device loss.
    EXPECT_EQ(redraws[""], 1);
    for (int p = 0; p < atlas.PageCount(); ++p)
      EXPECT_EQ(atlas.PageMade(p), atlas.PageTexture(p) != nullptr) << p;
    EXPECT_EQ(atlas.Get("notWorn")->texture, nullptr);
    EXPECT_FALSE(atlas.PageMade(3));
    EXPECT_GT(atlas.PagePixels(3).Width(), 0);  // still paintable on request

    EXPECT_NE(atlas.Get("worn2")->Texture(), nullptr);  // made by the uploader given last
    EXPECT_EQ(uploads, 5);
    kept.push_back(atlas.Get("notWorn"));
    // The lookups above leave entries in the map, even those that read 0, so it is emptied before
    // the check that nothing was painted.
    redraws.clear();
  }
  // Its atlas gone, a sprite whose page was never made draws nothing (and paints nothing).
  EXPECT_EQ(kept[0]->Texture(), nullptr);
  EXPECT_TRUE(redraws.empty());
  EXPECT_EQ(uploads, 5);
}

TEST(AtlasTest, APageMadeOnDemandThatFailsToUploadWaitsForTheNextDeviceReset) {
  FakeGpu gpu;
  int attempts = 0;
  Atlas atlas(64, 2);
  atlas.Add(
      "a", Picture(20, 20, 5), {}, [] { return Picture(20, 20, 5); }, "later");
  // The uploader returns null to play a failed upload, and counts how often it is asked.
  atlas.Build([&attempts](const Bitmap&) { return ++attempts, nullptr; });
  EXPECT_EQ(atlas.Get("a")->Texture(), nullptr);
  EXPECT_EQ(atlas.Get("a")->Texture(), nullptr);
  EXPECT_EQ(attempts, 1);  // not tried again every frame
  // The painted pixels stay in memory after the failure, and are dropped once an upload succeeds
  // below.
  EXPECT_FALSE(atlas.Page(0).Empty());
  atlas.Reupload(gpu.Uploader());
  EXPECT_NE(atlas.Get("a")->texture, nullptr);
  EXPECT_TRUE(atlas.Page(0).Empty());
}

// A page made on demand that nothing is drawn from gives up its texture after the given number
// of frames and is made again, with the same pixels, when next drawn; pages Build made, pages
// still drawn and pages that cannot be painted again keep theirs.
TEST(AtlasTest, AnIdlePageGivesUpItsTextureAndIsMadeAgainWhenDrawn) {
  FakeGpu gpu;
  Atlas atlas(64, 2);  // one picture a page
  atlas.Add("eager", Picture(30, 30, 1), {}, [] { return Picture(30, 30, 1); });
  atlas.Add(
      "idle", Picture(30, 30, 2), {}, [] { return Picture(30, 30, 2); }, "popup");
  atlas.Add(
      "drawn", Picture(30, 30, 3), {}, [] { return Picture(30, 30, 3); }, "hud");
  atlas.Add("kept", Picture(30, 30, 4), {}, {}, "noRedraw");
  atlas.Build(gpu.Uploader());
  ASSERT_EQ(atlas.PageCount(), 4);
  // Drawn once, before the first ReleaseIdle. Each call of that method counts as one frame.
  GpuTexture* first = atlas.Get("idle")->Texture();
  // A copy, because the map entry is erased after the release and the pixels are compared again at
  // the end.
  const Bitmap firstPixels = gpu.textures.at(first);
  atlas.Get("kept")->Texture();
  for (int frame = 0; frame < 3; ++frame) {
    atlas.Get("drawn")->Texture();
    EXPECT_TRUE(atlas.ReleaseIdle(3).empty()) << frame;
  }
  atlas.Get("drawn")->Texture();
  // With a limit of 3, the three calls in the loop release nothing and this fourth one takes the
  // idle page. The page of "kept" has gone undrawn just as long but has no redraw, so it stays.
  std::vector<GpuTexture*> released = atlas.ReleaseIdle(3);
  EXPECT_EQ(released, std::vector<GpuTexture*>{first});
  EXPECT_FALSE(atlas.PageMade(1));
  EXPECT_EQ(atlas.Get("idle")->texture, nullptr);
  EXPECT_TRUE(atlas.PageMade(0) && atlas.PageMade(2) && atlas.PageMade(3));
  for (GpuTexture* t : released) gpu.textures.erase(t);
  std::vector<GpuTexture*> later;
  for (int frame = 0; frame < 10; ++frame)
    for (GpuTexture* t : atlas.ReleaseIdle(3)) later.push_back(t);
  EXPECT_EQ(later.size(), 1u);  // the hud's, once it too went undrawn
  EXPECT_FALSE(atlas.PageMade(2));
  EXPECT_TRUE(atlas.PageMade(0) && atlas.PageMade(3));
  for (GpuTexture* t : later) gpu.textures.erase(t);

  // Drawing makes the page anew under a fresh handle, through the same path as the first time.
  GpuTexture* again = atlas.Get("idle")->Texture();
  ASSERT_TRUE(gpu.textures.count(again));
  const Bitmap& pixels = gpu.textures.at(again);
  ASSERT_EQ(pixels.Height(), firstPixels.Height());
  EXPECT_EQ(
      0, std::memcmp(pixels.Data(), firstPixels.Data(), size_t(pixels.Pitch()) * pixels.Height()));
  // A device reset after the release repaints only what is made.
  const size_t made = gpu.textures.size();
  EXPECT_EQ(atlas.Reupload(gpu.Uploader()).size(), made);
}

// An image added by its size alone is painted by its redraw: at Build for the unnamed group or
// without an uploader, when first drawn for a named group.
TEST(AtlasTest, AnImageAddedByItsSizeIsPaintedByItsRedraw) {
  Atlas reference(128, 2);
  reference.Add("a", Picture(40, 30, 7), {});
  reference.Add("b", Picture(20, 50, 8), {});
  reference.Build(nullptr);
  for (const char* group : {"", "later"}) {
    for (bool withDisplay : {false, true}) {
      SCOPED_TRACE(std::string(group) + (withDisplay ? " uploaded" : " no display"));
      FakeGpu gpu;
      int redraws = 0;
      Atlas atlas(128, 2);
      atlas.Add(
          "a", 40, 30, {}, [&redraws] { return ++redraws, Picture(40, 30, 7); }, group);
      atlas.Add(
          "b", Picture(20, 50, 8), {}, [] { return Picture(20, 50, 8); }, group);
      atlas.Build(withDisplay ? gpu.Uploader() : Atlas::Uploader());
      EXPECT_EQ(atlas.Get("a")->rect, reference.Get("a")->rect);
      // An empty group name starts with the terminating zero, so this holds for the unnamed group
      // or when there is no uploader.
      const bool atBuild = !withDisplay || *group == 0;
      // This must be checked before Texture() is called below, since for the named group that call
      // does the painting.
      EXPECT_EQ(redraws, atBuild ? 1 : 0);
      const Bitmap page = withDisplay ? gpu.textures.at(atlas.Get("a")->Texture()) : atlas.Page(0);
      const Bitmap& want = reference.Page(0);
      ASSERT_EQ(page.Height(), want.Height());
      ASSERT_EQ(page.Width(), want.Width());
      EXPECT_EQ(0, std::memcmp(page.Data(), want.Data(), size_t(want.Pitch()) * want.Height()));
    }
  }
  Atlas atlas(128, 2);
  atlas.Add("none", 10, 10, {}, {}, "later");  // nothing could paint it: no room is kept
  atlas.Build(nullptr);
  // A width of 0 shows the image was left out of the packing.
  EXPECT_EQ(atlas.Get("none")->rect.w, 0);
}

TEST(AtlasTest, AFailedReuploadKeepsThePaintedPageForTheNextOne) {
  FakeGpu gpu;
  Atlas atlas(64, 2);
  atlas.Add("a", Picture(20, 20, 5), {}, [] { return Picture(20, 20, 5); });
  atlas.Build(gpu.Uploader());
  ASSERT_TRUE(atlas.Page(0).Empty());
  // The failed upload leaves the sprite without a texture, but the page painted for it is kept, so
  // a later Reupload can succeed.
  atlas.Reupload([](const Bitmap&) { return nullptr; });
  EXPECT_EQ(atlas.Get("a")->texture, nullptr);
  EXPECT_FALSE(atlas.Page(0).Empty());
  atlas.Reupload(gpu.Uploader());
  EXPECT_NE(atlas.Get("a")->texture, nullptr);
  EXPECT_TRUE(atlas.Page(0).Empty());
}

}  // namespace
