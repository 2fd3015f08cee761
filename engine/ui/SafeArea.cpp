/*
 * Turns the canvas's safe rectangle into anchor fractions for each registered element, writing to
 * the RectTransform only the values that differ, because its setters mark layout dirty and this
 * runs before every layout.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void SafeArea::ApplyAll() {
  for (SafeArea* s : RegistryOf<SafeArea>()) s->Apply();
}

void SafeArea::OnEnable() {
  auto& all = RegistryOf<SafeArea>();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  Apply();
}

void SafeArea::OnDisable() { std::erase(RegistryOf<SafeArea>(), this); }

void SafeArea::OnDestroy() { std::erase(RegistryOf<SafeArea>(), this); }

void SafeArea::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Vector2 size = Canvas::Size();
  const UiRect safe = Canvas::SafeRect();
  if (size.x <= 0.f || size.y <= 0.f) return;
  // On a canvas 1000 wide with safe.x 50 and safe.width 900, the x anchors become 0.05 and 0.95.
  // The size check above keeps these divisions off zero.
  const Vector2 min{safe.x / size.x, safe.y / size.y};
  const Vector2 max{(safe.x + safe.width) / size.x, (safe.y + safe.height) / size.y};
  if (rt->AnchorMin() != min || rt->AnchorMax() != max) rt->SetAnchors(min, max);
  if (rt->SizeDelta() != Vector2{0.f, 0.f}) rt->SetSizeDelta({0.f, 0.f});
  if (rt->AnchoredPosition() != Vector2{0.f, 0.f}) rt->SetAnchoredPosition({0.f, 0.f});
}

}  // namespace qf
