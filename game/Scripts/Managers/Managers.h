#pragma once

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
struct BootSceneOptions;
namespace qf {
class Scene;
}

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
  SaveManager& save;  // first: it loads the record before anything reads it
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
