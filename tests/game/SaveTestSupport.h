#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Managers/SaveManager.h"
#include "Services/ServicesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"

// The record a spy is made with; never woken, and never read by the spy. A base of its own so
// that it is made before the ServicesManager that takes it.
struct CloudSpyRecord {
  SaveManager record;
};

// Stands in for the game services and counts the uploads asked of it.
struct CloudSpy : CloudSpyRecord, ServicesManager {
  CloudSpy() : ServicesManager(record, std::make_shared<BootLinks>()) {}
  int uploads = 0;
  int downloads = 0;
  void OpenCloudSave(bool saving) override { (saving ? uploads : downloads)++; }
};

// What one step wrote: whether the record reached the preference store, how many uploads were
// asked for, and whether the store was flushed after the write.
struct Writes {
  bool local = false;
  int cloud = 0;
  bool flushed = false;
  bool operator==(const Writes&) const = default;
};

inline void PrintTo(const Writes& w, std::ostream* os) {
  *os << "{local " << w.local << ", cloud " << w.cloud << ", flushed " << w.flushed << "}";
}

// A headless engine with a memory-only preference store, a cloud spy and a quiet log.
class SaveFixture : public testing::Test {
 protected:
  qf::Engine engine{qf::EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  CloudSpy cloud;
  qf::LogCapture log;
  qf::Scene* scene = nullptr;

  SaveFixture() {
    ServicesManager::instance = &cloud;
    qf::Application::SetSystemLanguageOverride("English");
  }
  ~SaveFixture() override {
    ServicesManager::instance = nullptr;
    qf::Application::SetSystemLanguageOverride(nullptr);
  }

  qf::PreferenceStore& Prefs() { return qf::PreferenceStore::Main(); }

  // Creates the save manager, which loads at once; `stored` is put under "save" first. Its upload
  // requests reach whatever ServicesManager::instance is (the spy unless a test swaps it), as the
  // live services manager's subscription would.
  SaveManager* CreateManager(const std::string* stored = nullptr) {
    if (stored) Prefs().SetString(SaveManager::SaveKey, *stored);
    if (!scene) scene = &engine.Scenes().CreateScene("Boot");
    auto* save = scene->CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    ListenToUploads(*save);
    return save;
  }
  void ListenToUploads(SaveManager& save) {
    save.OnUploadRequested.Add(&save, [] {
      if (ServicesManager::instance) ServicesManager::instance->OpenCloudSave(true);
    });
  }

  template <class F>
  Writes Observe(F&& step) {
    const std::string sentinel = "<not written>";
    Prefs().SetString(SaveManager::SaveKey, sentinel);
    Prefs().Save();
    int before = cloud.uploads;
    step();
    Writes w;
    std::string now = Prefs().GetString(SaveManager::SaveKey);
    w.local = now != sentinel;
    if (w.local && SaveManager::instance) {
      EXPECT_EQ(now, SaveManager::instance->GetSaveString());
    }
    w.cloud = cloud.uploads - before;
    w.flushed = w.local && !Prefs().Dirty();
    return w;
  }
};

inline void PrintTo(const SaveManager::StorageCounts& c, std::ostream* os) {
  *os << "{encodes " << c.encodes << ", store writes " << c.storeWrites << ", uploads "
      << c.uploadRequests << ", flushes " << c.flushes << "}";
}

// What `step` made `save` do to storage.
template <class F>
SaveManager::StorageCounts CountStorage(const SaveManager& save, F&& step) {
  const SaveManager::StorageCounts before = save.Counts();
  step();
  return save.Counts() - before;
}

// One encode, one store write, one upload request and one flush: a change that is one write.
inline const SaveManager::StorageCounts OneSaveUploadedAndFlushed{1, 1, 1, 1};

inline const Writes NoWrite{false, 0, false};
inline const Writes Local{true, 0, false};
inline const Writes LocalCloud{true, 1, false};
inline const Writes LocalCloudFlush{true, 1, true};
