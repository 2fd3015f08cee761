// libFuzzer target of the preference store's file (prefs.json, read by PreferenceStore's
// constructor through Load). Properties checked:
//   nothing crashes, hangs or throws, whatever the file holds: the store opens;
//   what the store holds survives a write and a fresh read unchanged (the file it writes reads
//   back as the same map).

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "preference store reading";
  static const fuzzing::Scratch scratch("prefs");
  const std::string text(reinterpret_cast<const char*>(data), size);
  scratch.Reset();
  scratch.Write("prefs.json", text);
  // A writer delay of hours: only the explicit Save below writes.
  constexpr std::chrono::hours never{24};
  std::map<std::string, std::string> first;
  try {
    qf::PreferenceStore store(scratch.Path(), qf::PreferenceStore::FileOps::Posix(), never);
    first = store.Entries();
    store.SetString("fuzz.marker", "1");
    store.DeleteKey("fuzz.marker");
    if (!store.Save()) fuzzing::Broken(Reader, "the store could not write its file", text);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the store", text, e.what());
  }
  qf::PreferenceStore again(scratch.Path(), qf::PreferenceStore::FileOps::Posix(), never);
  if (again.Entries() != first)
    fuzzing::Broken(Reader, "the store's own file reads back as something else", text);
  return 0;
}
