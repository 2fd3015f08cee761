// libFuzzer target of the daily asset reader (DailyAsset::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "ScriptableObjects/DailyAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<DailyAsset>("daily asset reading", "daily: ", data, size);
}
