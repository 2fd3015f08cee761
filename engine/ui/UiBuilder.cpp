/*
 * Assembles UI elements as small trees of game objects. Element makes a child with a
 * RectTransform, and the other factories below it add images, labels and a control component, then
 * hand the child parts to that control. Sprites and colours come from the UiTheme that is current
 * at the call. Where the theme offers a sprite it is usually tinted white, so its own colours
 * show; without one, a plain colour block stands in.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTheme.h"

namespace qf {
namespace {

// Adds the image for panels, pictures and control backgrounds. Sliced sprites get the theme's
// border scale, so that their borders match across elements; others keep the image's default type.
Image* Styled(GameObject* go, SpritePtr sprite, Color color) {
  auto* img = go->AddComponent<Image>(sprite, color);
  if (sprite && sprite->Sliced()) {
    img->SetType(ImageType::Sliced);
    img->SetPixelsPerUnitMultiplier(UiTheme::Current().borderScale);
  }
  return img;
}

}  // namespace

GameObject* UiBuilder::Canvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* go = scene.CreateGameObject(name);
  go->AddComponent<RectTransform>();
  // The qf:: prefix is needed because inside UiBuilder the bare name means this factory; the same
  // holds for Button, Slider, Dropdown, Toggle and Scrollbar.
  go->AddComponent<qf::Canvas>()->SetSortingOrder(sortingOrder);
  return go;
}

GameObject* UiBuilder::Element(GameObject* parent, const std::string& name) {
  GameObject* go = parent->CreateChild(name);
  go->AddComponent<RectTransform>();
  return go;
}

GameObject* UiBuilder::Panel(GameObject* parent, const std::string& name, SpritePtr sprite,
                             Color color) {
  GameObject* go = Element(parent, name);
  Styled(go, std::move(sprite), color);
  return go;
}

Image* UiBuilder::AddImage(GameObject* parent, const std::string& name, SpritePtr sprite,
                           Color color) {
  GameObject* go = Element(parent, name);
  return Styled(go, std::move(sprite), color);
}

Text* UiBuilder::Label(GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, Color color, int alignment) {
  GameObject* go = Element(parent, name);
  auto* t = go->AddComponent<Text>(text, fontSize, color);
  // The header takes a plain int, so the caller must pass a value of TextAnchor; nothing is
  // checked here.
  t->SetAlignment(static_cast<TextAnchor>(alignment));
  // Lets a press on the text reach the control behind it.
  t->SetRaycastTarget(false);
  return t;
}

qf::Button* UiBuilder::Button(GameObject* parent, const std::string& name, const std::string& label,
                              SpritePtr sprite) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta({360, 120});
  // `sprite` is copied, not moved, because the colour argument of the same call tests it and
  // arguments have no fixed order of evaluation.
  Styled(go, sprite, sprite ? Color::White() : theme.buttonColor);
  auto* b = go->AddComponent<qf::Button>();
  if (!label.empty()) {
    Text* t = Label(go, "Label", label, 48, theme.lightText);
    t->GetComponent<RectTransform>()->Stretch(12.f);
    t->SetBold(true);
    // Lets a long label shrink from 48 down to 24 to fit the button.
    t->SetBestFit(true, 24);
    t->SetShadow({0, 0, 0, 0.35f}, {2.f, -3.f});
  }
  return b;
}

qf::Slider* UiBuilder::Slider(GameObject* parent, const std::string& name) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta({600, 80});
  // A transparent hit area over the whole control, so a press anywhere on it moves the value.
  go->AddComponent<Image>(nullptr, Color{1, 1, 1, 0});
  auto* s = go->AddComponent<qf::Slider>();
  Image* bg = AddImage(go, "Background", theme.sliderTrack,
                       theme.sliderTrack ? Color::White() : theme.trackColor);
  // The track takes the middle 40 percent of the height: 32 of the 80 units.
  bg->GetComponent<RectTransform>()->Place({0, 0.3f}, {1, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  bg->SetRaycastTarget(false);
  // Covers the same band as the track, so the fill's anchors are fractions of the track: 0 to 0.5
  // fills the left half.
  GameObject* fillArea = Element(go, "Fill Area");
  fillArea->GetComponent<RectTransform>()->Place({0, 0.3f}, {1, 0.7f}, {0.5f, 0.5f}, {0, 0},
                                                 {0, 0});
  Image* fill = AddImage(fillArea, "Fill", theme.sliderFill,
                         theme.sliderFill ? Color::White() : theme.fillColor);
  fill->SetRaycastTarget(false);
  fill->GetComponent<RectTransform>()->Place({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* handleArea = Element(go, "Handle Slide Area");
  // 60 narrower than the slider and centred: at width 600 it spans 30 to 570, which keeps the
  // knob's anchor 30 away from either end.
  handleArea->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  Image* handle = AddImage(handleArea, "Handle", theme.sliderKnob,
                           theme.sliderKnob ? Color::White() : theme.buttonColor);
  handle->SetPreserveAspect(true);
  // Starts in the middle, level with the fill's right edge. The height is the area's plus 16, so
  // 96 in a slider 80 high.
  handle->GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0},
                                               {80, 16});
  // The knob is the part that shows the pressed and disabled colours, not the transparent hit
  // area.
  s->SetTargetGraphic(handle);
  s->SetFillRect(fill->GetComponent<RectTransform>());
  s->SetHandleRect(handle->GetComponent<RectTransform>());
  return s;
}

qf::ScrollRect* UiBuilder::ScrollView(GameObject* parent, const std::string& name,
                                      bool horizontal) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta({700, 700});
  Styled(go, theme.scrollBg, theme.scrollBg ? Color::White() : Color{0.93f, 0.89f, 0.82f, 1.f});
  auto* sr = go->AddComponent<ScrollRect>();
  GameObject* viewport = Element(go, "Viewport");
  viewport->GetComponent<RectTransform>()->Stretch(10.f);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Element(viewport, "Content");
  if (horizontal) {
    // Anchored and pivoted at the left edge, so a change of width extends the content to the
    // right; 1000 is only the starting width.
    content->GetComponent<RectTransform>()->Place({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1000, 0});
  } else {
    // Pivoted at the top edge, so a change of height extends the content downwards and its top
    // stays in place.
    content->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
  }
  sr->SetContent(content->GetComponent<RectTransform>());
  sr->SetViewport(viewport->GetComponent<RectTransform>());
  // Exactly one axis scrolls, the one along which the content was given its length.
  sr->SetHorizontal(horizontal);
  sr->SetVertical(!horizontal);
  return sr;
}

qf::Dropdown* UiBuilder::Dropdown(GameObject* parent, const std::string& name,
                                  std::vector<std::string> options) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta({500, 110});
  Styled(go, theme.dropdown, theme.dropdown ? Color::White() : Color{1, 1, 1, 1});
  auto* d = go->AddComponent<qf::Dropdown>();
  Text* caption = Label(go, "Label", "", 46, theme.text, static_cast<int>(TextAnchor::MiddleLeft));
  // In a box 500 wide the caption is 400 wide and shifted left by 20, so it spans 30 to 430 and
  // leaves 70 at the right for the arrow.
  caption->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {-100, 0});
  if (!theme.dropdown) {  // the themed box draws its own arrow
    Text* arrow =
        Label(go, "Arrow", "▼", 40, theme.text, static_cast<int>(TextAnchor::MiddleRight));
    // 480 wide and shifted left by 30, so its right edge, where the arrow is aligned, lies 40
    // inside a box 500 wide.
    arrow->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0}, {-20, 0});
  }
  d->SetCaptionText(caption);
  d->SetOptions(std::move(options));
  return d;
}

qf::Toggle* UiBuilder::Toggle(GameObject* parent, const std::string& name,
                              const std::string& label) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta({400, 80});
  go->AddComponent<Image>(nullptr, Color{1, 1, 1, 0});  // the whole control takes the tap
  auto* t = go->AddComponent<qf::Toggle>();
  Image* box =
      AddImage(go, "Background", theme.panel, theme.panel ? Color::White() : theme.trackColor);
  // Anchors and pivot sit at the middle of the left edge, so the box stays there when the toggle
  // is resized.
  box->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {80, 80});
  box->SetRaycastTarget(false);
  // A child of the box, so it follows the box's place and size.
  Image* mark = AddImage(box->gameObject(), "Checkmark", nullptr, theme.buttonColor);
  mark->GetComponent<RectTransform>()->Stretch(16.f);
  mark->SetRaycastTarget(false);
  if (!label.empty()) {
    Text* l = Label(go, "Label", label, 40, theme.text, static_cast<int>(TextAnchor::MiddleLeft));
    // At width 400 the label is 300 wide with its centre moved to 250, so it spans 100 to 400 and
    // stays 20 clear of the box.
    l->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0});
  }
  t->SetTargetGraphic(box);
  // SetGraphic applies the state at once, and a new toggle is off, so the mark is disabled from
  // here until it is turned on.
  t->SetGraphic(mark);
  return t;
}

qf::Scrollbar* UiBuilder::Scrollbar(GameObject* parent, const std::string& name, bool horizontal) {
  const UiTheme& theme = UiTheme::Current();
  GameObject* go = Element(parent, name);
  go->GetComponent<RectTransform>()->SetSizeDelta(horizontal ? Vector2{600, 40} : Vector2{40, 600});
  // The null sprite makes the bar a plain block in every theme; the handle below is built the same
  // way.
  Styled(go, nullptr, theme.trackColor);
  auto* bar = go->AddComponent<qf::Scrollbar>();
  bar->SetDirection(horizontal ? qf::Scrollbar::Direction::LeftToRight
                               : qf::Scrollbar::Direction::BottomToTop);
  GameObject* area = Element(go, "Sliding Area");
  area->GetComponent<RectTransform>()->Stretch();
  Image* handle = AddImage(area, "Handle", nullptr, theme.buttonColor);
  handle->GetComponent<RectTransform>()->Stretch();
  bar->SetTargetGraphic(handle);
  // Handed over last, once the handle lies inside its sliding area.
  bar->SetHandleRect(handle->GetComponent<RectTransform>());
  return bar;
}

}  // namespace qf
