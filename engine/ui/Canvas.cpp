#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {
std::vector<Canvas*>& Registry() { return RegistryOf<Canvas>(); }
uint64_t nextOrder = 1;
}  // namespace

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->enabledOrder < b->enabledOrder;
  });
  return out;
}

void Canvas::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  gameObject()->transform.SetLocalPosition({0.f, 0.f});
  rt->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {kWidth, kHeight});
}

void Canvas::OnEnable() {
  enabledOrder = nextOrder++;
  Registry().push_back(this);
  UiSystem::EnsureHooked();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::OnDestroy() { std::erase(Registry(), this); }

}  // namespace qf
