#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qf {
namespace {

struct State {
  bool open = false;
  bool sdlAudioInit = false;
  std::string driver = "none";
  std::vector<AudioSource*> sources;
  std::vector<AudioClip*> clips;
};

State& S() {
  static State s;
  return s;
}

constexpr int kChannels = 32;

}  // namespace

void AudioSystem::Open(bool headless) {
  State& s = S();
  if (s.open) return;
  if (headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("Audio: no audio device, running silent (") + SDL_GetError() + ")");
    return;
  }
  s.sdlAudioInit = true;
  if (Mix_OpenAudio(Synth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("Audio: mixer could not open a device, running silent (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioInit = false;
    return;
  }
  Mix_AllocateChannels(kChannels);
  s.open = true;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "unknown";
}

void AudioSystem::EnsureOpen() {
  static bool tried = false;
  if (tried || S().open) return;
  tried = true;
  Engine* e = Engine::Get();
  Open(!e || e->Options().headless);
}

void AudioSystem::Close() {
  State& s = S();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  for (AudioClip* c : s.clips) c->ReleaseChunk();
  Mix_CloseAudio();
  if (s.sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.sdlAudioInit = false;
  s.open = false;
  s.driver = "none";
}

bool AudioSystem::HasDevice() { return S().open; }
const std::string& AudioSystem::DriverName() { return S().driver; }

void AudioSystem::Register(AudioSource* source) { S().sources.push_back(source); }
void AudioSystem::Unregister(AudioSource* source) { std::erase(S().sources, source); }
const std::vector<AudioSource*>& AudioSystem::Sources() { return S().sources; }
void AudioSystem::Register(AudioClip* clip) { S().clips.push_back(clip); }
void AudioSystem::Unregister(AudioClip* clip) { std::erase(S().clips, clip); }

int AudioSystem::PlayChunk(void* chunk, bool loop, float volume01) {
  if (!S().open || !chunk) return -1;
  // Under the device lock, so no buffer is mixed at the channel's previous volume.
  SDL_LockAudio();
  const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume01, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  SDL_UnlockAudio();
  return channel;
}

bool AudioSystem::ChannelPlays(int channel, void* chunk) {
  if (!S().open || channel < 0 || !chunk) return false;
  return Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
}

void AudioSystem::Halt(int channel, void* chunk) {
  if (ChannelPlays(channel, chunk)) Mix_HaltChannel(channel);
}

void AudioSystem::SetChannelVolume(int channel, void* chunk, float volume01) {
  if (!ChannelPlays(channel, chunk)) return;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume01, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace qf
