#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

// The game's sound effects, synthesised in code, one per name the audio manager plays.
class GameSounds {
 public:
  // A fresh clip for the name; a short blip for names it does not know.
  static qf::AudioClipPtr Clip(const std::string& name);
  static qf::AudioClipPtr Music();
};
