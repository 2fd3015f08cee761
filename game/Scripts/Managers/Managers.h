#pragma once
#include <memory>

#include "engine/core/Object.h"

class SaveManager;
class VaultManager;
class TimeManager;
class ServicesManager;
class AdManager;
class NotificationsManager;
class ShopManager;
class AudioManager;
class CardsManager;
class SeasonalEventsManager;
class GameManager;
class ServicesAlert;
struct BootSceneOptions;
namespace qf {
class Scene;
}

// What the boot scene's components reach in the scenes beside their own, shared by every copy of
// one context. `run` is the run manager of the loaded mode scene: it sets itself when it wakes
// and clears itself in its destruction step, so it is empty between two mode scenes and before
// the first. `servicesAlert` is the boot scene's alert, set by the boot scene's builder (empty
// where a mode scene is opened without the boot scene's screens).
struct BootLinks {
  GameManager* run = nullptr;
  qf::Ref<ServicesAlert> servicesAlert;
};

// The managers that outlive a run, one of each, as the boot scene holds them. Never null: the
// context exists only once all of them are made, and a component handed it (or one of its
// references) at creation uses it for its whole life.
//
// The members are declared in wake order and the constructor's initializer list makes each from
// the ones above it (-Wreorder keeps the list in declaration order), so the order of creation is
// the order written here. Hazard: a member declared above a manager it takes would be handed an
// unbound reference; a new manager goes below everything it takes. They live as long as the
// scene that holds them; a component of another scene that keeps one must not outlive it (the
// mode scene is destroyed before the boot scene when the app reloads).
struct BootManagers {
  // Above the managers, which may take it; it makes nothing and reads nothing.
  std::shared_ptr<BootLinks> links = std::make_shared<BootLinks>();
  SaveManager& save;  // first manager: it loads the record before anything reads it
  VaultManager& vault;
  TimeManager& time;
  ServicesManager& services;
  AdManager& ads;
  NotificationsManager& notifications;
  ShopManager& shop;
  AudioManager& audio;
  CardsManager& cards;
  SeasonalEventsManager& seasonalEvents;

  // Adds the managers to `scene`, one scene object each, in the order above (defined with the
  // boot scene's builder, Scenes/BootScene.cpp). They wake with the scene, after its builder.
  BootManagers(qf::Scene& scene, const BootSceneOptions& options);
};
