#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

// The game's sound effects, synthesised in code, one per name the audio manager plays. The clips
// are made from recipes (qf::AudioClip): ahead on the synthesis worker where the device outputs
// sound, else only when first needed. The *Samples functions are the recipes; any thread.
class GameSounds {
 public:
  // A fresh clip for the name ("spin": the fortune wheel's ticking, as long as a spin); a short
  // blip for names it does not know.
  static qf::AudioClipPtr Clip(const std::string& name);
  static qf::Synth::Samples ClipSamples(const std::string& name);
  // The background music: a quiet track (peak MusicPeak) whose end joins its start seamlessly.
  static qf::AudioClipPtr Music();
  static qf::Synth::Samples MusicSamples();
  static constexpr float MusicPeak = 0.3f;
  // The tick of settings controls.
  static qf::AudioClipPtr Click();
};
