// libFuzzer target of the jumper tuning reader (JumperTuning::Parse); see AssetFuzz.h for the
// properties.

#include "AssetFuzz.h"
#include "Scenes/JumperTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::FuzzAsset<JumperTuning>("jumper tuning reading", "jumper tuning: ", data, size);
}
