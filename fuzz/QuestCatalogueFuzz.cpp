// libFuzzer target of the quest catalogue reader (QuestCatalogue::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<QuestCatalogue>("quest catalogue reading", "", data, size);
}
