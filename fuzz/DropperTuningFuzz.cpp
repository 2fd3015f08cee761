// libFuzzer target of the dropper tuning reader (DropperTuning::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "Scenes/DropperTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<DropperTuning>("dropper tuning reading", "dropper tuning: ", data,
                                           size);
}
