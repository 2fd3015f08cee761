// libFuzzer target of the screen file reader (ScreenFile::Parse) against the shipped theme.
// Properties checked:
//   nothing crashes or throws; the answer and its one-line error agree, and the error opens with
//   the file's path;
//   an accepted file holds only numbers a screen can mean: every position, size, anchor, pivot,
//   rotation, inset, fill and slider value finite and within the screen reader's reach, the
//   dropdown's value one of its options.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/ThemeFile.h"

namespace {

constexpr const char* Reader = "screen file reading";
constexpr double Reach = 100000.0;

// Sprites: every name but "missing" exists, so both answers stay reachable.
const qf::SpriteCatalog& Sprites() {
  static const qf::SpriteCatalog sprites{[](const std::string& n) { return n != "missing"; },
                                         [](const std::string&) { return qf::SpritePtr(); }};
  return sprites;
}

const qf::ThemeFile& Theme() {
  static const qf::ThemeFile theme = [] {
    qf::ThemeFile t;
    std::string error;
    if (!qf::ThemeFile::Load(QF_SOURCE_DIR "/assets/ui/theme.json", Sprites(), t, error))
      fuzzing::Broken(Reader, "the shipped theme does not read", "", error);
    return t;
  }();
  return theme;
}

bool Fits(float v) { return std::isfinite(v) && std::fabs(v) <= Reach; }
bool Fits(qf::Vector2 v) { return Fits(v.x) && Fits(v.y); }

void CheckElement(const qf::ScreenElement& e, const std::string& text) {
  if (!Fits(e.anchorMin) || !Fits(e.anchorMax) || !Fits(e.pivot) || !Fits(e.position) ||
      !Fits(e.size) || !Fits(e.rotation) || (e.stretch && !Fits(*e.stretch)))
    fuzzing::Broken(Reader, "an accepted element lies outside any screen", text, e.name);
  if (!(e.fillAmount >= 0.f && e.fillAmount <= 1.f))
    fuzzing::Broken(Reader, "an accepted fill amount lies outside 0..1", text, e.name);
  if (!Fits(e.sliderMin) || !Fits(e.sliderMax) || !(e.sliderMin <= e.sliderValue) ||
      !(e.sliderValue <= e.sliderMax))
    fuzzing::Broken(Reader, "an accepted slider holds an impossible value", text, e.name);
  if (!e.options.empty() &&
      (e.dropdownValue < 0 || e.dropdownValue >= static_cast<int>(e.options.size())))
    fuzzing::Broken(Reader, "an accepted dropdown's value is none of its options", text, e.name);
  for (const qf::ScreenElement& c : e.children) CheckElement(c, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qf::ScreenFile file;
  std::string error;
  bool ok = false;
  try {
    ok = qf::ScreenFile::Parse(text, "ui/Fuzz.json", Theme(), Sprites(), file, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text, "ui/Fuzz.json: ");
  if (ok) CheckElement(file.root, text);
  return 0;
}
