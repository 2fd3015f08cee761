// libFuzzer target of the save decoder. Properties checked on every input that decodes:
//   decode(encode(r)) == r, encode is stable, and the cloud copy of the encoded text decodes too.
// Inputs that do not decode must fail with SerializeError only (anything else escapes and stops
// the run).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/SaveState.h"
#include "Managers/Save/Serializer.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& text) {
  std::fprintf(stderr, "save round trip broken: %s\n--- encoded text ---\n%s\n", what,
               text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  SaveState first;
  try {
    first = Serializer::Deserialize<SaveState>(input);
  } catch (const SerializeError&) {
    return 0;
  }

  std::string text = Serializer::Serialize(first);
  SaveState second;
  try {
    second = Serializer::Deserialize<SaveState>(text);
  } catch (const SerializeError& e) {
    Broken(e.what(), text);
  }
  if (!(second == first)) Broken("the record read back differs", text);
  if (Serializer::Serialize(second) != text) Broken("encoding is not stable", text);

  std::string cloud = CloudSaveBytes::ToText(CloudSaveBytes::FromText(text));
  try {
    (void)Serializer::Deserialize<SaveState>(cloud);
  } catch (const SerializeError& e) {
    Broken(e.what(), cloud);
  }
  return 0;
}
