// libFuzzer target of the save decoder. Properties checked on every input that decodes:
//   decode(encode(r)) == r, encode is stable, and the cloud copy of the encoded text decodes too;
//   a comment put in front of the root, which takes the text past the decoder's quick reading of
//   plain text and through the document tree, changes neither the verdict nor the record.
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

  // Where the comment may go without changing what the tree reading makes of the text: right
  // after an exact declaration, or at the start of a text that opens with the root.
  constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
  size_t at = std::string_view::npos;
  if (input.substr(0, Declaration.size()) == Declaration)
    at = Declaration.size();
  else if (input.substr(0, 10) == "<SaveState")
    at = 0;
  if (at != std::string_view::npos) {
    std::string commented(input);
    commented.insert(at, "<!-- -->");
    try {
      if (!(Serializer::Deserialize<SaveState>(commented) == first))
        Broken("the tree reading gives another record", commented);
    } catch (const SerializeError& e) {
      Broken(e.what(), commented);
    }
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
