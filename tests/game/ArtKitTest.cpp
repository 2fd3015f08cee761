#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "engine/render/AnimatorPlayback.h"

using namespace qf;

namespace {

// Built once without a display: names, sizes and atlas pixels, no textures.
struct ArtKit : ::testing::Test {
  static void SetUpTestSuite() { Art::Build(32.f, 0.25f, nullptr); }
};

// The opaque pixels of a sprite as a mask over a common box (for comparing silhouettes).
std::vector<bool> Mask(const SpritePtr& s, int w, int h) {
  const Atlas* atlas = Art::WorldAtlas();
  std::vector<bool> m(size_t(w * h), false);
  for (int p = 0; p < atlas->PageCount(); ++p) {
    // The sprite's page is the one whose pixels at its rect are not all clear; find by search.
    const Bitmap& page = atlas->Page(p);
    int opaque = 0;
    for (int y = 0; y < std::min(h, s->rect.h); ++y)
      for (int x = 0; x < std::min(w, s->rect.w); ++x)
        opaque += page.Get(s->rect.x + x, s->rect.y + y).a > 128;
    if (!opaque) continue;
    for (int y = 0; y < std::min(h, s->rect.h); ++y)
      for (int x = 0; x < std::min(w, s->rect.w); ++x)
        m[size_t(y * w + x)] = page.Get(s->rect.x + x, s->rect.y + y).a > 128;
    break;
  }
  return m;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int inter = 0, uni = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    inter += a[i] && b[i];
    uni += a[i] || b[i];
  }
  return uni ? double(inter) / uni : 1.0;
}

TEST_F(ArtKit, EveryEnvironmentHasEveryPlatformKindAndItsScenery) {
  ASSERT_GE(Art::EnvironmentCount(), 3);
  for (int e = 0; e < Art::EnvironmentCount(); ++e) {
    std::string base = "env/" + Art::EnvironmentName(e) + "/";
    for (const char* k : {"static", "broken", "short", "moving", "shifting", "longStatic",
                          "longMoving", "blocker", "background", "break0", "break1", "break2"})
      EXPECT_NE(Art::Sprite(base + k), nullptr) << base << k;
    EXPECT_NE(Art::BrokenPlatformController(e), nullptr);
  }
}

// Platform kinds must read by silhouette alone: no two kinds' opaque masks may be near copies.
TEST_F(ArtKit, PlatformKindsDifferInShapeNotOnlyInColour) {
  const PlatformArt::Kind kinds[] = {PlatformArt::Kind::Static, PlatformArt::Kind::Broken,
                                     PlatformArt::Kind::Short, PlatformArt::Kind::Moving,
                                     PlatformArt::Kind::Shifting};
  for (int e = 0; e < Art::EnvironmentCount(); ++e)
    for (size_t i = 0; i < 5; ++i)
      for (size_t j = i + 1; j < 5; ++j) {
        SpritePtr a = Art::PlatformSprite(e, kinds[i]), b = Art::PlatformSprite(e, kinds[j]);
        int w = std::max(a->rect.w, b->rect.w), h = std::max(a->rect.h, b->rect.h);
        EXPECT_LT(Overlap(Mask(a, w, h), Mask(b, w, h)), 0.9)
            << Art::EnvironmentName(e) << " kinds " << i << "/" << j;
      }
}

TEST_F(ArtKit, HazardsAndPickupsDifferInShape) {
  const char* names[] = {"item/smallBoost", "item/bigBoost", "item/jump",   "item/lowerLava",
                         "item/shield",     "item/crusher",  "item/magnet", "item/coin",
                         "item/coinDouble", "item/key",      "item/gem",    "item/token",
                         "bee/fly0"};
  std::vector<SpritePtr> s;
  for (const char* n : names) {
    s.push_back(Art::Sprite(n));
    ASSERT_NE(s.back(), nullptr) << n;
  }
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t j = i + 1; j < s.size(); ++j) {
      int w = std::max(s[i]->rect.w, s[j]->rect.w), h = std::max(s[i]->rect.h, s[j]->rect.h);
      EXPECT_LT(Overlap(Mask(s[i], w, h), Mask(s[j], w, h)), 0.9) << names[i] << " vs " << names[j];
    }
}

TEST_F(ArtKit, SkinsAreControllersOverTheirOwnLook) {
  ASSERT_GE(Art::SkinCount(), 4);
  std::set<const Sprite*> idleFrames;
  for (int s = 0; s < Art::SkinCount(); ++s) {
    AnimatorControllerPtr c = Art::SkinController(s);
    ASSERT_NE(c, nullptr);
    for (const char* st : {"Idle", "Run", "Jump", "Float", "Peak", "Fall", "Hit", "Die"})
      EXPECT_NE(c->FindState(st), nullptr) << Art::SkinName(s) << " " << st;
    idleFrames.insert(c->FindState("Idle")->frames.front().get());
  }
  EXPECT_EQ(int(idleFrames.size()), Art::SkinCount());
  EXPECT_EQ(Art::SkinController(Art::SkinCount()), Art::SkinController(0));
}

