#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace qf {

// Linear blend used by value tweens; overload it for types without + - and * float.
template <class T>
T TweenLerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

// Tweens whatever `getter`/`setter` reach from its value at the start (after the delay) to `end`.
// The getter is read once, when the tween starts; the setter is called every step.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
      : Tween(Ease::OutQuad),
        getter(std::move(getter)),
        setter(std::move(setter)),
        to(std::move(end)),
        duration(duration > 0.f ? duration : 0.f) {}

  float Duration() const override { return duration; }
  // Replaces the start value captured at the start (or sets it ahead of the start).
  ValueTween& From(T start) {
    from = std::move(start);
    fromSet = true;
    return *this;
  }
  const T& StartValue() const { return from; }
  const T& EndValue() const { return to; }

 protected:
  void Begin() override {
    if (!fromSet && getter) from = getter();
  }
  void Render(float, float eased) override {
    if (setter) setter(TweenLerp(from, to, eased));
  }

 private:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T from{};
  T to;
  float duration;
  bool fromSet = false;
};

}  // namespace qf
