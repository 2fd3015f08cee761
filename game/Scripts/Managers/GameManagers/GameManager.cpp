/*
 * Takes a run from the menu through start, death and respawn to the summary and the scene reload,
 * informing the UI, the vault, the quests and the save on the way. While it lives, Update has the
 * derived mode generate and trash pieces, and a change of environment rebuilds the scenery. The
 * first death offers a respawn and a later one goes straight to GameSummary. `dead` locks the
 * speed factor until Respawn, and `restarted` lets a run reload the scene only once.
 */
#include "Managers/GameManagers/GameManager.h"
#include "_Base/SingleInstance.h"

#include <cmath>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Player/PlayerController.h"
#include "ScriptableObjects/EnvironmentPacket.h"
#include "Services/AdManager.h"
#include "Services/ServicesManager.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
#include "UI/Misc/PopupsCanvas.h"
#include "_Base/Initializer.h"
#include "engine/core/Time.h"

using namespace qf;

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
  // The link is set only together with the claim, so a manager that does not get the instance
  // leaves the link as it is.
  if (ClaimInstance(instance, this)) managers.links->run = this;
}

void GameManager::OnDestroy() {
  // Cleared only while it still points here, so the link of another manager survives.
  if (managers.links->run == this) managers.links->run = nullptr;
  // The listener's callback captures `this` and must not outlive it.
  if (environmentListener) managers.shop.OnEnvironmentChanged.Remove(environmentListener);
  environmentListener = 0;
  if (instance == this) instance = nullptr;
}

float GameManager::HeightOf(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o ? o->transform.Position().y : 0.f;
}

float GameManager::MaxLeftX() const {
  GameObject* l = leftCameraBound.Get();
  return (l ? l->transform.Position().x : 0.f) + cameraPadding;
}

float GameManager::MaxRightX() const {
  GameObject* r = rightCameraBound.Get();
  return (r ? r->transform.Position().x : 0.f) - cameraPadding;
}

void GameManager::Start() {
  if (playerController) player = playerController->gameObject();
  if (leftCameraBound && rightCameraBound)
    viewWidth = rightCameraBound->transform.Position().x - leftCameraBound->transform.Position().x;
  generatedObjects.clear();
  generatedObjects.push_back(startingSceneryParent);
  lastPlatformHeight = HeightOf(startingSceneryParent);
  // Subscribed before PutSkinsOn, so that an environment announced by that call reaches this
  // manager.
  environmentListener = managers.shop.OnEnvironmentChanged.Add(
      this, [this](EnvironmentPacket* p) { SetEnvironmentSkin(p); });
  managers.shop.PutSkinsOn(PacketType::environment);
  nextSeasonalTokenSpawnHeight = firstSeasonalTokenHeight;
  if (menuUI) menuUI->Show();
}

void GameManager::Update() {
  Generate();
  Trash();
}

void GameManager::SetEnvironmentSkin(EnvironmentPacket* packet) {
  // The random packet stands for a choice, so it is replaced here by an owned environment before
  // anything is built from it. If the draw gives no environment, the packet itself is kept.
  if (packet && packet == managers.shop.RandomEnvironmentPacket()) {
    if (auto* chosen = dynamic_cast<EnvironmentPacket*>(
            managers.shop.GetRandomOwnedSkin(PacketType::environment)))
      packet = chosen;
  }
  environmentSkin = packet;
  GenerateInitialScenery();
}

void GameManager::StartGame() {
  started = true;
  if (playerController) playerController->StartGame();
  managers.vault.StartCollectingSessionCoins();
  if (sessionUI) sessionUI->Show();
  if (menuUI) menuUI->Hide();
  OnGameStart.Raise();
  if (questManager) {
    questManager->TriggerQuest(QuestResourceType::playGame, -1);
    // Skin 0 counts as the standard look; only another active skin advances these quests.
    if (managers.save.GetActiveSkin(PacketType::player) != 0)
      questManager->TriggerQuest(QuestResourceType::differentDog, -1);
    if (managers.save.GetActiveSkin(PacketType::environment) != 0)
      questManager->TriggerQuest(QuestResourceType::differentEnvironment, -1);
  }
}

void GameManager::PauseGame() {
  Time::SetTimeScale(0.f);
  if (pauseUI) pauseUI->Show(score);
  if (sessionUI) sessionUI->Hide();
}

void GameManager::UnpauseGame() {
  if (sessionUI) sessionUI->Show();
  // Time runs again only when the countdown calls back, so the game stays frozen while it counts.
  if (pauseUI) pauseUI->HideAndCountdown([] { Time::SetTimeScale(1.f); });
}

