#include "engine/ui/ScreenFile.h"

#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/detail/UiFileRead.h"

namespace qf {
namespace {

using nlohmann::json;

const char* const KindNames[] = {"element", "panel", "image", "text", "button"};

const char* KindName(ScreenElementKind k) { return KindNames[static_cast<int>(k)]; }

struct Reader {
  const ThemeFile& theme;
  const SpriteCatalog& sprites;
  std::set<std::string> names;
  std::string where, why;
  bool usesKeys = false;

  bool String(const json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      why = std::string(key) + " must be text";
      return false;
    }
    out = j[key].get<std::string>();
    return true;
  }
  bool Bool(const json& j, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
      why = std::string(key) + " must be true or false";
      return false;
    }
    out = j[key].get<bool>();
    return true;
  }
  bool Vec(const json& j, const char* key, Vector2& out) {
    if (j.contains(key) && !detail::ReadVector2(j[key], out, why)) {
      why = std::string(key) + " " + why;
      return false;
    }
    return true;
  }

  bool Fill(const json& j, ScreenElement& e) {
    if (!detail::OnlyKeys(j, {"method", "origin", "amount", "clockwise"}, why)) {
      why = "fill: " + why;
      return false;
    }
    e.imageType = ImageType::Filled;
    std::string method = "horizontal", origin = "left";
    if (!String(j, "method", method) || !String(j, "origin", origin)) return false;
    if (method == "horizontal")
      e.fillMethod = FillMethod::Horizontal;
    else if (method == "vertical")
      e.fillMethod = FillMethod::Vertical;
    else if (method == "radial360")
      e.fillMethod = FillMethod::Radial360;
    else {
      why = "fill method must be horizontal, vertical or radial360";
      return false;
    }
    const char* origins[] = {"left", "right", "bottom", "top"};
    bool known = false;
    for (int i = 0; i < 4; ++i)
      if (origin == origins[i]) {
        e.fillOrigin = static_cast<FillOrigin>(i);
        known = true;
      }
    if (!known) {
      why = "fill origin must be left, right, bottom or top";
      return false;
    }
    if (j.contains("amount")) {
      if (!j["amount"].is_number() || j["amount"].get<float>() < 0.f ||
          j["amount"].get<float>() > 1.f) {
        why = "fill amount must be a number from 0 to 1";
        return false;
      }
      e.fillAmount = j["amount"].get<float>();
    }
    return Bool(j, "clockwise", e.fillClockwise);
  }

