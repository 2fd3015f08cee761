/*
 * Meshes are filled through Image::PopulateMesh or UiMesh::AddQuad and checked as plain geometry,
 * with no engine or display. Covered area is the main measure, because it shows gaps, overlaps and
 * wrong fill shares without depending on how the triangles are cut. Single vertices are looked at
 * where a border width or a texture coordinate matters, and these checks do depend on vertex
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>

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

// The eighth turn shows how the radial sweep is measured. An area of 2500 is the triangle between
// the centre, the middle of the top edge and a corner: 100 × 50 / 2. So the angle is taken on a
// square and stretched with the rectangle; a true 45 degrees here would cover only 50 × 50 / 2 =
// 1250.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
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
  // No method is set, so this relies on a new Image filling horizontally.
  img.SetFillAmount(0.5f);
  UiMesh mesh;
  img.PopulateMesh(mesh, {0, 0, 200, 100});
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // Vertex 2 lies on the cut edge: 200 × 0.5 = 100 in position, 100 + 40 × 0.5 = 120 in texture
  // pixels.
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
  img.PopulateMesh(mesh, {0, 0, 240, 100});
  // Nine quads of two triangles, with three indices to a triangle.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_NEAR(mesh.Area(), 24000.f, 0.5f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 20.f);  // the first column is the corner's width
  // Cleared so that the area below is that of the second rectangle alone.
  mesh.Clear();
  // Two borders of 20 need 40 units and only 30 are there. Unshrunk, they would overlap or stick
  // out, and the area would differ from 30 × 30.
  img.PopulateMesh(mesh, {0, 0, 30, 30});  // smaller than both borders together
  EXPECT_NEAR(mesh.Area(), 900.f, 0.5f);
  for (auto& v : mesh.vertices) EXPECT_LE(v.position.x, 30.f);
}

// A quad stretched over much of the screen is cut into pieces (SDL's software renderer
// overflows its fixed-point texture interpolation on large triangles and draws bands); the
// pieces cover exactly the same area with the same texture coordinates at the corners.
TEST(UiMeshPieces, LargeQuadsAreCutIntoAGridThatCoversTheSameArea) {
  UiMesh mesh;
  const Vector2 pos[4] = {{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}};
  const Vector2 uv[4] = {{10, 14}, {10, 10}, {14, 10}, {14, 14}};
  mesh.AddQuad(pos, uv, Color::White());
  // Six indices would be one uncut quad.
  EXPECT_GT(mesh.indices.size(), 6u);
  EXPECT_NEAR(mesh.Area(), 1080.f * 1920.f, 1.f);
  for (const UiVertex& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, 10.f);
    EXPECT_LE(v.uv.x, 14.f);
    EXPECT_GE(v.uv.y, 10.f);
    EXPECT_LE(v.uv.y, 14.f);
    if (v.position.x == 1080.f && v.position.y == 1920.f) {
      EXPECT_EQ(v.uv, Vector2(14, 10));
    }
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position,
                  b = mesh.vertices[mesh.indices[i + 1]].position;
    EXPECT_LE(std::fabs(a.x - b.x), 256.f);
    EXPECT_LE(std::fabs(a.y - b.y), 256.f);
  }
}

}  // namespace
