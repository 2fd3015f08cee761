#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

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

// Never destroyed: clips and sources held in statics unregister themselves during exit, after
// a function-local static state would already be gone.
State& S() {
  static State* s = new State;
  return *s;
}

constexpr int kChannels = 32;

// The one thread that synthesises recipe clips ahead of use.
class SynthesisWorker {
 public:
  ~SynthesisWorker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      jobs.clear();
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
  }

  std::future<Synth::Samples> Submit(std::function<Synth::Samples()> recipe) {
    std::packaged_task<Synth::Samples()> job(std::move(recipe));
    std::future<Synth::Samples> result = job.get_future();
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
      if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
    return result;
  }

 private:
  void Run() {
    for (;;) {
      std::packaged_task<Synth::Samples()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stop || !jobs.empty(); });
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();  // a recipe's exception reaches its future
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::packaged_task<Synth::Samples()>> jobs;
  bool stop = false;
  std::thread thread;
};

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA prints its own errors to stderr ("ALSA lib confmisc.c:… cannot find card '0'") while SDL
// probes for a device on a machine without one; they go to the debug log instead.
extern "C" void AlsaErrorToLog(const char* file, int line, const char* function, int err,
                               const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " " +
                      (function ? function : "");
  Log::Debug("ALSA: " + where + ": " + text +
             (err ? std::string(" (") + std::to_string(err) + ")" : ""));
}

// Loaded at run time so that builds without ALSA need nothing. The library stays loaded for the
// life of the process: unloading it would drop the handler for SDL's use of it.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(AlsaErrorToLog);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

void AudioSystem::Open(bool headless) {
  State& s = S();
  if (s.open) return;
  if (headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device, running silent (") + SDL_GetError() + ")");
    return;
  }
  s.sdlAudioInit = true;
  if (Mix_OpenAudio(Synth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: mixer could not open a device, running silent (") +
                 Mix_GetError() + ")");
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
bool AudioSystem::OutputsSound() { return S().open && S().driver != "dummy"; }

std::future<Synth::Samples> AudioSystem::Synthesise(std::function<Synth::Samples()> recipe) {
  static SynthesisWorker worker;
  return worker.Submit(std::move(recipe));
}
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
  if (channel >= 0)
    Mix_Volume(channel, static_cast<int>(std::clamp(volume01, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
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
