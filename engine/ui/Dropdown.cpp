/*
 * Shows the chosen option in a caption and builds the option list from scratch each time it opens.
 * Show puts a blocker and a panel of buttons on the canvas; clicking a button runs Hide and then
 * SetValue, which updates the caption and raises onValueChanged. The list hangs under the canvas
 * rather than under the dropdown, so disabling or destroying the dropdown has to close it
 * explicitly.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

namespace qf {

void Dropdown::SetOptions(std::vector<std::string> o) {
  options = std::move(o);
  // A shorter list can change the value here without raising onValueChanged: value 4 becomes 2
  // when three options remain.
  value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  // Without options the value is stored as given and the caption is empty; a later SetOptions
  // brings it into range.
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  const bool changed = v != value;
  value = v;
  RefreshShownValue();
  // Raised last, so listeners already see the new value and caption.
  if (changed && notify) onValueChanged.Raise(value);
}

void Dropdown::SetCaptionText(Text* t) {
  caption = t;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = caption.Get())
    t->SetText(value >= 0 && value < static_cast<int>(options.size()) ? options[value] : "");
}

void Dropdown::Start() {
  Selectable::Start();
  RefreshShownValue();
}

bool Dropdown::IsExpanded() const {
  return list.Get() != nullptr && list->ActiveSelf() && !list->IsDestroying();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  RectTransform* self = GetComponent<RectTransform>();
  if (!canvas || !self) return;
  const UiTheme& theme = UiTheme::Current();
  GameObject* root = UiBuilder::Element(canvas->gameObject(), "DropdownList");
  root->GetComponent<RectTransform>()->Stretch();
  // The blocker catches every tap beside the list and closes it.
  auto* blocker = UiBuilder::Button(root, "Blocker", "", nullptr);
  blocker->GetComponent<RectTransform>()->Stretch();
  blocker->GetComponent<Image>()->SetColor({0, 0, 0, 0.15f});
  // The callbacks hold a Ref rather than a raw pointer, because the dropdown may be gone when a
  // button is clicked.
  Ref<Dropdown> me(this);
  blocker->onClick.Add(blocker, [me] {
    if (me) me->Hide();
  });

  const UiRect r = self->WorldRect();
  // Rows are at least 90 high: a box 80 high with five options gives 90 * 5 + 16 = 466, where the
  // 16 is 8 of margin above and below the rows.
  const float itemH = std::max(90.f, r.height);
  const float listH = itemH * static_cast<float>(options.size()) + 16.f;
  GameObject* panel = UiBuilder::Panel(root, "List", theme.panel, theme.panelColor);
  // Below the box when there is room, else above it.
  const bool below = r.y - listH >= 0.f;
  const float top = below ? r.y - 8.f : std::min(Canvas::Size().y, r.y + r.height + 8.f + listH);
  // The pivot is the top left corner, so `top` is the list's upper edge whether it opens below or
  // above the box.
  panel->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 1}, {r.x, top}, {r.width, listH});
  for (size_t i = 0; i < options.size(); ++i) {
    auto* item = UiBuilder::Button(panel, "Item " + std::to_string(i), options[i], nullptr);
    // Row i starts 8 + itemH * i below the panel's top; with 90 high rows, row 2 starts at 188 and
    // is 84 high, leaving a gap of 6.
    item->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -8.f - itemH * i},
                                               {-16.f, itemH - 6.f});
    auto* img = item->GetComponent<Image>();
    img->SetColor(static_cast<int>(i) == value ? Color{1.f, 0.85f, 0.45f, 1.f}
                                               : Color{1.f, 1.f, 1.f, 0.f});
    if (Text* label = item->GetComponentInChildren<Text>()) label->SetColor(theme.text);
    const int index = static_cast<int>(i);
    item->onClick.Add(item, [me, index] {
      if (!me) return;
      // Closed before the value is set, so an onValueChanged listener finds the dropdown
      // collapsed.
      me->Hide();
      me->SetValue(index);
    });
  }
  list = root;
}

void Dropdown::Hide() {
  if (GameObject* l = list.Get(); l && !l->IsDestroying()) {
    l->SetActive(false);
    Destroy(l);
  }
  list.Reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace qf
