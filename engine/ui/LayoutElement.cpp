/*
 * Setters for hand-set sizes, priority and the ignore flag: a value that really differs is stored
 * and the layout chain around the element's RectTransform is scheduled for a rebuild, while an
 * equal value costs nothing.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/core/GameObject.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void LayoutElement::SetDirty() {
  if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
  if (ignoreLayout == v) return;
  ignoreLayout = v;
  SetDirty();
}

void LayoutElement::SetLayoutPriority(int v) {
  if (layoutPriority == v) return;
  layoutPriority = v;
  SetDirty();
}

}  // namespace qf
