// libFuzzer target of `quillfen balance --set FILE.json`: the file read by AssetOverlay::Read,
// then checked and merged onto the shipped assets by AssetOverlay::Apply. Properties checked:
//   nothing crashes or throws; the answers and their one-line errors agree, and a refused
//   overlay leaves the files as they were;
//   a merged file keeps the shipped file's shape: the same overlay applied again onto the
//   merged files is accepted and changes nothing.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Balance/AssetOverlay.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "balance overlay reading";
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json overlay;
  const std::string assets = QF_SOURCE_DIR "/assets";
  AssetOverlay::Files files;
  std::string error;
  bool ok = false;
  try {
    if (!AssetOverlay::Read(text, overlay, error)) {
      fuzzing::CheckAnswer(Reader, false, error, text, "not valid JSON (");
      return 0;
    }
    ok = AssetOverlay::Apply(overlay, assets, files, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the overlay", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text);
  if (!ok) {
    if (!files.empty()) fuzzing::Broken(Reader, "a refused overlay changed the files", text, error);
    return 0;
  }
  AssetOverlay::Files again = files;
  std::string second;
  if (!AssetOverlay::Apply(overlay, assets, again, second))
    fuzzing::Broken(Reader, "an overlay is refused over its own result", text, second);
  if (again != files)
    fuzzing::Broken(Reader, "an overlay applied twice changes more than once", text);
  return 0;
}
