/*
 * Supplies the helpers that scene builders use to make and place UI elements in code. ApplyTheme
 * copies looks and colours from the theme file into the current UiTheme. The other helpers wrap
 * UiBuilder calls and add the game's own touches: text fitting, shadows, localized text and tap
 * handlers. LocalizedLabel builds on Label, and both button makers fetch their sprite through Ui.
 */
#include "Scenes/ScreenKit.h"

#include "Art/Art.h"
#include "Scenes/ScreenFiles.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace qf;

namespace ScreenKit {

// Reads through ScreenFiles, so a faulty theme file throws here. UiTheme gets copies: after
// ScreenFiles::Forget it keeps the old values until this runs again.
void ApplyTheme() {
  Art::EnsureBuilt();
  UiTheme& t = UiTheme::Current();
  auto sprite = [](const char* look) {
    // A look may have no sprite; its slot then gets a null SpritePtr and Art is not asked for an
    // empty name.
    const std::string& name = ScreenFiles::Look(look).sprite;
    return name.empty() ? SpritePtr() : Art::UiSprite(name);
  };
  t.panel = sprite("panel");
  t.panelDark = sprite("panelDark");
  t.button = sprite("buttonGreen");
  t.buttonAlt = sprite("buttonOrange");
  t.sliderTrack = sprite("sliderTrack");
  t.sliderFill = sprite("sliderFill");
  t.sliderKnob = sprite("sliderKnob");
  t.dropdown = sprite("dropdown");
  t.scrollBg = sprite("scrollBg");
  t.white = sprite("white");
  t.text = ScreenFiles::Colour("ink");
  t.lightText = ScreenFiles::Colour("white");
  t.panelColor = ScreenFiles::Colour("cream");
  t.buttonColor = ScreenFiles::Colour("controlButton");
  t.trackColor = ScreenFiles::Colour("controlTrack");
  t.fillColor = ScreenFiles::Colour("controlFill");
  t.dim = ScreenFiles::Colour("dim");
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
  // The text may shrink to half its size but not below 16: size 56 goes down to 28, size 24 stops
  // at 16.
  t->SetBestFit(true, std::max(16, size / 2));
  // Bright colours get the shadow: white sums to 3.0 and passes, Gold sums to 2.13 and does not.
  if (color.r + color.g + color.b > 2.4f) t->SetShadow({0.12f, 0.06f, 0.16f, 0.55f}, {3.f, -4.f});
  return t;
}

Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& entry,
                     int size, Color color, bool bold) {
  Text* t = Label(parent, name, "", size, color, bold);
  // The label starts empty because LocalizedText supplies its words from the entry.
  t->gameObject()->AddComponent<LocalizedText>(LocalizedString{Table, entry, {}});
  return t;
}

qf::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& entry,
                       const std::string& sprite, std::function<void()> onClick) {
  // The single space makes UiBuilder create a label for LocalizedText to fill; an empty entry asks
  // for none.
  qf::Button* b = UiBuilder::Button(parent, name, entry.empty() ? "" : " ", Ui(sprite));
  if (!entry.empty())
    if (auto* label = b->GetComponentInChildren<Text>(true)) {
      label->SetFontSize(56);
      label->gameObject()->AddComponent<LocalizedText>(LocalizedString{Table, entry, {}});
    }
  if (onClick) b->onClick.Add(b, std::move(onClick));
  return b;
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
  // Keeps pictures from catching taps meant for what lies under them.
  img->SetRaycastTarget(false);
  return img;
}

}  // namespace ScreenKit