struct TriggerCase {
  std::vector<std::pair<const char*, bool>> bools;
  std::vector<const char*> triggers;
  const char* expected;
};

class DogMachine : public ArtKit, public ::testing::WithParamInterface<TriggerCase> {};

// The game's triggers and flags drive the dog as the run expects.
TEST_P(DogMachine, ReachesTheExpectedState) {
  AnimatorPlayback p;
  p.SetController(Art::SkinController(0));
  for (auto [name, v] : GetParam().bools) p.SetBool(name, v);
  p.Step(0.f);
  for (const char* t : GetParam().triggers) {
    p.SetTrigger(t);
    p.Step(0.01f);
  }
  EXPECT_EQ(p.CurrentState(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Run, DogMachine,
                         ::testing::Values(TriggerCase{{{"running", true}}, {}, "Run"},
                                           TriggerCase{{}, {"jump"}, "Jump"},
                                           TriggerCase{{}, {"jump", "peak"}, "Peak"},
                                           TriggerCase{{{"falling", true}}, {}, "Fall"},
                                           TriggerCase{{}, {"hit", "jump"}, "Hit"},
                                           TriggerCase{{}, {"hit", "die", "jump", "peak"}, "Die"}));

TEST_F(ArtKit, UiPiecesAndIconsAreThereWithSliceBorders) {
  for (const char* n : {"panel", "buttonGreen", "sliderTrack", "sliderKnob", "icon_coins",
                        "icon_gems", "icon_booster", "icon_magnet", "icon_doubleCoins",
                        "icon_settings", "icon_shop", "icon_wardrobe", "icon_quests", "icon_cards"})
    EXPECT_NE(Art::UiSprite(n), nullptr) << n;
  EXPECT_TRUE(Art::UiSprite("panel")->Sliced());
  EXPECT_FALSE(Art::UiSprite("icon_coins")->Sliced());
  EXPECT_FLOAT_EQ(Art::UiSprite("icon_coins")->pixelsPerUnit, 0.25f);
}

}  // namespace

namespace {

// Built for a stand-in renderer that keeps what it is given: the pages give up their pixels, and
// painting them again from the kit's redraws gives back exactly what was uploaded.
TEST(ArtKitUpload, PagesPaintedAgainMatchWhatWasUploaded) {
  std::map<GpuTexture*, Bitmap> gpu;
  uintptr_t next = 0x1000;
  Atlas::Uploader upload = [&](const Bitmap& page) {
    auto* t = reinterpret_cast<GpuTexture*>(next += 0x10);
    gpu[t] = page;
    return t;
  };
  // The pages as painted without a display, each in full, to hold the ones made on demand to.
  Art::Build(24.f, 0.2f, nullptr);
  std::vector<Bitmap> eager;
  for (int p = 0; p < Art::WorldAtlas()->PageCount(); ++p)
    eager.push_back(Art::WorldAtlas()->Page(p));

  Art::Build(24.f, 0.2f, upload);
  const Atlas* world = Art::WorldAtlas();
  ASSERT_EQ(world->PageCount(), int(eager.size()));
  SpritePtr dog = Art::Sprite("cat/idle0");
  SpritePtr panel = Art::UiSprite("panel");
  ASSERT_TRUE(dog && panel);
  // Drawing every sprite makes every page, each as Build without a display painted it.
  for (const std::string& n : Art::SpriteNames()) Art::Sprite(n)->Texture();
  for (const std::string& n : Art::UiSpriteNames()) Art::UiSprite(n)->Texture();
  for (int p = 0; p < world->PageCount(); ++p) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(world->PageMade(p));
    const Bitmap& made = gpu.at(world->PageTexture(p));
    ASSERT_EQ(made.Height(), eager[size_t(p)].Height());
    EXPECT_EQ(
        0, std::memcmp(made.Data(), eager[size_t(p)].Data(), size_t(made.Pitch()) * made.Height()));
  }
  std::map<GpuTexture*, Bitmap> first = gpu;
  std::vector<GpuTexture*> replaced = Art::Reupload(upload);
  EXPECT_EQ(replaced.size(), first.size());
  for (int p = 0; p < world->PageCount(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(world->Page(p).Empty());
    const Bitmap& before = first.at(replaced[size_t(p)]);
    const Bitmap& after = gpu.at(world->PageTexture(p));
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    EXPECT_EQ(0,
              std::memcmp(after.Data(), before.Data(), size_t(before.Pitch()) * before.Height()));
  }
  EXPECT_FALSE(first.count(const_cast<GpuTexture*>(dog->texture)));
  EXPECT_FALSE(first.count(const_cast<GpuTexture*>(panel->texture)));
  EXPECT_TRUE(gpu.count(const_cast<GpuTexture*>(panel->texture)));
  Art::Build(32.f, 0.25f, nullptr);  // as the suite above expects it
}

// A run shows one skin and one environment: the others' pages (and the popups' art) are never
// painted nor uploaded, and drawing a skin makes only its own pages.
TEST(ArtKitUpload, ArtNobodyDrawsIsNeverPainted) {
  int uploads = 0;
  uintptr_t next = 0x1000;
  Atlas::Uploader upload = [&](const Bitmap&) {
    ++uploads;
    return reinterpret_cast<GpuTexture*>(next += 0x10);
  };
  Art::Build(24.f, 0.2f, upload);
  ASSERT_GE(Art::SkinCount(), 2);
  const Atlas* world = Art::WorldAtlas();
  auto made = [&](const std::string& group) {
    int pages = 0, madeCount = 0;
    for (int p = 0; p < world->PageCount(); ++p)
      if (world->PageGroup(p) == group) ++pages, madeCount += world->PageMade(p);
    EXPECT_GT(pages, 0) << group;
    return madeCount;
  };
  EXPECT_EQ(made("skin/0"), 0);
  EXPECT_EQ(made("environment/0"), 0);
  EXPECT_GT(made(""), 0);
  const int atBuild = uploads;
  EXPECT_NE(Art::Sprite("dog/1/run2")->Texture(), nullptr);
  EXPECT_NE(Art::PlatformSprite(0, PlatformArt::Kind::Static)->Texture(), nullptr);
  EXPECT_EQ(made("skin/0"), 0);
  EXPECT_GT(made("skin/1"), 0);
  EXPECT_GT(made("environment/0"), 0);
  EXPECT_EQ(made("environment/1"), 0);
  EXPECT_EQ(uploads, atBuild + 2);
  // A skin's controller hands out all its frames without making anything more.
  EXPECT_NE(Art::SkinController(0), nullptr);
  EXPECT_EQ(made("skin/0"), 0);
  Art::Build(32.f, 0.25f, nullptr);  // as the suite above expects it
}

// The UI's pages go when a run leaves them undrawn; the world's stay (painting one again mid-run
// would stall a frame).
TEST(ArtKitUpload, OnlyTheUisIdlePagesAreLetGo) {
  uintptr_t next = 0x1000;
  Atlas::Uploader upload = [&](const Bitmap&) {
    return reinterpret_cast<GpuTexture*>(next += 0x10);
  };
  Art::Build(24.f, 0.2f, upload);
  GpuTexture* panel = Art::UiSprite("panel")->Texture();
  GpuTexture* dog = Art::Sprite("dog/0/idle0")->Texture();
  ASSERT_TRUE(panel && dog);
  std::vector<GpuTexture*> released;
  for (int frame = 0; frame < 5; ++frame) {
    std::vector<GpuTexture*> r = Art::ReleaseIdle(2);
    released.insert(released.end(), r.begin(), r.end());
  }
  // Every UI page (made by Build, drawn from no more), the world's none.
  EXPECT_GE(released.size(), 1u);
  EXPECT_EQ(std::count(released.begin(), released.end(), panel), 1);
  EXPECT_EQ(std::count(released.begin(), released.end(), dog), 0);
  EXPECT_EQ(Art::Sprite("dog/0/idle0")->Texture(), dog);
  EXPECT_NE(Art::UiSprite("panel")->Texture(), nullptr);  // made again
  Art::Build(32.f, 0.25f, nullptr);                       // as the suite above expects it
}

}  // namespace

// The painters follow the CPUs the process may use, not the machine's: a process pinned to one
// core paints on one thread.
TEST(ArtKitPainters, FollowTheAffinityMaskWithinOneToEight) {
  struct Case {
    unsigned allowed, online, painters;
  } cases[] = {
      {1, 64, 1},                          // pinned to one core of a big machine
      {3, 8, 3},  {8, 8, 8}, {64, 64, 8},  // never more than eight
      {0, 4, 4},                           // no mask: the machine's count
      {6, 4, 4},                           // a mask naming CPUs that are not online
      {0, 0, 2},                           // nothing known
  };
  for (const Case& c : cases)
    EXPECT_EQ(Art::PainterCount(c.allowed, c.online), c.painters)
        << "allowed " << c.allowed << ", online " << c.online;
}

#if defined(__linux__)
TEST(ArtKitPainters, AllowedCpusReadsTheThreadsAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(Art::AllowedCpus(), static_cast<unsigned>(CPU_COUNT(&before)));
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned pinned = Art::AllowedCpus();
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(pinned, 1u);
  EXPECT_EQ(Art::PainterCount(pinned, std::thread::hardware_concurrency()), 1u);
}
#endif
