/*
 * Reads the data files into their caches again and rebuilds the current scene from them. A check
 * of the files comes first and can stop everything; then the save is written, the caches are
 * refreshed, and the scene is asked for last so that it is built from the new data. Managers that
 * outlive the scene are handed their new data directly.
 */
#include "Scenes/AssetReload.h"

#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/CatalogueLoader.h"
#include "Scenes/DropperTuning.h"
#include "Scenes/JumperTuning.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ShippedAssets.h"
#include "ScriptableObjects/AdsAsset.h"
#include "ScriptableObjects/DailyAsset.h"
#include "Services/AdManager.h"
#include "_Base/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/PreferenceStore.h"

using namespace qf;

bool ReloadAssets(std::string* errorOut) {
  std::string error;
  if (!CheckShippedAssets(ShippedAssetPaths::Default(), error)) {
    Log::Error("Assets not reloaded: " + error);
    if (errorOut) *errorOut = error;
    return false;
  }
  if (SaveManager::instance) SaveManager::instance->EnsureSave();
  if (PreferenceStore* store = PreferenceStore::MainOrNull()) store->Save();

  // The files were just checked; a read that fails now means they changed in between, and the
  // cache then keeps what it held (the tuning) or reports it when the scene builds (the rest).
  if (!JumperTuning::ReloadDefault(error)) Log::Error("Assets not fully reloaded: " + error);
  if (!DropperTuning::ReloadDefault(error)) Log::Error("Assets not fully reloaded: " + error);
  // The ad manager lives on through the reload, so it has to be given the new values. After a
  // failed read it keeps its present configuration.
  if (!AdsAsset::ReloadDefault(error))
    Log::Error("Assets not fully reloaded: " + error);
  else if (AdManager::instance)
    AdManager::instance->Configure(AdsAsset::Default());
  if (!DailyAsset::ReloadDefault(error)) Log::Error("Assets not fully reloaded: " + error);
  if (!SeasonalEventCatalogue::ReloadDefault(error)) {
    Log::Error("Assets not fully reloaded: " + error);
  } else if (SeasonalEventsManager* events = SeasonalEventsManager::instance) {
    const SeasonalEventCatalogue& authored = SeasonalEventCatalogue::Default();
    // The manager holds its own copy of the price, set at boot by MakeSeasonalEvents, so it is
    // copied again here.
    events->skipTierPricePerMissingToken = authored.skipTierPricePerMissingToken;
    // A run started without seasonal events stays without them after a reload.
    if (!BootSceneOptions::Current().withoutSeasonalEvents) events->ReplaceEvents(authored.Build());
  }
  ScreenFiles::Forget();
  ForgetCatalogue();
  // The shop is filled at boot in MakeShop, which does not run again here.
  if (ShopManager::instance) LoadCatalogue(*ShopManager::instance);
  LocalizationSettings::ReloadTables();
  Log::Info("Assets reloaded");

  // With a game manager in a scene, the mode scene is reloaded through the Initializer; otherwise
  // the active scene is loaded again by its name.
  if (GameManager* run = GameManager::instance)
    if (Scene* scene = run->gameObject()->GetScene()) {
      Initializer::ReloadGameScene(scene);
      return true;
    }
  if (Scene* active = SceneManager::GetActiveScene())
    SceneManager::LoadSceneAsync(active->Name(), LoadSceneMode::Single);
  // True means that the check passed. Failed reads after it are logged and do not change the
  // answer.
  return true;
}
