#include "engine/tween/Tweens.h"

namespace qf {

std::shared_ptr<ValueTween<float>> Tweens::Value(float from, float to, float duration,
                                                 std::function<void(float)> onValue) {
  auto t = To<float>(nullptr, [fn = std::move(onValue)](const float& v) { if (fn) fn(v); }, to, duration);
  t->From(from);
  return t;
}

SequencePtr Tweens::MakeSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Main().Add(s);
  return s;
}

}  // namespace qf
