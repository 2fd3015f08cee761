// libFuzzer target of the theme reader (ThemeFile::Parse). Properties checked:
//   nothing crashes or throws; the answer and its one-line error agree, and the error opens with
//   the file's path;
//   an accepted theme holds colours in 0..1, font sizes from 1, line spacings above 0 and
//   finite shadow offsets.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/ThemeFile.h"

namespace {

constexpr const char* Reader = "theme reading";

bool InUnit(float v) { return v >= 0.f && v <= 1.f; }
bool InUnit(const qf::Color& c) { return InUnit(c.r) && InUnit(c.g) && InUnit(c.b) && InUnit(c.a); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qf::SpriteCatalog sprites{[](const std::string& n) { return n != "missing"; },
                                         [](const std::string&) { return qf::SpritePtr(); }};
  const std::string text(reinterpret_cast<const char*>(data), size);
  qf::ThemeFile theme;
  std::string error;
  bool ok = false;
  try {
    ok = qf::ThemeFile::Parse(text, "ui/theme.json", sprites, theme, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text, "ui/theme.json: ");
  if (!ok) return 0;
  for (const auto& [name, c] : theme.colors)
    if (!InUnit(c)) fuzzing::Broken(Reader, "an accepted colour lies outside 0..1", text, name);
  for (const auto& [name, s] : theme.textStyles) {
    if (s.fontSize < 1 || s.bestFitMin < 0 || !(s.lineSpacing > 0.f) ||
        !std::isfinite(s.lineSpacing) || !InUnit(s.color) || !InUnit(s.shadowColor) ||
        !std::isfinite(s.shadowOffset.x) || !std::isfinite(s.shadowOffset.y))
      fuzzing::Broken(Reader, "an accepted text style holds an impossible value", text, name);
  }
  return 0;
}
