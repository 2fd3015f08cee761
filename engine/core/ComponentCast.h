#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace qf {

// dynamic_cast<T*>(c) for components, remembered per concrete type. libstdc++ compares type names
// with strcmp inside dynamic_cast, which made looking components up by type a large share of every
// frame. The offset from a concrete type's Component part to its T part is the same for every
// object of that type, so it is found once with dynamic_cast and reused. Each thread keeps its own
// table; a full table falls back to plain dynamic_cast.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr size_t kSlots = 256;
    constexpr ptrdiff_t kNone = PTRDIFF_MIN;
    struct Slot {
      const std::type_info* type = nullptr;
      ptrdiff_t offset = 0;
    };
    static thread_local Slot table[kSlots];
    const std::type_info* type = &typeid(*c);
    size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
    for (size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
      Slot& s = table[i];
      if (s.type == type) {
        if (s.offset == kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
      }
      if (!s.type) {
        T* t = dynamic_cast<T*>(c);
        s.type = type;
        s.offset = t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) -
                           reinterpret_cast<char*>(c)
                     : kNone;
        return t;
      }
    }
    return dynamic_cast<T*>(c);
  }
}

}  // namespace qf
