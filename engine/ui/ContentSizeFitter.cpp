/*
 * Resizes an element to its own minimum or preferred size, one axis at a time. Changing a fit mode
 * only marks the layout for rebuild; the size changes later, when the layout pass calls Fit
 * through SetLayoutHorizontal and SetLayoutVertical.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/GameObject.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void ContentSizeFitter::SetDirty() {
  if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  // Setting the same mode again must not cause another rebuild.
  if (horizontalFit == m) return;
  horizontalFit = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (verticalFit == m) return;
  verticalFit = m;
  SetDirty();
}

// Axis 0 is horizontal; any other value selects the vertical fit.
void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = GetComponent<RectTransform>();
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace qf
