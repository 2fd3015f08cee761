#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace qf {

// What a screen file declares about an element for the layout check (LayoutCheck): the names of
// the elements it may overlap on purpose. It changes nothing on screen.
class LayoutHints : public Component {
 public:
  std::vector<std::string> overlaps;
};

}  // namespace qf
