#pragma once
#include <array>
#include <deque>

#include "Managers/Managers.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

class MenuUI;
class SessionUI;
class PauseUI;
class RespawnUI;
class DeathUI;
class EnvironmentPacket;
class PlayerController;
class QuestManager;

// Integer 2D vector of designer data.
struct Vector2Int {
  int x = 0, y = 0;
};

// The run manager of a mode scene: state of one run (score, started, dead, respawn offer, key
// and seasonal-token rules), the queue of generated level pieces and the level's environment.
// Each mode derives from it and supplies the generator and its hazard. One live instance per
// loaded mode scene, published in `instance` at creation.
//
// Made with the boot managers, which outlive the mode scene.
class GameManager : public qf::Component {
 public:
  enum class Sector { Start = 0, Easy = 1, Normal = 2, Hard = 3 };

  static GameManager* instance;

  explicit GameManager(const BootManagers& managers) : managers(managers) {}

  // The mode scene's quest manager and player, handed over by its builder before the scene wakes
  // (both die with the scene). A run manager made without them (tools, tests) judges no quests
  // and moves no player.
  QuestManager* questManager = nullptr;
  PlayerController* playerController = nullptr;

  qf::Ref<qf::GameObject> gas;
  qf::Ref<qf::GameObject> canvas;
  qf::Ref<MenuUI> menuUI;
  qf::Ref<SessionUI> sessionUI;
  qf::Ref<PauseUI> pauseUI;
  qf::Ref<RespawnUI> respawnUI;
  qf::Ref<DeathUI> deathUI;
  qf::Ref<qf::GameObject> upperCameraBound, lowerCameraBound, leftCameraBound, rightCameraBound;
  float cameraPadding = 0.4f;
  float viewWidth = 0.f;
  qf::Ref<qf::GameObject> generationParent;
  qf::Ref<qf::GameObject> startingSceneryParent;
  qf::Ref<qf::GameObject> backgroundParent;
  float scoreMultiplayer = 30.f;
  // Score at which each Sector begins; the modes' tuning assets may set their own.
  static constexpr std::array<int, 4> DefaultSectorScores{0, 600, 3500, 8000};
  std::array<int, 4> sectorScores = DefaultSectorScores;
  int keyHeight = 1200;
  int requiredKeys = 3;
  qf::Prefab keyPrefab;
  int firstSeasonalTokenHeight = 800;
  Vector2Int minMaxSeasonalTokenScoreDist{3000, 6000};
  qf::Prefab seasonalTokenPrefab;
  qf::Ref<qf::GameObject> player;
  EnvironmentPacket* environmentSkin = nullptr;  // catalogue data, owned by the shop manager
  int score = 0;
  bool started = false;
  bool dead = false;
  // This run has beaten the mode's stored high score (at a death before or after a respawn).
  bool newHighscore = false;
  bool canRespawn = true;
  bool hasSpawnedKey = false;
  bool restarted = false;
  int nextSeasonalTokenSpawnHeight = 800;
  float gameSpeedFactor = 1.f;
  // Generated level pieces, oldest first; the first entry is the starting scenery parent.
  std::deque<qf::Ref<qf::GameObject>> generatedObjects;
  float lastPlatformHeight = 0.f;

  qf::Event<> OnGameStart, OnDeath, OnSummary;

  static qf::GameObject* Canvas() { return instance ? instance->canvas.Get() : nullptr; }
  int Score() const { return score; }
  bool Started() const { return started; }
  int RequiredKeys() const { return requiredKeys; }
  float MaxLeftX() const;
  float MaxRightX() const;
  static GameMode CurrentGameMode() {
    return instance ? instance->_CurrentGameMode() : GameMode::jumper;
  }
  virtual GameMode _CurrentGameMode() const = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void SetEnvironmentSkin(EnvironmentPacket* packet);
  virtual void GenerateInitialScenery() = 0;
  virtual void Generate() = 0;
  virtual void Trash() = 0;
  virtual void StartGame();
  virtual void Die();
  virtual void Respawn();
  virtual void GameSummary();
  virtual void Restart();

  void PauseGame();
  void UnpauseGame();
  void SetGameSpeedFactor(float v);
  void ClearGeneratedObjects();
  Sector GetCurrentSector() const;
  bool ShouldSpawnKey() const;
  bool ShouldSpawnSeasonalToken() const;

 protected:
  const BootManagers managers;

  // Height of a level piece's object (its world y).
  static float HeightOf(const qf::Ref<qf::GameObject>& g);

 private:
  qf::ListenerId environmentListener = 0;
};
