/*
 * Stores each entry as a vector of texts indexed by locale, with strings and images in separate
 * maps of the same shape. Lookups share Pick, which treats a missing key, an index past the vector
 * and an empty text alike as not translated. Load builds new maps and swaps them in only once the
 * whole document has passed its checks.
 */
#include "engine/localization/StringTable.h"

#include <nlohmann/json.hpp>

namespace qf {

const std::string* StringTable::Pick(const std::map<std::string, PerLocale, std::less<>>& m,
                                     std::string_view key, size_t locale) {
  auto it = m.find(key);
  if (it == m.end() || locale >= it->second.size() || it->second[locale].empty()) return nullptr;
  // Points into the map, so the result lasts only until that entry is set again or the table is
  // loaded or destroyed.
  return &it->second[locale];
}

const std::string* StringTable::FindString(std::string_view key, size_t locale) const {
  return Pick(strings, key, locale);
}

const std::string* StringTable::FindImage(std::string_view key, size_t locale) const {
  return Pick(images, key, locale);
}

std::vector<std::string> StringTable::StringKeys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : strings) keys.push_back(k);
  return keys;
}

void StringTable::SetString(const std::string& key, size_t locale, std::string text) {
  auto& v = strings[key];
  // Setting locale 1 of a new key grows the vector to two; slot 0 stays empty and reads as not
  // translated.
  if (v.size() <= locale) v.resize(locale + 1);
  v[locale] = std::move(text);
}

void StringTable::SetImage(const std::string& key, size_t locale, std::string spriteName) {
  auto& v = images[key];
  if (v.size() <= locale) v.resize(locale + 1);
  v[locale] = std::move(spriteName);
}

bool StringTable::Load(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("the top level must be an object");
  std::map<std::string, PerLocale, std::less<>> newStrings, newImages;
  for (const char* section : {"strings", "images"}) {
    auto sec = doc.find(section);
    // A section may be absent; its map is then replaced by an empty one.
    if (sec == doc.end()) continue;
    if (!sec->is_object()) return fail(std::string("\"") + section + "\" must be an object");
    auto& target = std::string_view(section) == "strings" ? newStrings : newImages;
    for (auto& [key, perLocale] : sec->items()) {
      if (!perLocale.is_object())
        return fail("entry \"" + key + "\" must map locale codes to texts");
      PerLocale texts(locales.size());
      for (auto& [code, text] : perLocale.items()) {
        if (!text.is_string())
          return fail("entry \"" + key + "\" has a non-text value for \"" + code + "\"");
        // Codes outside the locale list are ignored. With "pl" and "en" listed, an entry holding
        // only "en" and "de" becomes an empty text followed by the English one.
        for (size_t i = 0; i < locales.size(); ++i)
          if (locales[i].code == code) texts[i] = text.get<std::string>();
      }
      target[key] = std::move(texts);
    }
  }
  strings = std::move(newStrings);
  images = std::move(newImages);
  return true;
}

}  // namespace qf
