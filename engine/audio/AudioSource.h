#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace qf {

// Plays one clip at a time on a mixer channel. Play() restarts the clip from its start. The heard
// volume is Volume() × the listener volume, or Volume() alone with IgnoreListenerVolume() (the
// music). Disabling or destroying the source stops its sound. Without an audio device it plays
// silently: IsPlaying() then follows the clip's length in real time. A clip still being
// synthesised (AudioClip) is not heard: a one-shot play of it plays nothing, a looping one plays
// silently and is heard, from its start, from the first frame after the clip is ready.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr clip, float volume = 1.f, bool loop = false)
      : clip(std::move(clip)), volume(volume), loop(loop) {}

  void Play();
  void Stop();
  bool IsPlaying() const;

  const AudioClipPtr& Clip() const { return clip; }
  void SetClip(AudioClipPtr c);
  float Volume() const { return volume; }
  void SetVolume(float v);
  bool Loop() const { return loop; }
  void SetLoop(bool l) { loop = l; }
  bool IgnoreListenerVolume() const { return ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore);
  // The volume the mixer gets now.
  float EffectiveVolume() const;
  // Re-sends the effective volume to the playing channel (the listener volume changed).
  void ApplyVolume();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioClipPtr clip;
  float volume = 1.f;
  bool loop = false;
  bool ignoreListenerVolume = false;
  bool registered = false;
  int channel = -1;
  void* playingChunk = nullptr;  // what `channel` was started with
  AudioClipPtr playingClip;      // keeps the playing clip alive
  double silentEnd = -1.0;       // real time when a silent play ends (<0: not playing)
  bool awaitingClip = false;     // a looping play begun while its clip was being made
};

}  // namespace qf
