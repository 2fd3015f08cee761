// libFuzzer target of reading the cloud saved game: its bytes back to save text, and that text
// through the save decoder, as `quillfen save from-cloud` and the cloud restore do. Properties:
//   the text has one character per byte, ASCII bytes as themselves and every other byte as '?';
//   the text is plain ASCII, so writing it to the cloud again gives the same bytes;
//   the text either decodes or fails with SerializeError only, and a record that decodes comes
//   back from a cloud round trip of its own text (non-ASCII letters of its strings as '?').

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/SaveState.h"
#include "Managers/Save/Serializer.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& text) {
  std::fprintf(stderr, "cloud save reading broken: %s\n--- text ---\n%s\n", what, text.c_str());
  std::abort();
}

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::string text = CloudSaveBytes::ToText(bytes);
  if (text.size() != size) Broken("not one character per byte", text);
  for (size_t i = 0; i < size; ++i) {
    const char want = data[i] < 0x80 ? static_cast<char>(data[i]) : '?';
    if (text[i] != want) Broken("a byte read back as the wrong character", text);
  }
  const std::vector<uint8_t> again = CloudSaveBytes::FromText(text);
  if (std::string(again.begin(), again.end()) != text)
    Broken("the text does not write back to its bytes", text);

  SaveState record;
  try {
    record = Serializer::Deserialize<SaveState>(text);
  } catch (const SerializeError&) {
    return 0;
  }
  // Character references can put non-ASCII letters into strings; the cloud copy turns them to '?'.
  const std::string encoded = Serializer::Serialize(record);
  const std::vector<uint8_t> cloud = CloudSaveBytes::FromText(encoded);
  const std::string back = CloudSaveBytes::ToText(cloud);
  SaveState restored;
  try {
    restored = Serializer::Deserialize<SaveState>(back);
  } catch (const SerializeError& e) {
    Broken(e.what(), back);
  }
  if (IsAscii(encoded) && !(restored == record))
    Broken("an ASCII record changed on its way through the cloud", back);
  return 0;
}
