#pragma once

#include "engine/audio/AudioClip.h"

namespace qf {

// A few clips built with Synth, for the demo scene and as examples of the synth API. Each call
// builds a fresh clip.
class DemoClips {
 public:
  static AudioClipPtr Click();      // a short soft tick for buttons and sliders
  static AudioClipPtr Coin();       // two quick rising notes
  static AudioClipPtr Jump();       // an upward square-wave glide
  static AudioClipPtr Whoosh();     // filtered noise swell
  static AudioClipPtr MusicLoop();  // a calm 4-bar tune that loops without a click
  // The samples of Click() and Coin(); callable from any thread.
  static Synth::Samples ClickSamples();
  static Synth::Samples CoinSamples();
};

}  // namespace qf
