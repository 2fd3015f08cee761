#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DemoClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace {

using namespace qf;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : engine(EngineOptions{.headless = true, .persistPreferences = false}) {}
  ~AudioSourceTest() override { AudioListener::SetVolume(1.f); }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Audio");
};

TEST_F(AudioSourceTest, HeadlessNeverFailsAndPlaysForTheClipsLength) {
  auto* s = scene.CreateGameObject("Sfx")->AddComponent<AudioSource>(DemoClips::Coin());
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // dummy driver or no device at all: both must work
  EXPECT_TRUE(s->IsPlaying());
  engine.RunFrames(60);  // 1 s of real time on the simulated clock, longer than the clip
  if (!AudioSystem::HasDevice()) {
    EXPECT_FALSE(s->IsPlaying());
  }
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEffectsButNotTheMusic) {
  auto* sfx = scene.CreateGameObject("Sfx")->AddComponent<AudioSource>(DemoClips::Click(), 0.8f);
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(DemoClips::MusicLoop(),
                                                                           0.5f, true);
  music->SetIgnoreListenerVolume(true);
  AudioListener::SetVolume(0.f);
  EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.f);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.5f);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.4f);
  AudioListener::SetVolume(7.f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
  music->SetVolume(0.f);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.f);
}

TEST_F(AudioSourceTest, MusicLoopsUntilStoppedAndStopsWithItsObject) {
  GameObject* go = scene.CreateGameObject("Music");
  auto* music = go->AddComponent<AudioSource>(DemoClips::MusicLoop(), 1.f, true);
  music->Play();
  engine.RunFrames(60 * 12);  // longer than the 9.6 s loop
  EXPECT_TRUE(music->IsPlaying());
  go->SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  go->SetActive(true);
  music->Play();
  Destroy(go);
  engine.RunFrames(2);
  EXPECT_EQ(AudioSystem::Sources().size(), 0u);
}

TEST(DemoClips, AreShortEffectsAndAnExactLoop) {
  EXPECT_LT(DemoClips::Click()->Length(), 0.1f);
  EXPECT_LT(DemoClips::Coin()->Length(), 0.5f);
  EXPECT_GT(DemoClips::Jump()->Length(), 0.1f);
  EXPECT_GT(DemoClips::Whoosh()->Length(), 0.3f);
  auto music = DemoClips::MusicLoop();
  EXPECT_NEAR(music->Length(), 9.6f, 1e-3f);
  for (float v : music->Samples()) ASSERT_LE(std::abs(v), 1.f);
}

}  // namespace
