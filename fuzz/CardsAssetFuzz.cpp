// libFuzzer target of the cards asset reader (CardsAsset::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "ScriptableObjects/CardsAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<CardsAsset>("cards asset reading", "cards: ", data, size);
}
