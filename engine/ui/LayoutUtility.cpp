/*
 * Finds the minimum, preferred or flexible size an element asks for on one axis by polling its
 * active components. The three size getters share Get, where the highest priority with a
 * non-negative value wins and equal priorities yield the largest value. A Text that is no size
 * source itself takes part with priority 0, and 0 is the answer when no component has an opinion.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSizeSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qf {
namespace {

enum class Property { Min, Preferred, Flexible };

float FromSource(const LayoutSizeSource& s, Property p, int axis) {
  switch (p) {
    case Property::Min:
      return axis == 0 ? s.MinWidth() : s.MinHeight();
    case Property::Preferred:
      return axis == 0 ? s.PreferredWidth() : s.PreferredHeight();
    default:
      return axis == 0 ? s.FlexibleWidth() : s.FlexibleHeight();
  }
}

// A text wants its unwrapped width, and the height of its lines wrapped at its current width.
float FromText(const Text& t, Property p, int axis) {
  switch (p) {
    case Property::Min:
      return 0.f;
    case Property::Preferred:
      // The height depends on the current width, so it is meaningful only once the widths have
      // been set.
      return axis == 0 ? t.ComputeLayout(1e9f, 1e9f).width : t.PreferredSize().y;
    default:
      return -1.f;
  }
}

float Get(const RectTransform& rect, Property p, int axis, float fallback) {
  GameObject* go = rect.gameObject();
  if (!go) return fallback;
  float value = fallback;
  // The lowest possible start lets sources with a negative priority win over the fallback.
  int best = INT_MIN;
  auto offer = [&](int priority, float v) {
    // A negative value leaves `best` untouched, so weaker sources keep their say. A source of
    // priority 1 with preferred 80 and min -1, beside one of priority 0 with min 50, gives
    // preferred 80 but min 50.
    if (priority < best || v < 0.f) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else {
      value = std::max(value, v);
    }
  };
  for (auto& c : go->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* s = ComponentCast<LayoutSizeSource>(c.get())) {
      const int priority = s->LayoutPriority();
      if (priority >= best) offer(priority, FromSource(*s, p, axis));
    } else if (auto* t = ComponentCast<Text>(c.get())) {
      // Once a higher priority has answered, the text is not measured at all.
      if (0 >= best) offer(0, FromText(*t, p, axis));
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Get(rect, Property::Min, axis, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return std::max(GetMinSize(rect, axis), Get(rect, Property::Preferred, axis, 0.f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Get(rect, Property::Flexible, axis, 0.f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  GameObject* go = rect.gameObject();
  if (!go) return false;
  for (auto* e : go->GetComponents<LayoutElement>())
    if (e->IsActiveAndEnabled() && e->IgnoreLayout()) return true;
  return false;
}

}  // namespace qf
