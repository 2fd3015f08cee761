#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/detail/BitmapIo.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "support/TempDir.h"

using namespace qf;

namespace {

// A 96 x 96 display; the camera shows 2 x 2 units around the origin (48 px per unit).
struct OffscreenFixture : ::testing::Test {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Display display{DisplayOptions{.headless = true, .width = 96, .height = 96}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  SpritePtr halves;  // left half red, right half blue, 20 x 20 px at 20 px per unit (1 unit)

  void SetUp() override {
    ASSERT_TRUE(display.Ok());
    GameObject* cam = scene.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 1.f;
    c->backgroundColor = {0.f, 1.f, 0.f, 1.f};
    Bitmap b(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        b.Set(x, y, x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    auto s = std::make_shared<Sprite>();
    s->texture = display.UploadBitmap(b);
    s->rect = {0, 0, 20, 20};
    s->pixelsPerUnit = 20.f;
    halves = s;
    WorldRenderer::Attach(engine, display);
  }
  void TearDown() override { WorldRenderer::Detach(); }

  SpriteRenderer* Add(Vector2 at, int order) {
    GameObject* go = scene.CreateGameObject("Sprite");
    go->transform.SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = halves;
    sr->sortingOrder = order;
    return sr;
  }
  Rgba At(int x, int y) { return display.LastFrame().Get(x, y); }
};

bool Near(Rgba a, Rgba b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(OffscreenFixture, DrawsSpritesWhereTheCameraPutsThemOverTheClearColour) {
  Add({0.f, 0.f}, 0);  // covers pixels 24..71 in both axes
  engine.Frame();
  EXPECT_TRUE(Near(At(2, 2), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(30, 48), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(66, 48), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(48, 20), {0, 255, 0, 255}));
}

TEST_F(OffscreenFixture, FlipColourAlphaAndSortingOrderShowInThePixels) {
  SpriteRenderer* back = Add({0.f, 0.f}, 0);
  back->flipX = true;  // now blue on the left
  SpriteRenderer* front = Add({0.5f, 0.f}, 5);
  front->color = {1.f, 1.f, 1.f, 0.5f};  // half-transparent red over the back's right (red) half
  engine.Frame();
  EXPECT_TRUE(Near(At(30, 48), {0, 0, 255, 255}));
  Rgba mixed = At(54, 48);  // front's red half over the back's red half
  EXPECT_TRUE(Near(mixed, {255, 0, 0, 255}));
  Rgba over = At(80, 48);  // front's blue half over the clear green
  EXPECT_TRUE(Near(over, {0, 128, 128, 255}, 12));
}

TEST_F(OffscreenFixture, SpritesOfOneTextureShareOneDrawCall) {
  for (int i = 0; i < 100; ++i) Add({(i % 10) * 0.2f - 1.f, (i / 10) * 0.2f - 1.f}, i % 3);
  engine.Frame();
  EXPECT_EQ(display.DrawCalls(), 1);
  EXPECT_EQ(WorldRenderer::LastStats().sprites, 100);
}

TEST_F(OffscreenFixture, OffViewSpritesAreCulledAndDisabledOnesNotDrawn) {
  Add({5.f, 0.f}, 0);
  Add({0.f, 0.f}, 0)->SetEnabled(false);
  engine.Frame();
  EXPECT_EQ(WorldRenderer::LastStats().sprites, 0);
  EXPECT_EQ(WorldRenderer::LastStats().culled, 1);
  EXPECT_EQ(display.DrawCalls(), 0);
}

// The 96 x 96 output shows 1920 x 1920 canvas units (20 per pixel). UI graphics wholly outside
// it (or only touching its edge) are not drawn; one partly inside is drawn, also where it sticks
// out.
TEST_F(OffscreenFixture, UiOutsideTheCanvasIsCulledAndPartlyInsideIsKept) {
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  auto panel = [&](const char* name, Vector2 at) {
    GameObject* p = UiBuilder::Panel(canvas, name, nullptr, {1, 0, 0, 1});
    p->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, at, {600, 600});
    return p;
  };
  panel("Right", {1920, 0});    // touches the right edge
  panel("Above", {100, 2500});  // wholly above
  panel("Left", {-601, 100});   // just left of it
  panel("Below", {100, -600});  // touches the bottom edge
  engine.Frame();
  (void)At(0, 0);
  EXPECT_EQ(display.DrawCalls(), 0);
  panel("Straddling", {-200, 0});  // canvas x -200..400, y 0..600
  engine.Frame();
  EXPECT_TRUE(Near(At(5, 90), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(0, 95), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(25, 90), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(5, 60), {0, 255, 0, 255}));
  EXPECT_EQ(display.DrawCalls(), 1);
}

TEST_F(OffscreenFixture, TheScreenshotFileHoldsTheLastFrame) {
  Add({0.f, 0.f}, 0);
  engine.Frame();
  const qftest::TempDir dir;
  auto path = dir / "screenshot.png";
  ASSERT_TRUE(display.SaveScreenshot(path.string()));
  Bitmap png = BitmapIo::LoadPng(path.string());
  ASSERT_EQ(png.Width(), 96);
  ASSERT_EQ(png.Height(), 96);
  EXPECT_TRUE(Near(png.Get(30, 48), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(png.Get(2, 2), {0, 255, 0, 255}));
  LogCapture cap;
  EXPECT_FALSE(display.SaveScreenshot("/nonexistent-dir/x.png"));
  EXPECT_TRUE(cap.Contains("Screenshot not written"));
}

// A headless frame is rasterized when it is read unless drawEveryFrame asks for every frame as
// it ends; either way a read frame holds exactly the pixels of the last frame that ended. The
// scene moves between frames and mixes blended, rotated and clipped world and UI drawing.
std::vector<std::vector<uint8_t>> FramesRead(bool drawEveryFrame,
                                             const std::vector<int>& readAfter) {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Display display{DisplayOptions{
      .headless = true, .width = 108, .height = 192, .drawEveryFrame = drawEveryFrame}};
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* cam = scene.CreateGameObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.6f, 0.3f, 1.f};
  Bitmap b(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      b.Set(x, y, Rgba{uint8_t(x * 16), uint8_t(y * 16), 200, uint8_t(x * 17)});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = display.UploadBitmap(b);
  sprite->rect = {0, 0, 16, 16};
  sprite->pixelsPerUnit = 8.f;
  GameObject* go = scene.CreateGameObject("Mover");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->color = {1.f, 0.8f, 0.6f, 0.7f};
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  ScrollRect* view = UiBuilder::ScrollView(canvas, "List");
  view->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 500}, {600, 600});
  view->GetComponent<Image>()->SetColor({0, 0, 1, 0.5f});
  view->Content()->SetSizeDelta({0, 2000});
  GameObject* tall =
      UiBuilder::Panel(view->Content()->gameObject(), "Tall", nullptr, {1, 0, 0, 0.6f});
  tall->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {400, 2000});
  WorldRenderer::Attach(engine, display);
  std::vector<std::vector<uint8_t>> read;
  int frame = 0;
  for (int after : readAfter) {
    for (; frame < after; ++frame) {
      go->transform.SetPosition({-2.f + 0.7f * frame, 1.f - 0.4f * frame});
      go->transform.SetRotation(17.f * frame);
      tall->GetComponent<RectTransform>()->SetSizeDelta({0.f, 300.f + 250.f * frame});
      engine.Frame();
    }
    const Bitmap shot = display.LastFrame();
    read.emplace_back(shot.Data(), shot.Data() + shot.Pitch() * shot.Height());
  }
  WorldRenderer::Detach();
  return read;
}

TEST(DisplayTest, AFrameReadLaterHoldsThePixelsItWouldHaveHadWhenDrawnAtOnce) {
  const std::vector<std::vector<int>> reads = {{1}, {3}, {1, 2, 2, 5}};
  for (const std::vector<int>& r : reads) {
    const auto deferred = FramesRead(false, r), atOnce = FramesRead(true, r);
    ASSERT_EQ(deferred.size(), atOnce.size());
    for (size_t i = 0; i < r.size(); ++i) {
      ASSERT_FALSE(atOnce[i].empty());
      EXPECT_TRUE(deferred[i] == atOnce[i]) << "read " << i << " after frame " << r[i];
      if (i > 0 && r[i] != r[i - 1]) {
        EXPECT_FALSE(deferred[i] == deferred[i - 1]) << "a stale frame";
      }
    }
  }
}

// The UI keeps the reference size on the output's narrower axis (relative to 9:16) and covers the
// whole output: no letterbox bands on a square window or a tall phone.
TEST(DisplayTest, TheUiCoversTheWholeOutputAtTheScaleOfItsNarrowerAxis) {
  Display wide{DisplayOptions{.headless = true, .width = 1080, .height = 1080}};
  EXPECT_FLOAT_EQ(wide.UiScale(), 1080.f / 1920.f);
  EXPECT_EQ(wide.UiViewport(), (PixelRect{0, 0, 1080, 1080}));
  Display tall{DisplayOptions{.headless = true, .width = 540, .height = 1200}};
  EXPECT_FLOAT_EQ(tall.UiScale(), 0.5f);
  EXPECT_EQ(tall.UiViewport(), (PixelRect{0, 0, 540, 1200}));
  Bitmap none = tall.LastFrame();
  EXPECT_TRUE(none.Empty());
}

// The window's keys reach Input as the keys the game reads (F5: the designers' reload).
TEST(DisplayTest, WindowKeysReachInputAsTheGamesKeys) {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Display display{DisplayOptions{.headless = true, .width = 64, .height = 64}};
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } keys[] = {{SDLK_F5, KeyCode::F5},         {SDLK_p, KeyCode::P},
              {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
              {SDLK_RETURN, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow}};
  for (const auto& k : keys) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k.sdl;
    DisplayAccess::HandleEvent(display, e);
    EXPECT_TRUE(Input::GetKey(k.key)) << static_cast<int>(k.key);
    e.type = SDL_KEYUP;
    DisplayAccess::HandleEvent(display, e);
    EXPECT_FALSE(Input::GetKey(k.key)) << static_cast<int>(k.key);
  }
  engine.Frame();
}

TEST(DisplayTest, FocusLossAndMinimisePauseTheAppAndRestoreResumes) {
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  Display display{DisplayOptions{.headless = true, .width = 64, .height = 64}};
  auto window = [&](Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    DisplayAccess::HandleEvent(display, e);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(engine.Paused());
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine.Paused());  // still minimised
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.Paused());
}

}  // namespace

