/*
 * Drives one mixer channel per source through AudioSystem. Play() begins with Stop(), which resets
 * the play state, and Update() starts a looping play that had to wait for its samples. `channel`
 * and `playingChunk` are used as a pair: the mixer can give a finished channel to another sound,
 * so AudioSystem acts only if the channel still holds that chunk.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace qf {

void AudioSource::Awake() {
  AudioSystem::EnsureOpen();
  if (!registered) AudioSystem::Register(this);
  registered = true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  if (registered) AudioSystem::Unregister(this);
  registered = false;
}

void AudioSource::SetClip(AudioClipPtr c) {
  // Setting the same clip again leaves its sound playing.
  if (c != clip) Stop();
  clip = std::move(c);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume = ignore;
  ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
  return ignoreListenerVolume ? volume : volume * AudioListener::Volume();
}

void AudioSource::ApplyVolume() {
  AudioSystem::SetChannelVolume(channel, playingChunk, EffectiveVolume());
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  const bool making = clip->Making();
  if (making && !loop) return;  // not heard: nothing waits for the synthesis worker
  playingClip = clip;
  awaitingClip = making;
  // Set before the chunk is tried, so that IsPlaying() has an end time if no channel is obtained:
  // a 2 s clip started at 10 s ends at 12 s. Length() may synthesise the samples right here.
  silentEnd = loop ? std::numeric_limits<double>::infinity()
                   : Time::RealtimeSinceStartup() + static_cast<double>(clip->Length());
  if (void* chunk = clip->Chunk()) {
    channel = AudioSystem::PlayChunk(chunk, loop, EffectiveVolume());
    playingChunk = channel >= 0 ? chunk : nullptr;
  }
}

void AudioSource::Stop() {
  AudioSystem::Halt(channel, playingChunk);
  channel = -1;
  playingChunk = nullptr;
  playingClip.reset();
  silentEnd = -1.0;
  awaitingClip = false;
}

void AudioSource::Update() {
  if (!awaitingClip || !playingClip || playingClip->Making()) return;
  awaitingClip = false;
  if (void* chunk = playingClip->Chunk()) {
    channel = AudioSystem::PlayChunk(chunk, true, EffectiveVolume());
    playingChunk = channel >= 0 ? chunk : nullptr;
  }
}

bool AudioSource::IsPlaying() const {
  if (!playingClip) return false;
  if (playingChunk) return AudioSystem::ChannelPlays(channel, playingChunk);
  return Time::RealtimeSinceStartup() < silentEnd;
}

}  // namespace qf
