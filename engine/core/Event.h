#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace qf {

using ListenerId = uint64_t;

// A multicast callback. Listeners may be added and removed at any time, also from inside a
// Raise: a listener removed during a raise is not called afterwards, one added during a raise is
// first called by the next raise. Listeners given an owner are dropped once the owner is gone.
template <class... Args>
class Event {
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
    Ref<Object> owner;
    bool hasOwner = false;
    bool removed = false;
  };
  struct State {
    std::vector<std::shared_ptr<Listener>> listeners;
    ListenerId nextId = 1;
    int raising = 0;
    bool dirty = false;
    void Compact() {
      if (raising || !dirty) return;
      std::erase_if(listeners, [](const auto& l) { return l->removed; });
      dirty = false;
    }
  };

 public:
  // Removes its listener when destroyed (or when Reset), if the event still exists.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(std::weak_ptr<State> s, ListenerId id) : state(std::move(s)), id(id) {}
    Subscription(Subscription&& o) noexcept : state(std::move(o.state)), id(o.id) { o.id = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Reset();
        state = std::move(o.state);
        id = o.id;
        o.id = 0;
      }
      return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
      if (auto s = state.lock(); s && id) RemoveFrom(*s, id);
      state.reset();
      id = 0;
    }
    bool Active() const { return id != 0 && !state.expired(); }

   private:
    std::weak_ptr<State> state;
    ListenerId id = 0;
  };

  Event() : state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Add(std::function<void(Args...)> fn) {
    auto l = std::make_shared<Listener>(Listener{state->nextId++, std::move(fn)});
    state->listeners.push_back(l);
    return l->id;
  }
  ListenerId Add(const Object* owner, std::function<void(Args...)> fn) {
    auto l = std::make_shared<Listener>(Listener{state->nextId++, std::move(fn)});
    l->owner = Ref<Object>(const_cast<Object*>(owner));
    l->hasOwner = true;
    state->listeners.push_back(l);
    return l->id;
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
    ListenerId id = Add(std::move(fn));
    return Subscription(state, id);
  }
  void Remove(ListenerId id) { RemoveFrom(*state, id); }
  void Clear() {
    for (auto& l : state->listeners) l->removed = true;
    state->dirty = true;
    state->Compact();
  }

  void Raise(Args... args) {
    auto keep = state;  // the event may be destroyed by a listener
    State& s = *keep;
    ++s.raising;
    const size_t n = s.listeners.size();
    for (size_t i = 0; i < n && i < s.listeners.size(); ++i) {
      std::shared_ptr<Listener> l = s.listeners[i];
      if (l->removed) continue;
      if (l->hasOwner && !l->owner) {
        l->removed = true;
        s.dirty = true;
        continue;
      }
      l->fn(args...);
    }
    --s.raising;
    s.Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& l : state->listeners)
      if (!l->removed && (!l->hasOwner || l->owner)) ++n;
    return n;
  }

 private:
  static void RemoveFrom(State& s, ListenerId id) {
    for (auto& l : s.listeners)
      if (l->id == id && !l->removed) {
        l->removed = true;
        s.dirty = true;
      }
    s.Compact();
  }
  std::shared_ptr<State> state;
};

}  // namespace qf
