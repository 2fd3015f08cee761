// libFuzzer target of the JSON form of a save record (SaveStateJson::FromJson, the reader of
// `quillfen save encode FILE.json`). Properties checked:
//   text that is not a record fails with std::invalid_argument only, with a one-line reason;
//   a record that reads encodes to save text that decodes to the same record, and its JSON form
//   reads back to the same record.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "Managers/Save/SaveState.h"
#include "Managers/Save/SaveStateJson.h"
#include "Managers/Save/Serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "save JSON reading";
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveState record;
  try {
    record = SaveStateJson::FromJson(text);
  } catch (const std::invalid_argument& e) {
    fuzzing::CheckAnswer(Reader, false, e.what(), text);
    return 0;
  }
  const std::string encoded = Serializer::Serialize(record);
  SaveState decoded;
  try {
    decoded = Serializer::Deserialize<SaveState>(encoded);
  } catch (const SerializeError& e) {
    fuzzing::Broken(Reader, "the encoded record does not decode", text, e.what());
  }
  if (!(decoded == record))
    fuzzing::Broken(Reader, "the encoded record decodes to another record", text, encoded);
  // The JSON form turns bytes of the seasonal strings that are not UTF-8 into U+FFFD, so only a
  // record that went through it once is compared with its own second reading.
  const std::string json = SaveStateJson::ToJson(record);
  SaveState again;
  try {
    again = SaveStateJson::FromJson(json);
  } catch (const std::invalid_argument& e) {
    fuzzing::Broken(Reader, "the record's own JSON form does not read", text, e.what());
  }
  if (SaveStateJson::ToJson(again) != json)
    fuzzing::Broken(Reader, "the record's JSON form reads as another record", text, json);
  return 0;
}
