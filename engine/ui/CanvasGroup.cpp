/*
 * Clamps a group's alpha to 0..1, so products of nested alphas stay there too.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace qf {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.f, 1.f); }

}  // namespace qf
