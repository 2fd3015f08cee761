#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

// The game's sound effects, synthesised in code, one per name the audio manager plays.
class GameSounds {
 public:
  // A fresh clip for the name ("spin": the fortune wheel's ticking, as long as a spin); a short
  // blip for names it does not know.
  static qf::AudioClipPtr Clip(const std::string& name);
  // The background music: a quiet track (peak MusicPeak) whose end joins its start seamlessly.
  static qf::AudioClipPtr Music();
  static constexpr float MusicPeak = 0.3f;
  // The tick of settings controls.
  static qf::AudioClipPtr Click();
};
