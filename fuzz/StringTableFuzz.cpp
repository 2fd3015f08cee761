// libFuzzer target of the localisation table reader (StringTable::Load) with the game's two
// locales. Properties checked:
//   nothing crashes or throws; the answer and its one-line error agree;
//   a refused table keeps what it held (here: nothing);
//   every entry of an accepted table reads in both locales without fault.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/localization/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "string table reading";
  const std::string text(reinterpret_cast<const char*>(data), size);
  qf::StringTable table("Fuzz", {{"pl", "Polski"}, {"en", "English"}});
  std::string error;
  bool ok = false;
  try {
    ok = table.Load(text, &error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text);
  if (!ok && !table.StringKeys().empty())
    fuzzing::Broken(Reader, "a refused table kept entries", text, error);
  for (const std::string& key : table.StringKeys()) {
    if (!table.HasString(key)) fuzzing::Broken(Reader, "a listed entry is not there", text, key);
    for (size_t locale = 0; locale < 3; ++locale) {
      (void)table.FindString(key, locale);
      (void)table.FindImage(key, locale);
    }
  }
  return 0;
}
