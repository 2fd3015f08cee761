#pragma once
#include <vector>

namespace qf {

// The live components of one kind that have registered themselves (renderers, canvases…), in
// registration order. One process-wide list per kind; a component removes itself when it is
// disabled or destroyed, so the list never holds a pointer past its object's life.
template <class T>
std::vector<T*>& RegistryOf() {
  static std::vector<T*> all;
  return all;
}

}  // namespace qf
