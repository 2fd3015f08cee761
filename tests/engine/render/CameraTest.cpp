/*
 * Places cameras in a test scene and checks how they convert between world, screen, viewport and
 * pixel positions, and which camera Main() picks. The virtual screen size is shared by all
 * cameras, so the fixture sets it before each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using namespace qf;

namespace {

struct CameraFixture : ::testing::Test {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  void SetUp() override { Camera::SetVirtualScreen(540, 960); }
  void TearDown() override { Camera::SetVirtualScreen(540, 960); }
  // The camera belongs to its game object in the scene, so callers must not delete the pointer.
  Camera* MakeCamera(Vector2 at, float size, const char* tag = "MainCamera") {
    GameObject* go = scene.CreateGameObject("Camera");
    go->tag = tag;
    go->transform.SetPosition(at);
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
};

struct Conversion {
  Vector2 world, screen;
};

class CameraConversion : public CameraFixture, public ::testing::WithParamInterface<Conversion> {};

// Camera at (1, 2), half-height 5 on a 540 x 960 screen: 96 px per unit, half-width 2.8125.
TEST_P(CameraConversion, WorldToScreenAndBack) {
  Camera* cam = MakeCamera({1.f, 2.f}, 5.f);
  Conversion c = GetParam();
  Vector2 s = cam->WorldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  Vector2 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, c.world.x, 1e-4f);
  EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  // SDL pixels have y down.
  Vector2 px = cam->WorldToPixel(c.world);
  // The flip uses the screen height: world (2, 1) has screen y 480 - 96 = 384 and pixel y 960 -
  // 384 = 576.
  EXPECT_NEAR(px.y, 960.f - c.screen.y, 1e-3f);
  Vector2 fromPx = cam->PixelToWorld(px);
  EXPECT_NEAR(fromPx.x, c.world.x, 1e-4f);
  EXPECT_NEAR(fromPx.y, c.world.y, 1e-4f);
}

// Points outside the view are not clamped: for x = 10 the result is 270 + 9 * 96 = 1134.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraConversion,
    ::testing::Values(Conversion{{1.f, 2.f}, {270.f, 480.f}},          // centre
                      Conversion{{3.8125f, 7.f}, {540.f, 960.f}},      // top-right
                      Conversion{{-1.8125f, -3.f}, {0.f, 0.f}},        // bottom-left
                      Conversion{{2.f, 1.f}, {366.f, 384.f}},          // one unit = 96 px
                      Conversion{{10.f, -20.f}, {1134.f, -1632.f}}));  // off screen

TEST_F(CameraFixture, ViewFollowsTheScreenAspectAndTheCameraMoves) {
  Camera::SetVirtualScreen(1000, 1000);
  Camera* cam = MakeCamera({0.f, 0.f}, 4.f);
  // Half-width is the half-height times the aspect, here 4 * 1000 / 1000.
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 4.f);
  cam->transform().SetPosition({0.f, 10.f});
  // The view follows the camera's current position: 10 - 4 = 6 and 10 + 4 = 14.
  Bounds b = cam->ViewBounds();
  EXPECT_FLOAT_EQ(b.Min().y, 6.f);
  EXPECT_FLOAT_EQ(b.Max().y, 14.f);
  EXPECT_FLOAT_EQ(cam->WorldToViewportPoint({4.f, 14.f}).x, 1.f);
  EXPECT_FLOAT_EQ(cam->WorldToViewportPoint({4.f, 14.f}).y, 1.f);
}

TEST_F(CameraFixture, MainPrefersTheMainCameraTagAndForgetsDisabledCameras) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* other = MakeCamera({}, 5.f, "Untagged");
  // A camera without the tag still serves while no tagged one is enabled.
  EXPECT_EQ(Camera::Main(), other);
  Camera* main = MakeCamera({}, 5.f, "MainCamera");
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), other);
  Destroy(other->gameObject());
  // A frame runs before the check, so the destroyed object is gone. The tagged camera is still
  // disabled, which leaves none.
  engine.Frame();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
