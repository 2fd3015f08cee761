/*
 * Reads a theme from JSON and checks it on the way. Load fetches the text and hands it to Parse,
 * which checks the sections and then fills colours, text styles and looks. Colours must come
 * first, because styles and looks resolve colour names against those already read. The first fault
 * ends the reading with one line in `error`. Fields left out keep the defaults of their structs.
 */
#include "engine/ui/ThemeFile.h"

#include "engine/ui/detail/UiFileRead.h"

namespace qf {
namespace {

using nlohmann::json;

// Lays the fields present in `j` over the defaults in `s`. Each field is tested with contains
// first, since indexing a const json with a missing key is not allowed. On a fault `why` holds the
// reason, and Parse adds the entry's path.
bool ReadStyle(const json& j, const ThemeFile& theme, ThemeTextStyle& s, std::string& why) {
  if (!detail::OnlyKeys(j,
                        {"fontSize", "color", "bold", "bestFit", "bestFitMin", "shadow",
                         "alignment", "lineSpacing", "growsWithLargerText"},
                        why))
    return false;
  if (j.contains("fontSize")) {
    if (!detail::WholeIn(j["fontSize"], 1, detail::MaxCount)) {
      why = "fontSize must be a positive whole number, at most " + std::to_string(detail::MaxCount);
      return false;
    }
    s.fontSize = static_cast<int>(j["fontSize"].get<int64_t>());
  }
  if (j.contains("color") && !detail::ReadColor(j["color"], theme.colors, s.color, why))
    return false;
  // Pairing each key with a pointer to its field lets the three booleans share one check and one
  // message.
  for (auto [key, field] : {std::pair{"bold", &s.bold}, std::pair{"bestFit", &s.bestFit},
                            std::pair{"growsWithLargerText", &s.growsWithLargerText}})
    if (j.contains(key)) {
      if (!j[key].is_boolean()) {
        why = std::string(key) + " must be true or false";
        return false;
      }
      *field = j[key].get<bool>();
    }
  if (j.contains("bestFitMin")) {
    // 0 is allowed here, unlike for fontSize, because BestFitMinSize reads it as half the font
    // size: 48 gives 24, while 20 gives 16.
    if (!detail::WholeIn(j["bestFitMin"], 0, detail::MaxCount)) {
      why = "bestFitMin must be a whole number, at least 0 and at most " +
            std::to_string(detail::MaxCount);
      return false;
    }
    s.bestFitMin = static_cast<int>(j["bestFitMin"].get<int64_t>());
  }
  if (j.contains("shadow")) {
    const json& sh = j["shadow"];
    if (!detail::OnlyKeys(sh, {"color", "offset"}, why)) {
      why = "shadow: " + why;
      return false;
    }
    // Naming "shadow" is what turns it on; a colour or offset left out keeps its default.
    s.shadow = true;
    if (sh.contains("color") && !detail::ReadColor(sh["color"], theme.colors, s.shadowColor, why))
      return false;
    if (sh.contains("offset") && !detail::ReadVector2(sh["offset"], s.shadowOffset, why)) {
      why = "shadow offset " + why;
      return false;
    }
  }
  if (j.contains("alignment") && !detail::ReadAlignment(j["alignment"], s.alignment, why))
    return false;
  if (j.contains("lineSpacing")) {
    // The range test comes first so that get runs only on a number; the second test then excludes
    // 0 itself.
    if (!detail::NumberIn(j["lineSpacing"], 0.0, 100.0) || j["lineSpacing"].get<double>() <= 0.0) {
      why = "lineSpacing must be a number above 0, at most 100";
      return false;
    }
    s.lineSpacing = j["lineSpacing"].get<float>();
  }
  return true;
}

bool ReadLook(const json& j, const ThemeFile& theme, const SpriteCatalog& sprites, ThemeLook& l,
              std::string& why) {
  if (!detail::OnlyKeys(j, {"sprite", "color", "pressed", "disabled"}, why)) return false;
  if (j.contains("sprite")) {
    if (!j["sprite"].is_string()) {
      why = "sprite must be a sprite name";
      return false;
    }
    l.sprite = j["sprite"].get<std::string>();
    // An empty name passes as a plain colour block. Without a `Has` callback, any other name
    // counts as unknown.
    if (!l.sprite.empty() && !(sprites.Has && sprites.Has(l.sprite))) {
      why = "unknown sprite \"" + l.sprite + "\"";
      return false;
    }
  }
  for (auto [key, field] : {std::pair{"color", &l.color}, std::pair{"pressed", &l.pressed},
                            std::pair{"disabled", &l.disabled}})
    if (j.contains(key) && !detail::ReadColor(j[key], theme.colors, *field, why)) {
      if (std::string(key) != "color") why = std::string(key) + ": " + why;
      return false;
    }
  return true;
}

}  // namespace

bool ThemeFile::Parse(const std::string& text, const std::string& path,
                      const SpriteCatalog& sprites, ThemeFile& out, std::string& error) {
  // Clears what an earlier read left. After a fault `out` may still hold the entries read so far,
  // so callers must go by the result.
  out = ThemeFile{};
  out.path = path;
  // With exceptions turned off, bad syntax gives a discarded value, tested below.
  const json doc = json::parse(text, nullptr, false);
  std::string why;
  // Reads `why` by reference, so the reason must be set before the call.
  auto fail = [&](const std::string& where) {
    error = path + ": " + where + ": " + why;
    return false;
  };
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return fail("(file)");
  }
  if (!detail::OnlyKeys(doc, {"colors", "textStyles", "looks"}, why)) return fail("(file)");
  // Checked before the loops, because it.key() throws on anything but an object.
  for (const char* section : {"colors", "textStyles", "looks"})
    if (doc.contains(section) && !doc[section].is_object()) {
      why = "must be an object of named entries";
      return fail(section);
    }
  if (doc.contains("colors"))
    for (auto it = doc["colors"].begin(); it != doc["colors"].end(); ++it) {
      Color c;
      // The empty name table means a colour here cannot refer to another entry, so the order of
      // the entries doesn't matter.
      if (!detail::ReadColor(it.value(), {}, c, why)) return fail("colors/" + it.key());
      out.colors[it.key()] = c;
    }
  if (doc.contains("textStyles"))
    for (auto it = doc["textStyles"].begin(); it != doc["textStyles"].end(); ++it)
      if (!ReadStyle(it.value(), out, out.textStyles[it.key()], why))
        return fail("textStyles/" + it.key());
  if (doc.contains("looks"))
    for (auto it = doc["looks"].begin(); it != doc["looks"].end(); ++it)
      if (!ReadLook(it.value(), out, sprites, out.looks[it.key()], why))
        return fail("looks/" + it.key());
  return true;
}

bool ThemeFile::Load(const std::string& path, const SpriteCatalog& sprites, ThemeFile& out,
                     std::string& error) {
  std::string text, why;
  // When reading fails, `out` is left untouched, unlike after a fault in Parse.
  if (!detail::ReadUiFile(path, text, why)) {
    error = path + ": (file): " + why;
    return false;
  }
  return Parse(text, path, sprites, out, error);
}

}  // namespace qf
