#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace qf {

// Factories: every tween made here is registered with TweenManager::Main() and starts on the next
// tween step. Shortcuts for engine objects (moves, fades, anchored positions) set the object as
// the tween's target, so the tween dies with it.
class Tweens {
 public:
  template <class T>
  static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                           T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration);
    TweenManager::Main().Add(t);
    return t;
  }
  // A plain float from `from` to `to`, handed to `onValue` every step.
  static std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                                  std::function<void(float)> onValue);
  static SequencePtr MakeSequence();
};

}  // namespace qf
