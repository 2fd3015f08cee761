// libFuzzer target of the catalogue asset reader (CatalogueAsset::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "ScriptableObjects/CatalogueAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<CatalogueAsset>("catalogue asset reading", "catalogue: ", data, size);
}
