#pragma once
// One libFuzzer target per data asset reader: Asset::Parse(text, out, error), the reader behind
// the asset's Load and the app's start-up check. Properties checked:
//   nothing crashes, hangs or throws (every fault is an answer, never an exception);
//   the answer and its one-line error agree and the error opens with the asset's name;
//   an accepted text reads again to an asset the reader accepts (the reader is deterministic).

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"

namespace fuzzing {

template <class Asset>
int FuzzAsset(const char* reader, const std::string& errorPrefix, const uint8_t* data,
              size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Asset out;
  std::string error;
  bool ok = false;
  try {
    ok = Asset::Parse(text, out, error);
  } catch (const std::exception& e) {
    Broken(reader, "an exception escaped the reader", text, e.what());
  }
  CheckAnswer(reader, ok, error, text, errorPrefix);
  if (ok) {
    Asset again;
    std::string second;
    if (!Asset::Parse(text, again, second))
      Broken(reader, "an accepted text is refused when read again", text, second);
  }
  return 0;
}

}  // namespace fuzzing
