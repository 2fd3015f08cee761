#include <gtest/gtest.h>

#include <random>

#include "engine/render/Atlas.h"
#include "engine/render/AtlasPacker.h"

using namespace qf;

namespace {

TEST(AtlasPackerTest, PlacementsNeverOverlapNorCrossThePage) {
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < 300; ++i) sizes.push_back({int(rng() % 120) + 1, int(rng() % 90) + 1});
  AtlasPacker packer(512, 512, 2);
  auto at = packer.Pack(sizes);
  ASSERT_EQ(at.size(), sizes.size());
  EXPECT_GT(packer.PageCount(), 1);
  for (size_t i = 0; i < at.size(); ++i) {
    ASSERT_GE(at[i].page, 0);
    EXPECT_GE(at[i].x, 2);
    EXPECT_GE(at[i].y, 2);
    EXPECT_LE(at[i].x + sizes[i].first, 510);
    EXPECT_LE(at[i].y + sizes[i].second, 510);
    for (size_t j = 0; j < i; ++j) {
      if (at[i].page != at[j].page) continue;
      bool apart =
          at[i].x + sizes[i].first + 2 <= at[j].x || at[j].x + sizes[j].first + 2 <= at[i].x ||
          at[i].y + sizes[i].second + 2 <= at[j].y || at[j].y + sizes[j].second + 2 <= at[i].y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

TEST(AtlasPackerTest, TooLargeOrEmptyRectanglesAreNotPlaced) {
  AtlasPacker packer(64, 64, 1);
  auto at = packer.Pack({{63, 10}, {0, 5}, {62, 62}});
  EXPECT_EQ(at[0].page, -1);
  EXPECT_EQ(at[1].page, -1);
  EXPECT_EQ(at[2].page, 0);
}

TEST(AtlasTest, SpritesKeepTheirPixelsSizeAndSlicesWithoutADisplay) {
  Atlas atlas(256, 2);
  Bitmap red(10, 20);
  red.Clear({255, 0, 0, 255});
  atlas.Add("red", red, {50.f, 0.5f, 0.f, 3, 3, 4, 4});
  Bitmap blue(30, 5);
  blue.Clear({0, 0, 255, 255});
  atlas.Add("blue", blue, {});
  atlas.Build(nullptr);
  SpritePtr s = atlas.Get("red");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture, nullptr);
  EXPECT_FLOAT_EQ(s->WorldWidth(), 0.2f);
  EXPECT_FLOAT_EQ(s->WorldHeight(), 0.4f);
  EXPECT_FLOAT_EQ(s->pivotY, 0.f);
  EXPECT_TRUE(s->Sliced());
  EXPECT_EQ(atlas.Page(0).Get(s->rect.x + 5, s->rect.y + 10), (Rgba{255, 0, 0, 255}));
  SpritePtr b = atlas.Get("blue");
  EXPECT_EQ(atlas.Page(0).Get(b->rect.x, b->rect.y), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(atlas.Get("missing"), nullptr);
}

}  // namespace
