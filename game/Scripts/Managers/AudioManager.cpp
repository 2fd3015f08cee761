/*
 * Turns the saved sound and music switches into volumes on the first frame, and plays sounds by
 * name. Each entry of `sounds` gets a source of its own in Start, which Play then looks up.
 */
#include "Managers/AudioManager.h"

#include "Managers/SaveManager.h"
#include "_Base/SingleInstance.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"

AudioManager* AudioManager::instance = nullptr;

const std::vector<std::string>& AudioManager::SoundNames() {
  static const std::vector<std::string> names = {
      "jump",   "hit",  "die",       "kill",     "decay",        "switching",
      "fart",   "coin", "booster",   "gem",      "jumpboost",    "lavalow",
      "shield", "key",  "boosterSE", "magnetSE", "doubleCoinsSE"};
  return names;
}

void AudioManager::Awake() { ClaimInstance(instance, this); }

void AudioManager::OnDestroy() { ReleaseInstance(instance, this); }

void AudioManager::Start() {
  bool soundsOn = save.Sounds();
  bool musicOn = save.Music();
  if (music) music->SetIgnoreListenerVolume(true);
  qf::AudioListener::SetVolume(soundsOn ? 1.f : 0.f);
  if (music) {
    music->SetVolume(musicOn ? 1.f : 0.f);
    // Music switched off keeps playing silently, so switching it on resumes the loop at once.
    music->SetLoop(true);
    if (!music->IsPlaying()) music->Play();
  }
  for (Sound& s : sounds) {
    // Until this runs, `source` is null, which is why Play checks it after finding the name.
    s.source = gameObject()->AddComponent<qf::AudioSource>(s.clip, s.volume);
  }
}

void AudioManager::Play(const std::string& name) {
  Sound* found = nullptr;
  for (Sound& s : sounds)
    if (s.name == name) found = &s;
  if (!found) return;
  // Noted before the source check, so a known name counts as played even when it has no source
  // yet. After 4096 names, later ones are dropped.
  if (played.size() < 4096) played.push_back(name);
  if (found->source) found->source->Play();
}

void AudioManager::ChangeMusicVolume(float volume) {
  if (music) music->SetVolume(volume);
}
