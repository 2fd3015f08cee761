#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qf {
class GameObject;
class Text;
}  // namespace qf

// Switches between the pages of a screen: the chosen page's label turns red and only its page is
// active. Both operations are bound to the page buttons.
class NavigationBar : public qf::Component {
 public:
  std::vector<qf::Ref<qf::Text>> buttons;  // one label per page
  std::vector<qf::Ref<qf::GameObject>> pages;
  int defaultPage = 1;

  void ChangePage(int page);
  void ChangePageToDefault() { ChangePage(defaultPage); }
};
