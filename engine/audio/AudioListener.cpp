/*
 * Keeps one volume for the whole process and passes each change on to the registered sources,
 * including those already playing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace qf {
namespace {
float listenerVolume = 1.f;
}

void AudioListener::SetVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.f, 1.f);
  for (AudioSource* s : AudioSystem::Sources()) s->ApplyVolume();
}

float AudioListener::Volume() { return listenerVolume; }

}  // namespace qf
