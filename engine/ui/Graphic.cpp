/*
 * Keeps alpha within 0..1 and looks the RectTransform up on each call.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Graphic::SetAlpha(float a) { color.a = std::clamp(a, 0.f, 1.f); }

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

}  // namespace qf