  bool Element(const json& j, const std::string& parentPath, ScreenElement& e) {
    where = parentPath.empty() ? "(root)" : parentPath + "/(unnamed)";
    if (!j.is_object()) {
      why = "an element must be an object";
      return false;
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      why = "an element needs a \"name\"";
      return false;
    }
    e.name = j["name"].get<std::string>();
    const std::string path = parentPath.empty() ? e.name : parentPath + "/" + e.name;
    where = path;
    if (!detail::OnlyKeys(
            j,
            {"name", "kind",    "anchor",         "anchorMin", "anchorMax", "pivot",    "position",
             "size", "stretch", "style",          "look",      "sprite",    "color",    "text",
             "key",  "raycast", "preserveAspect", "fill",      "active",    "children", "safeArea"},
            why))
      return false;
    if (!names.insert(e.name).second) {
      why = "the name \"" + e.name + "\" is used twice in the file";
      return false;
    }
    std::string kind = "element";
    if (!String(j, "kind", kind)) return false;
    bool known = false;
    for (int i = 0; i < 5; ++i)
      if (kind == KindNames[i]) {
        e.kind = static_cast<ScreenElementKind>(i);
        known = true;
      }
    if (!known) {
      why = "unknown kind \"" + kind + "\" (element, panel, image, text or button)";
      return false;
    }
    if (j.contains("anchor")) {
      if (!Vec(j, "anchor", e.anchorMin)) return false;
      e.anchorMax = e.pivot = e.anchorMin;
    }
    if (!Vec(j, "anchorMin", e.anchorMin) || !Vec(j, "anchorMax", e.anchorMax) ||
        !Vec(j, "pivot", e.pivot) || !Vec(j, "position", e.position) || !Vec(j, "size", e.size))
      return false;
    if (j.contains("stretch")) {
      if (!j["stretch"].is_number()) {
        why = "stretch must be a number (the inset)";
        return false;
      }
      e.stretch = j["stretch"].get<float>();
    }
    if (!String(j, "style", e.style) || !String(j, "look", e.look) ||
        !String(j, "sprite", e.sprite) || !String(j, "text", e.text) || !String(j, "key", e.key))
      return false;
    const bool isText = e.kind == ScreenElementKind::Text;
    const bool hasLabel = isText || e.kind == ScreenElementKind::Button;
    const bool hasImage = e.kind == ScreenElementKind::Panel ||
                          e.kind == ScreenElementKind::Image || e.kind == ScreenElementKind::Button;
    if (!e.style.empty() && !hasLabel) {
      why = "only texts and buttons take a style";
      return false;
    }
    if (!e.style.empty() && !theme.textStyles.count(e.style)) {
      why = "unknown style \"" + e.style + "\" (not in " + theme.path + ")";
      return false;
    }
    if ((!e.text.empty() || !e.key.empty()) && !hasLabel) {
      why = "only texts and buttons take a text or key";
      return false;
    }
    usesKeys = usesKeys || !e.key.empty();
    if ((!e.look.empty() || !e.sprite.empty() || j.contains("fill") ||
         j.contains("preserveAspect")) &&
        !hasImage) {
      why = "only panels, images and buttons take a look, sprite, fill or preserveAspect";
      return false;
    }
    if (!e.look.empty() && !theme.looks.count(e.look)) {
      why = "unknown look \"" + e.look + "\" (not in " + theme.path + ")";
      return false;
    }
    if (!e.sprite.empty() && !(sprites.Has && sprites.Has(e.sprite))) {
      why = "unknown sprite \"" + e.sprite + "\"";
      return false;
    }
    if (j.contains("color")) {
      Color c;
      if (!detail::ReadColor(j["color"], theme.colors, c, why)) return false;
      e.color = c;
    }
    if (j.contains("raycast")) {
      bool r = false;
      if (!Bool(j, "raycast", r)) return false;
      e.raycastTarget = r;
    }
    if (!Bool(j, "preserveAspect", e.preserveAspect) || !Bool(j, "active", e.active)) return false;
    if (!Bool(j, "safeArea", e.safeArea)) return false;
    if (j.contains("fill") && !Fill(j["fill"], e)) return false;
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        why = "children must be a list of elements";
        return false;
      }
      for (const json& c : j["children"]) {
        e.children.emplace_back();
        if (!Element(c, path, e.children.back())) return false;
      }
    }
    return true;
  }
};

const ScreenElement* FindIn(const ScreenElement& e, const std::string& name) {
  if (e.name == name) return &e;
  for (const ScreenElement& c : e.children)
    if (const ScreenElement* f = FindIn(c, name)) return f;
  return nullptr;
}

void ApplyStyle(Text* t, const ThemeTextStyle& s) {
  t->SetFontSize(s.fontSize);
  t->SetColor(s.color);
  t->SetBold(s.bold);
  t->SetBestFit(s.bestFit, s.BestFitMinSize());
  t->SetAlignment(s.alignment);
  if (s.shadow) t->SetShadow(s.shadowColor, s.shadowOffset);
}

struct Builder {
  const ScreenFile& file;
  const ThemeFile& theme;
  const SpriteCatalog& sprites;
  std::map<std::string, GameObject*>& byName;

  void SetLabel(Text* t, const ScreenElement& e) {
    if (!e.style.empty()) ApplyStyle(t, theme.textStyles.at(e.style));
    if (!e.key.empty())
      t->gameObject()->AddComponent<LocalizedText>(LocalizedString{file.table, e.key, {}});
    else
      t->SetText(e.text);
  }

