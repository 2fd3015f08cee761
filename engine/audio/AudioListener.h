#pragma once

namespace qf {

// The global volume of every sound source that does not ignore it (the game's sound effects;
// the music source ignores it). 0..1, default 1.
class AudioListener {
 public:
  static void SetVolume(float volume);
  static float Volume();
};

}  // namespace qf
