// libFuzzer target of the ads asset reader (AdsAsset::Parse); see AssetFuzz.h for the properties.

#include "AssetFuzz.h"
#include "ScriptableObjects/AdsAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<AdsAsset>("ads asset reading", "ads: ", data, size);
}