  GameObject* Build(GameObject* parent, const ScreenElement& e) {
    SpritePtr sprite;
    Color color = Color::White();
    if (!e.look.empty()) {
      const ThemeLook& look = theme.looks.at(e.look);
      if (!look.sprite.empty() && sprites.Get) sprite = sprites.Get(look.sprite);
      color = look.color;
    }
    if (!e.sprite.empty() && sprites.Get) sprite = sprites.Get(e.sprite);
    if (e.color) color = *e.color;

    GameObject* go = nullptr;
    Image* image = nullptr;
    switch (e.kind) {
      case ScreenElementKind::Element:
        go = UiBuilder::Element(parent, e.name);
        break;
      case ScreenElementKind::Panel:
      case ScreenElementKind::Image:
        image = UiBuilder::AddImage(parent, e.name, sprite, color);
        go = image->gameObject();
        break;
      case ScreenElementKind::Text: {
        Text* t = UiBuilder::Label(parent, e.name, "", ThemeTextStyle{}.fontSize, color);
        if (e.style.empty()) ApplyStyle(t, ThemeTextStyle{});
        SetLabel(t, e);
        if (e.color) t->SetColor(*e.color);
        if (e.raycastTarget) t->SetRaycastTarget(*e.raycastTarget);
        go = t->gameObject();
        break;
      }
      case ScreenElementKind::Button: {
        const bool labelled = !e.text.empty() || !e.key.empty();
        Button* b = UiBuilder::Button(parent, e.name, labelled ? " " : "", sprite);
        go = b->gameObject();
        image = go->GetComponent<Image>();
        if (image && (e.color || !e.look.empty())) image->SetColor(color);
        if (labelled)
          if (Text* label = b->GetComponentInChildren<Text>(true)) SetLabel(label, e);
        break;
      }
    }
    if (image) {
      if (e.raycastTarget) image->SetRaycastTarget(*e.raycastTarget);
      image->SetPreserveAspect(e.preserveAspect);
      if (e.imageType) {
        image->SetType(*e.imageType);
        image->SetFillMethod(e.fillMethod);
        image->SetFillOrigin(e.fillOrigin);
        image->SetFillClockwise(e.fillClockwise);
        image->SetFillAmount(e.fillAmount);
      }
    }
    auto* rt = go->GetComponent<RectTransform>();
    if (e.stretch)
      rt->Stretch(*e.stretch);
    else
      rt->Place(e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
    if (e.safeArea) go->AddComponent<SafeArea>();
    byName[e.name] = go;
    for (const ScreenElement& c : e.children) Build(go, c);
    if (!e.active) go->SetActive(false);
    return go;
  }
};

}  // namespace

bool ScreenFile::Parse(const std::string& text, const std::string& path, const ThemeFile& theme,
                       const SpriteCatalog& sprites, ScreenFile& out, std::string& error) {
  out = ScreenFile{};
  out.path = path;
  const json doc = json::parse(text, nullptr, false);
  Reader r{theme, sprites, {}, "(file)", ""};
  auto fail = [&] {
    error = path + ": " + r.where + ": " + r.why;
    return false;
  };
  if (doc.is_discarded()) {
    r.why = "not valid JSON";
    return fail();
  }
  if (!detail::OnlyKeys(doc, {"table", "root"}, r.why)) return fail();
  if (!r.String(doc, "table", out.table)) return fail();
  if (!doc.contains("root")) {
    r.why = "the file needs a \"root\" element";
    return fail();
  }
  if (!r.Element(doc["root"], "", out.root)) return fail();
  if (r.usesKeys && out.table.empty()) {
    r.where = "(file)";
    r.why = "elements name localisation keys but the file gives no \"table\"";
    return fail();
  }
  return true;
}

bool ScreenFile::Load(const std::string& path, const ThemeFile& theme, const SpriteCatalog& sprites,
                      ScreenFile& out, std::string& error) {
  std::string text;
  if (!detail::ReadUiFile(path, text)) {
    error = path + ": (file): the file cannot be read";
    return false;
  }
  return Parse(text, path, theme, sprites, out, error);
}

const ScreenElement* ScreenFile::Find(const std::string& name) const { return FindIn(root, name); }

bool ScreenFile::CheckBinds(const std::vector<ScreenBind>& binds, std::string& error) const {
  for (const ScreenBind& b : binds) {
    const ScreenElement* e = Find(b.name);
    if (!e) {
      error = path + ": " + b.name + ": the game binds this element but the file lacks it";
      return false;
    }
    if (e->kind != b.kind) {
      error = path + ": " + b.name + ": has kind \"" + KindName(e->kind) +
              "\" but the game binds it as \"" + KindName(b.kind) + "\"";
      return false;
    }
  }
  return true;
}

GameObject* BuiltScreen::Get(const std::string& name) const {
  auto it = byName.find(name);
  if (it == byName.end()) Missing(name, "the game binds this element but the file lacks it");
  return it->second;
}

void BuiltScreen::Missing(const std::string& name, const std::string& what) const {
  throw std::runtime_error(path + ": " + name + ": " + what);
}

BuiltScreen BuildScreen(GameObject* parent, const ScreenFile& file, const ThemeFile& theme,
                        const SpriteCatalog& sprites) {
  BuiltScreen built;
  built.path = file.path;
  built.root = Builder{file, theme, sprites, built.byName}.Build(parent, file.root);
  return built;
}

}  // namespace qf
