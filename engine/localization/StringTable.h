#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Locale.h"

namespace qf {

// One table of localized entries: for every entry key, a text per locale, and optionally an image
// name per locale (localized images). Read from JSON of the form
//   { "strings": { "key": { "pl": "…", "en": "…" } }, "images": { "key": { "pl": "sprite", … } } }
// Locales are addressed by their index in the list the table was loaded with.
class StringTable {
 public:
  StringTable() = default;
  StringTable(std::string name, std::vector<Locale> locales)
      : name(std::move(name)), locales(std::move(locales)) {}

  // Parses `json`; on a malformed document answers false with a one-line reason in `*error` and
  // keeps the table as it was.
  bool Load(std::string_view json, std::string* error = nullptr);

  const std::string& Name() const { return name; }
  // The text of `key` in locale `locale`, or nullptr when the table has none for that locale.
  const std::string* FindString(std::string_view key, size_t locale) const;
  const std::string* FindImage(std::string_view key, size_t locale) const;
  bool HasString(std::string_view key) const { return strings.contains(std::string(key)); }
  std::vector<std::string> StringKeys() const;
  void SetString(const std::string& key, size_t locale, std::string text);
  void SetImage(const std::string& key, size_t locale, std::string spriteName);

 private:
  using PerLocale = std::vector<std::string>;  // "" = not translated
  static const std::string* Pick(const std::map<std::string, PerLocale, std::less<>>& m,
                                 std::string_view key, size_t locale);
  std::string name;
  std::vector<Locale> locales;
  std::map<std::string, PerLocale, std::less<>> strings;
  std::map<std::string, PerLocale, std::less<>> images;
};

}  // namespace qf
