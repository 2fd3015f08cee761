#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SaveManager;

// One named sound effect of the game.
struct Sound {
  std::string name;
  qf::AudioClipPtr clip;
  float volume = 1.f;
  qf::AudioSource* source = nullptr;  // created on the manager's object on its first frame
};

// Plays the game's named sound effects and holds the music source. The save's sound and music
// switches decide the volumes on the first frame, when the music starts looping (at volume 0 when
// the save has it off). The music ignores the listener volume; the sound effects follow it.
// Made with the save manager, which outlives it.
class AudioManager : public qf::Component {
 public:
  static AudioManager* instance;

  explicit AudioManager(SaveManager& save) : save(save) {}

  qf::AudioSource* music = nullptr;  // designer-set: the background music
  std::vector<Sound> sounds;         // designer-set

  // Plays the sound of exactly that name from its start (the last of equal names wins); an
  // unknown name plays nothing. Safe to call before the first frame: nothing plays then.
  void Play(const std::string& name);
  void ChangeMusicVolume(float volume);

  // Plays through the live manager, if any.
  static void PlaySound(const std::string& name) {
    if (instance) instance->Play(name);
  }

  // Every name the game plays.
  static const std::vector<std::string>& SoundNames();
  // Names played since creation, in order (the simulator and tests read them); bounded.
  const std::vector<std::string>& Played() const { return played; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SaveManager& save;
  std::vector<std::string> played;
};
