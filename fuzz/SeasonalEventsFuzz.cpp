// libFuzzer target of the seasonal event catalogue reader (SeasonalEventCatalogue::Parse); see
// AssetFuzz.h for the properties.

#include "AssetFuzz.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<SeasonalEventCatalogue>("seasonal event catalogue reading", "", data,
                                                    size);
}
