#include <gtest/gtest.h>

#include <future>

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

// A clip made ahead whose recipe is held on a promise: the worker is still making it until the
// test releases the promise.
class AheadClipTest : public AudioSourceTest {
 protected:
  AudioClipPtr Held(const char* name) {
    return std::make_shared<AudioClip>(
        name, [f = release.get_future().share()] { return f.get(); }, AudioClip::Synthesis::Ahead);
  }
  std::promise<Synth::Samples> release;
};

TEST_F(AheadClipTest, NothingWaitsForAClipBeingMadeAndTheLoopStartsOnceItIsReady) {
  auto clip = Held("tune");
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(clip, 1.f, true);
  auto* sfx = scene.CreateGameObject("Sfx")->AddComponent<AudioSource>(clip);
  EXPECT_TRUE(clip->Making());
  sfx->Play();  // a one-shot play of it is not heard
  EXPECT_FALSE(sfx->IsPlaying());
  music->Play();  // the loop runs silently meanwhile
  EXPECT_TRUE(music->IsPlaying());
  engine.RunFrames(3);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(clip->Making());

  const Synth::Samples tune = Synth::Tone(Waveform::Sine, 440.f, 0.5f);
  release.set_value(tune);
  EXPECT_EQ(clip->Samples(), tune);  // waits for the worker
  EXPECT_FALSE(clip->Making());
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  engine.RunFrames(1);  // the loop is handed to the mixer
  EXPECT_TRUE(music->IsPlaying());
  sfx->Play();
  EXPECT_TRUE(sfx->IsPlaying());
}

TEST_F(AudioSourceTest, AClipMadeWhenNeededIsMadeOnceAndOnlyWhenAsked) {
  int made = 0;
  auto clip = std::make_shared<AudioClip>(
      "lazy",
      [&made] {
        ++made;
        return DemoClips::ClickSamples();
      },
      AudioClip::Synthesis::WhenNeeded);
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(clip, 1.f, true);
  music->Play();  // a silent loop needs no samples
  engine.RunFrames(3);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(clip->Making());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(clip->Samples(), DemoClips::Click()->Samples());
  EXPECT_FLOAT_EQ(clip->Length(), DemoClips::Click()->Length());
  EXPECT_EQ(made, 1);
}

// Where the device only mixes into nothing, a looping recipe clip is never synthesised; a one-shot
// play needs its length and makes it.
TEST_F(AudioSourceTest, ASilentDeviceSynthesisesNoLoop) {
  int made = 0;
  auto recipe = [&made] {
    ++made;
    return DemoClips::ClickSamples();
  };
  auto loop = std::make_shared<AudioClip>("loop", recipe);
  auto once = std::make_shared<AudioClip>("once", recipe);
  ASSERT_FALSE(AudioSystem::OutputsSound());
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(loop, 1.f, true);
  auto* sfx = scene.CreateGameObject("Sfx")->AddComponent<AudioSource>(once);
  music->Play();
  engine.RunFrames(3);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(made, 0);
  sfx->Play();
  EXPECT_TRUE(sfx->IsPlaying());
  EXPECT_EQ(made, 1);
}

// The effects and the music: what the worker makes is what the recipe makes here.
TEST(AudioClipAhead, HoldsExactlyWhatTheRecipeMakes) {
  const char* names[] = {"click", "coin"};
  Synth::Samples (*recipes[])() = {DemoClips::ClickSamples, DemoClips::CoinSamples};
  for (int i = 0; i < 2; ++i) {
    AudioClip ahead(names[i], recipes[i], AudioClip::Synthesis::Ahead);
    EXPECT_EQ(ahead.Samples(), recipes[i]()) << names[i];
  }
  EXPECT_EQ(DemoClips::Coin()->Samples(), DemoClips::CoinSamples());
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
