// libFuzzer target of the locale list (locales.json) as the localisation settings read it, beside
// one fixed table. Properties checked:
//   nothing crashes or throws: a malformed list falls back to the two built-in locales;
//   there is always at least one locale, each with a code, and the selected one is among them;
//   texts still resolve (the fixed entry, or its key when the selected locale lacks it).

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/localization/LocalizationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "locale list reading";
  static const fuzzing::Scratch scratch("locales");
  static const bool tableWritten = [] {
    scratch.Write("UI.json", R"({"strings": {"hello": {"pl": "Cześć", "en": "Hello"}}})");
    return true;
  }();
  (void)tableWritten;
  const std::string text(reinterpret_cast<const char*>(data), size);
  scratch.Write("locales.json", text);
  qf::LocalizationSettings::Reset();
  qf::LocalizationSettings::SetTablesDirectory(scratch.Path());
  try {
    const auto& locales = qf::LocalizationSettings::AvailableLocales();
    if (locales.empty()) fuzzing::Broken(Reader, "no locale at all", text);
    for (const qf::Locale& l : locales)
      if (l.code.empty()) fuzzing::Broken(Reader, "a locale without a code", text, l.name);
    const int selected = qf::LocalizationSettings::SelectedLocaleIndex();
    if (selected < 0 || selected >= static_cast<int>(locales.size()))
      fuzzing::Broken(Reader, "the selected locale is not in the list", text,
                      std::to_string(selected));
    const std::string hello = qf::LocalizationSettings::GetLocalizedString("UI", "hello");
    if (hello.empty()) fuzzing::Broken(Reader, "a text resolved to nothing", text);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  return 0;
}
