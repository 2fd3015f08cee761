#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace {

using namespace qf;

struct FillCase {
  FillMethod method;
  FillOrigin origin;
  float amount;
  float expectedArea;  // of a 200 × 100 rectangle
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversTheFilledShare) {
  Image img;
  img.SetType(ImageType::Filled);
  img.SetFillMethod(GetParam().method);
  img.SetFillOrigin(GetParam().origin);
  img.SetFillAmount(GetParam().amount);
  UiMesh mesh;
  img.PopulateMesh(mesh, {0, 0, 200, 100});
  EXPECT_NEAR(mesh.Area(), GetParam().expectedArea, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageFill,
                         ::testing::Values(FillCase{FillMethod::Horizontal, FillOrigin::Left, 0.25f, 5000},
                                           FillCase{FillMethod::Horizontal, FillOrigin::Right, 1.f, 20000},
                                           FillCase{FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 10000},
                                           FillCase{FillMethod::Horizontal, FillOrigin::Left, 0.f, 0},
                                           FillCase{FillMethod::Radial360, FillOrigin::Top, 0.25f, 5000},
                                           FillCase{FillMethod::Radial360, FillOrigin::Top, 0.5f, 10000},
                                           FillCase{FillMethod::Radial360, FillOrigin::Bottom, 0.75f, 15000},
                                           FillCase{FillMethod::Radial360, FillOrigin::Top, 0.125f, 2500},
                                           FillCase{FillMethod::Radial360, FillOrigin::Top, 1.f, 20000}));

TEST(ImageFill, HorizontalFillCutsTheSpriteAtTheSameShare) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {100, 0, 40, 20};
  Image img(sprite);
  img.SetType(ImageType::Filled);
  img.SetFillAmount(0.5f);
  UiMesh mesh;
  img.PopulateMesh(mesh, {0, 0, 200, 100});
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 100.f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 120.f);  // halfway across the sprite's texture rect
}

TEST(ImageSliced, KeepsCornersAndShrinksBordersThatDoNotFit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, 64, 64};
  sprite->pixelsPerUnit = 1.f;
  sprite->borderL = sprite->borderR = sprite->borderT = sprite->borderB = 20;
  Image img(sprite);
  img.SetType(ImageType::Sliced);
  UiMesh mesh;
  img.PopulateMesh(mesh, {0, 0, 300, 100});
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_NEAR(mesh.Area(), 30000.f, 0.5f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 20.f);  // the first column is the corner's width
  mesh.Clear();
  img.PopulateMesh(mesh, {0, 0, 30, 30});  // smaller than both borders together
  EXPECT_NEAR(mesh.Area(), 900.f, 0.5f);
  for (auto& v : mesh.vertices) EXPECT_LE(v.position.x, 30.f);
}

}  // namespace
