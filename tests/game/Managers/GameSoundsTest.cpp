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

// Every sound the audio manager plays, made on the synthesis worker, holds exactly the samples
// its recipe makes on the calling thread.
TEST(GameSounds, ClipsMadeAheadHoldTheSamplesMadeHere) {
  std::vector<std::string> names = AudioManager::SoundNames();
  names.push_back("spin");
  names.push_back("no such sound");
  std::vector<std::unique_ptr<AudioClip>> ahead;
  for (const std::string& name : names)
    ahead.push_back(std::make_unique<AudioClip>(
        name, [name] { return GameSounds::ClipSamples(name); }, AudioClip::Synthesis::Ahead));
  AudioClip music("music", GameSounds::MusicSamples, AudioClip::Synthesis::Ahead);
  for (size_t i = 0; i < names.size(); ++i) {
    const Synth::Samples here = GameSounds::ClipSamples(names[i]);
    ASSERT_FALSE(here.empty()) << names[i];
    EXPECT_EQ(ahead[i]->Samples(), here) << names[i];
  }
  EXPECT_EQ(music.Samples(), GameSounds::MusicSamples());
}

// Headless nothing is synthesised until something needs it.
TEST(GameSounds, HeadlessClipsAreMadeOnlyWhenNeeded) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  auto music = GameSounds::Music();
  auto jump = GameSounds::Clip("jump");
  ASSERT_FALSE(AudioSystem::OutputsSound());
  EXPECT_FALSE(music->Making());
  EXPECT_FALSE(jump->Making());
  EXPECT_EQ(jump->Samples(), GameSounds::ClipSamples("jump"));
}

}  // namespace