void GameManager::Die() {
  {
    // The inner scope ends the transaction before OnDeath is raised and a screen opens.
    SaveManager& save = managers.save;
    // The run's coins so far (pickups credit too little to save) and a new high score are one
    // write on disk while the respawn offer and the death screen show them.
    SaveManager::Transaction death(&save);
    // A score equal to the record is not a new one. `newHighscore` is not cleared at a later
    // death, so the summary still shows a record set before the respawn.
    if (save.GetHighscore(CurrentGameMode()) < score) {
      save.SetHighscore(CurrentGameMode(), score);
      newHighscore = true;
      managers.services.AddScoreToLeaderboard(score);
    }
    save.Save(false);
  }
  // The speed is stopped before `dead` is set, and from then on SetGameSpeedFactor changes
  // nothing.
  if (!dead) gameSpeedFactor = 0.f;
  dead = true;
  OnDeath.Raise();
  if (canRespawn) {
    if (respawnUI)
      respawnUI->Show(
          score, [this] { Respawn(); }, [this] { GameSummary(); });
    if (sessionUI) sessionUI->Hide();
    // Not set back by Respawn, which limits the offer to one per run.
    canRespawn = false;
  } else {
    GameSummary();
  }
}

void GameManager::Respawn() {
  dead = false;
  // Written directly to full speed, whatever the factor was before the death.
  gameSpeedFactor = 1.f;
  if (sessionUI) sessionUI->Show();
  if (respawnUI) respawnUI->Hide();
  if (playerController) playerController->Respawn();
}

void GameManager::GameSummary() {
  managers.vault.EndCollectingSessionCoins();
  if (SaveManager* save = &managers.save; save->Keys() >= requiredKeys) {
    // The keys buy the chest's card: spent, and the card the chest decides stored, in one save
    // flushed before its tape rolls.
    SaveManager::Transaction keyChest(save);
    managers.cards.OpenCaseOpeningPopupWithKeys(requiredKeys);
    // All keys go, including those above the required number.
    save->SetKeys(0);
    // ShouldSpawnKey compares this day with the current one, so no new key appears until the day
    // changes.
    save->SetLastKeysChestOpenDay(managers.time.GetCurrentYearDay());
    save->EnsureSave();
  }
  if (questManager) {
    questManager->TriggerQuest(QuestResourceType::score, score);
    questManager->TriggerQuest(QuestResourceType::coins, managers.vault.SessionCoins());
  }
  if (deathUI) deathUI->Show(score, newHighscore);
  if (sessionUI) sessionUI->Hide();
  if (respawnUI) respawnUI->Hide();
  OnSummary.Raise();
}

void GameManager::Restart() {
  if (restarted) return;
  // The special offer of an earlier tap is still up: its close reloads the scene.
  if (::SpecialOfferPopup* shown = PopupsCanvas::SpecialOfferPopup(); shown && shown->IsOpened())
    return;
  // True skips the special offer and reloads at once; false tries the offer first.
  bool goOn = managers.ads.ShowDeathAd();
  ::SpecialOfferPopup* offer = goOn ? nullptr : PopupsCanvas::SpecialOfferPopup();
  if (!offer) {
    restarted = true;
    Initializer::ReloadGameScene(gameObject()->Scene());
    return;
  }
  // The reload waits for the offer to close, or runs at once when there is nothing to offer.
  Ref<GameManager> self(this);
  offer->Show([self] {
    GameManager* g = self.Get();
    // Checked again at the close, because the manager may be gone or another call may have started
    // the reload in the meantime.
    if (!g || g->restarted) return;
    g->restarted = true;
    Initializer::ReloadGameScene(g->gameObject()->Scene());
  });
}

void GameManager::SetGameSpeedFactor(float v) {
  if (!dead) gameSpeedFactor = v;
}

// Empties the queue and puts the frontier back to the starting height. The starting scenery parent
// is spared and becomes the first entry again, since the modes build their new scenery under it.
void GameManager::ClearGeneratedObjects() {
  lastPlatformHeight = HeightOf(startingSceneryParent);
  GameObject* scenery = startingSceneryParent.Get();
  while (!generatedObjects.empty()) {
    GameObject* g = generatedObjects.front().Get();
    generatedObjects.pop_front();
    if (g && g != scenery) Destroy(g);
  }
  generatedObjects.push_back(startingSceneryParent);
}

GameManager::Sector GameManager::GetCurrentSector() const {
  // Measures the frontier, not the player, so a platform gets the sector of its own height. The
  // absolute value serves modes going up or down: -20 × 30 gives 600, which with the default
  // scores is already Easy.
  float h = std::fabs(lastPlatformHeight) * scoreMultiplayer;
  if (h < static_cast<float>(sectorScores[1])) return Sector::Start;
  if (h < static_cast<float>(sectorScores[2])) return Sector::Easy;
  if (h < static_cast<float>(sectorScores[3])) return Sector::Normal;
  return Sector::Hard;
}

// Allows one key per run, while the player holds fewer than required and the score is above
// `keyHeight`. A day of -1 yields no key, nor does the day on which the key chest was last opened.
bool GameManager::ShouldSpawnKey() const {
  if (hasSpawnedKey) return false;
  SaveManager* save = &managers.save;
  if (save->Keys() >= requiredKeys) return false;
  if (score <= keyHeight) return false;
  int day = managers.time.GetCurrentYearDay();
  return day != -1 && day != save->LastKeysChestOpenDay();
}

bool GameManager::ShouldSpawnSeasonalToken() const {
  // Needs a running event and a score strictly above the threshold: at 800 the first token waits
  // for 801.
  return managers.seasonalEvents.CurrentSeasonalEvent() && nextSeasonalTokenSpawnHeight < score;
}
