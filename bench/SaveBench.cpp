// Decode and encode of a full save record, beside pugixml's own parse and save of the same text.
// The pugixml figures are the floor: decoding is a parse plus the field walk, encoding builds the
// same tree and saves it. (This file reaches pugixml directly only to measure that floor.)

#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "Managers/Save/SaveState.h"
#include "Managers/Save/Serializer.h"
#include "Managers/SaveManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// A long-played record: every field set, all 30 seasonal tiers claimed, a dozen ended events.
SaveState FullRecord() {
  SaveState s = SaveManager::CreateNewSave("English");
  s.tutorialDone = true;
  s.coins = 1234567;
  s.gems = 4321;
  s.highscore = 98765;
  s.dropperHighscore = 45678;
  s.boostCount = 12;
  s.magnetCount = 7;
  s.doubleCoinsCount = 3;
  s.skinsOwned = -1;
  s.skinsOwned32to63 = 0x0FFF;
  s.environmentsOwned = 0xFF;
  s.skinActive = 37;
  s.environmentActive = 5;
  s.level = 24;
  s.questsDoneCount = 9;
  s.activeQuestIdsJumper = std::vector<int>{31, 40, 52};
  s.gamesInRowDoneJumper = std::vector<int>{2, 0, 4};
  s.quests0to31 = -1;
  s.quests32to63 = 0x1FFFFF;
  s.levelDropper = 11;
  s.activeQuestIdsDropper = std::vector<int>{12, 17, 33};
  s.gamesInRowDoneDropper = std::vector<int>{1, 1, 0};
  s.quests0to31Dropper = 0x3FFFF;
  s.lastDailyRewardOption = 4;
  s.dailyRewardClaimDay = 212;
  s.dailyOffer1ClaimDay = 211;
  s.dailyOffer2ClaimDay = 200;
  s.lastKeysChestOpenDay = 210;
  s.keys = 2;
  s.cards = 0x7FFF;
  s.currentSeasonalEventId = "summer-2024";
  s.currentSeasonalEventLevel = 30;
  s.currentSeasonalEventPickupsCount = 18;
  for (int tier = 0; tier < 30; ++tier) s.currentSeasonalEventClaimedRewards.insert(tier);
  for (const char* id : {"halloween-2022", "winter-2022", "spring-2023", "summer-2023",
                         "halloween-2023", "winter-2023", "spring-2024", "easter-2023",
                         "easter-2024", "valentines-2023", "valentines-2024", "autumn-2023"})
    s.endedSeasonalEvents.insert(id);
  s.activeQuestId0 = 3;
  s.activeQuestId1 = 4;
  s.activeQuestId2 = 5;
  s.gamesInRowDone0 = 1;
  return s;
}

const std::string& FullText() {
  static const std::string text = Serializer::Serialize(FullRecord());
  return text;
}

class StringWriter final : public pugi::xml_writer {
 public:
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

void SaveDecode(benchmark::State& st) {
  const std::string& text = FullText();
  for (auto _ : st) benchmark::DoNotOptimize(Serializer::Deserialize<SaveState>(text));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}

void PugixmlParse(benchmark::State& st) {
  const std::string& text = FullText();
  for (auto _ : st) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}

void SaveEncode(benchmark::State& st) {
  SaveState s = FullRecord();
  for (auto _ : st) benchmark::DoNotOptimize(Serializer::Serialize(s));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * FullText().size()));
}

void PugixmlSave(benchmark::State& st) {
  const std::string& text = FullText();
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                  pugi::encoding_utf8);
  for (auto _ : st) {
    StringWriter w;
    doc.save(w, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    benchmark::DoNotOptimize(w.out);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}

// A skin bought for coins on a long-played record: the price, the unlocked skin and wearing it.
// `separate` replays the writes the purchase made before it was one transaction (the debit saved
// and uploaded, the unlock saved and uploaded, saved again and flushed, wearing it saved again);
// otherwise it is one transaction. The store is in memory, so the figures are the encodes, the
// store writes and the upload hand-offs, without the disk. Counters per purchase.
void SkinPurchase(benchmark::State& st, bool separate) {
  qf::Log::SetEcho(false);
  qf::EngineOptions o;
  o.headless = true;
  o.persistPreferences = false;
  qf::Engine engine(o);
  qf::Scene& scene = engine.Scenes().CreateScene("Bench");
  auto* save = scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  int uploads = 0;
  save->OnUploadRequested.Add([&uploads] { ++uploads; });
  save->state = FullRecord();
  save->state.skinsOwned32to63 = 0;
  const SaveManager::StorageCounts before = save->Counts();
  int id = 32;
  for (auto _ : st) {
    save->state.coins = 1000;
    if (separate) {
      save->AddCurrency(Currency::coins, -100);
      save->state.skinsOwned32to63 |= 1 << (id - 32);
      save->Save(true);
      save->Save(false);
      save->FlushToDisk();
      save->state.skinActive = id;
      save->Save(false);
    } else {
      SaveManager::Transaction purchase(save);
      save->SubtractCurrency(Currency::coins, 100);
      save->UnlockSkin(PacketType::player, id);
      save->SetActiveSkin(PacketType::player, id);
    }
    if (++id == 64) {
      id = 32;
      save->state.skinsOwned32to63 = 0;
    }
  }
  const SaveManager::StorageCounts done = save->Counts() - before;
  const auto perPurchase = [&](int n) {
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(st.iterations()));
  };
  st.counters["encodes"] = perPurchase(done.encodes);
  st.counters["store_writes"] = perPurchase(done.storeWrites);
  st.counters["uploads"] = perPurchase(uploads);
  st.counters["flushes"] = perPurchase(done.flushes);
}

void SkinPurchaseSeparateWrites(benchmark::State& st) { SkinPurchase(st, true); }
void SkinPurchaseOneTransaction(benchmark::State& st) { SkinPurchase(st, false); }

}  // namespace

BENCHMARK(SkinPurchaseSeparateWrites);
BENCHMARK(SkinPurchaseOneTransaction);
BENCHMARK(SaveDecode);
BENCHMARK(PugixmlParse);
BENCHMARK(SaveEncode);
BENCHMARK(PugixmlSave);
