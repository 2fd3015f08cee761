#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/AudioManager.h"
#include "Scenes/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

using namespace qf;

namespace {

std::vector<std::string> AllNames() {
  std::vector<std::string> names = AudioManager::SoundNames();
  names.push_back("spin");
  names.push_back("no such sound");
  return names;
}

// A clip made on a worker holds exactly the samples the recipe makes on the calling thread.
TEST(GameSounds, ClipsMadeOnAWorkerHoldTheSamplesMadeHere) {
  for (const std::string& name : AllNames()) {
    AudioClip ahead(
        name, [name] { return GameSounds::ClipSamples(name); }, true);
    const Synth::Samples here = GameSounds::ClipSamples(name);
    ASSERT_FALSE(here.empty()) << name;
    EXPECT_EQ(ahead.Samples(), here) << name;
  }
  AudioClip music("music", GameSounds::MusicSamples, true);
  EXPECT_EQ(music.Samples(), GameSounds::MusicSamples());
}

// Without a device that outputs sound nothing is synthesised until something asks for samples.
TEST(GameSounds, HeadlessClipsAreNotMadeUntilAsked) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  auto music = GameSounds::Music();
  auto jump = GameSounds::Clip("jump");
  ASSERT_FALSE(AudioSystem::OutputsSound());
  EXPECT_FALSE(music->Ready());
  EXPECT_FALSE(music->Making());
  EXPECT_FALSE(jump->Making());
  EXPECT_EQ(jump->Samples(), GameSounds::ClipSamples("jump"));
  EXPECT_FALSE(music->Ready());
}

}  // namespace
