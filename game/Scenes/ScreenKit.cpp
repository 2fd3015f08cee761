#include "Scenes/ScreenKit.h"

#include "Art/Art.h"
#include "Scenes/ScreenFiles.h"
#include "UI/Misc/PopupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/ThemeFile.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace qf;

namespace ScreenKit {

void ApplyTheme() {
  Art::EnsureBuilt();
  UiTheme& t = UiTheme::Current();
  t.panel = Art::UiSprite("panel");
  t.panelDark = Art::UiSprite("panelDark");
  t.button = Art::UiSprite("buttonGreen");
  t.buttonAlt = Art::UiSprite("buttonOrange");
  t.sliderTrack = Art::UiSprite("sliderTrack");
  t.sliderFill = Art::UiSprite("sliderFill");
  t.sliderKnob = Art::UiSprite("sliderKnob");
  t.dropdown = Art::UiSprite("dropdown");
  t.scrollBg = Art::UiSprite("scrollBg");
  t.white = Art::UiSprite("white");
  t.text = Ink;
  t.dim = Dim;
}

SpritePtr Ui(const std::string& name) { return Art::UiSprite(name); }

void Put(GameObject* element, Vector2 anchor, Vector2 position, Vector2 size) {
  element->GetComponent<RectTransform>()->Place(anchor, anchor, anchor, position, size);
}

void Fill(GameObject* element, float inset) {
  element->GetComponent<RectTransform>()->Stretch(inset);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
            Color color, bool bold) {
  Text* t = UiBuilder::Label(parent, name, text, size, color);
  t->SetBold(bold);
  t->SetBestFit(true, std::max(16, size / 2));
  if (color.r + color.g + color.b > 2.4f) t->SetShadow({0.12f, 0.06f, 0.16f, 0.55f}, {3.f, -4.f});
  return t;
}

Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& entry,
                     int size, Color color, bool bold) {
  Text* t = Label(parent, name, "", size, color, bold);
  t->gameObject()->AddComponent<LocalizedText>(LocalizedString{Table, entry, {}});
  return t;
}

qf::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& entry,
                       const std::string& sprite, std::function<void()> onClick) {
  qf::Button* b = UiBuilder::Button(parent, name, entry.empty() ? "" : " ", Ui(sprite));
  if (!entry.empty())
    if (auto* label = b->GetComponentInChildren<Text>(true)) {
      label->SetFontSize(56);
      label->gameObject()->AddComponent<LocalizedText>(LocalizedString{Table, entry, {}});
    }
  if (onClick) b->onClick.Add(b, std::move(onClick));
  return b;
}

qf::Button* PlacedButton(GameObject* parent, const std::string& name, const std::string& entry,
                         const std::string& sprite, std::function<void()> onClick, Vector2 anchor,
                         Vector2 position, Vector2 size) {
  qf::Button* button = MakeButton(parent, name, entry, sprite, std::move(onClick));
  Put(button->gameObject(), anchor, position, size);
  return button;
}

qf::Button* MakeRoundButton(GameObject* parent, const std::string& name, const std::string& symbol,
                            std::function<void()> onClick) {
  qf::Button* b = UiBuilder::Button(parent, name, symbol, Ui("buttonRound"));
  b->GetComponent<RectTransform>()->SetSizeDelta({130, 130});
  if (auto* label = b->GetComponentInChildren<Text>(true)) label->SetFontSize(64);
  if (onClick) b->onClick.Add(b, std::move(onClick));
  return b;
}

Image* Picture(GameObject* parent, const std::string& name, SpritePtr sprite, Color color) {
  Image* img = UiBuilder::AddImage(parent, name, std::move(sprite), color);
  img->SetRaycastTarget(false);
  return img;
}

Text* Counter(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
              Vector2 position, int size) {
  GameObject* box = UiBuilder::Panel(parent, name + "Box", Ui("panelDark"), Color{1, 1, 1, 0.85f});
  box->GetComponent<Image>()->SetRaycastTarget(false);
  Put(box, anchor, position, {300, 110});
  Image* img = Picture(box, name + "Icon", Ui(icon));
  Put(img->gameObject(), {0, 0.5f}, {62, 0}, {92, 92});
  img->SetPreserveAspect(true);
  Text* t = Label(box, name, "0", size, Color::White(), true);
  t->SetAlignment(TextAnchor::MiddleRight);
  t->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-120, -10});
  return t;
}

namespace {

// An image in one of the theme's looks; a control on it takes the look's tints.
Image* Looked(GameObject* parent, const std::string& name, const std::string& lookName) {
  const ThemeLook& look = ScreenFiles::Look(lookName);
  return UiBuilder::AddImage(parent, name, look.sprite.empty() ? nullptr : Ui(look.sprite),
                             look.color);
}

}  // namespace

PopupParts PopupFrame(GameObject* canvas, const std::string& name, const std::string& titleEntry,
                      Vector2 panelSize) {
  PopupParts parts;
  parts.root = UiBuilder::Element(canvas, name);
  Fill(parts.root);
  Image* dim = Looked(parts.root, "Background", "dim");
  Fill(dim->gameObject());
  parts.background = dim->gameObject();
  parts.panel = Looked(parts.root, "Panel", "popupFrame")->gameObject();
  Put(parts.panel, {0.5f, 0.5f}, {0, 0}, panelSize);
  parts.panel->AddComponent<CanvasGroup>();
  parts.panel->AddComponent<PopupAnimator>();
  GameObject* header = Looked(parts.panel, "Header", "panelHeader")->gameObject();
  header->GetComponent<RectTransform>()->Place({0.1f, 1}, {0.9f, 1}, {0.5f, 0.5f}, {0, 0},
                                               {0, 130});
  parts.title = LocalizedLabel(header, "Title", titleEntry, 64, Color::White(), true);
  Fill(parts.title->gameObject(), 18.f);
  parts.closeButton = MakeRoundButton(parts.panel, "CloseButton", "✕", nullptr);
  const ThemeLook& round = ScreenFiles::Look("buttonRound");
  parts.closeButton->SetTints(round.pressed, round.disabled);
  parts.closeButton->GetComponent<RectTransform>()->Place({1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30},
                                                          {120, 120});
  parts.background->SetActive(false);
  parts.panel->SetActive(false);
  return parts;
}

}  // namespace ScreenKit