namespace {

// A device reset: the atlas paints its page again from the redraws and uploads it; the frame
// still waiting to be rasterized keeps its pixels, and the next frame draws the same ones.
TEST_F(OffscreenFixture, ADeviceResetRepaintsAtlasPagesWithTheSamePixels) {
  auto paint = [] {
    Bitmap b(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        b.Set(x, y, x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    return b;
  };
  auto upload = [this](const Bitmap& page) { return display.UploadBitmap(page); };
  Atlas atlas(64, 2);
  atlas.Add("halves", paint(), {20.f}, paint);
  atlas.Build(upload);
  ASSERT_TRUE(atlas.Page(0).Empty());
  int lost = 0;
  auto sub = display.onTexturesLost.Subscribe([&] {
    ++lost;
    for (GpuTexture* t : atlas.Reupload(upload)) display.ReleaseTexture(t);
  });
  Add({0.f, 0.f}, 0)->sprite = atlas.Get("halves");
  engine.Frame();  // recorded, not yet rasterized

  for (Uint32 type : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
    SCOPED_TRACE(type);
    SDL_Event e{};
    e.type = type;
    const int before = lost;
    DisplayAccess::HandleEvent(display, e);
    EXPECT_EQ(lost, before + 1);
    EXPECT_TRUE(atlas.Page(0).Empty());
    Bitmap kept = display.LastFrame();
    EXPECT_TRUE(Near(kept.Get(30, 48), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(kept.Get(66, 48), {0, 0, 255, 255}));
    engine.Frame();
    Bitmap redrawn = display.LastFrame();
    ASSERT_EQ(redrawn.Width(), kept.Width());
    EXPECT_EQ(0, std::memcmp(redrawn.Data(), kept.Data(), size_t(kept.Pitch()) * kept.Height()));
  }
}

// A page made on demand is made by the first frame that draws from it, with the pixels an eager
// page has; a device reset repaints it alike and leaves a page nobody drew unmade.
TEST_F(OffscreenFixture, APageMadeOnDemandDrawsLikeAnEagerOneThroughADeviceReset) {
  auto paint = [] {
    Bitmap b(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        b.Set(x, y, x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    return b;
  };
  auto upload = [this](const Bitmap& page) { return display.UploadBitmap(page); };
  std::vector<Bitmap> frames;
  for (const char* group : {"", "later"}) {
    SCOPED_TRACE(group);
    Atlas atlas(64, 2);
    atlas.Add("halves", paint(), {20.f}, paint, group);
    atlas.Add("unseen", paint(), {20.f}, paint, "unseen");
    atlas.Build(upload);
    EXPECT_EQ(atlas.PageMade(0), *group == 0);
    auto sub = display.onTexturesLost.Subscribe([&] {
      for (GpuTexture* t : atlas.Reupload(upload)) display.ReleaseTexture(t);
    });
    SpriteRenderer* drawn = Add({0.f, 0.f}, 0);
    drawn->sprite = atlas.Get("halves");
    engine.Frame();
    EXPECT_TRUE(atlas.PageMade(0));
    frames.push_back(display.LastFrame());
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    DisplayAccess::HandleEvent(display, e);
    engine.Frame();
    frames.push_back(display.LastFrame());
    EXPECT_FALSE(atlas.PageMade(1));
    EXPECT_EQ(atlas.PageTexture(1), nullptr);
    drawn->sprite = nullptr;
  }
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(Near(frames[0].Get(30, 48), {255, 0, 0, 255}));
  for (const Bitmap& f : frames) {
    ASSERT_EQ(f.Width(), frames[0].Width());
    EXPECT_EQ(0, std::memcmp(f.Data(), frames[0].Data(), size_t(f.Pitch()) * f.Height()));
  }
}

}  // namespace
