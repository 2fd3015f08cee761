#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace qf {

class Transform;
class Graphic;
class CanvasGroup;
class RectTransform;
class Image;

template <>
inline Color TweenLerp<Color>(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Factories: every tween made here is registered with TweenManager::Main() and starts on the next
// tween step. The shortcuts for engine objects (moves, fades, anchored positions) take the object
// as the tween's target, so the tween dies with it and TweenManager::Kill(object) stops it.
// Shortcuts given nullptr answer a tween that does nothing.
class Tweens {
 public:
  using FloatTween = std::shared_ptr<ValueTween<float>>;
  using Vector2Tween = std::shared_ptr<ValueTween<Vector2>>;
  using ColorTween = std::shared_ptr<ValueTween<Color>>;

  template <class T>
  static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter,
                                           std::function<void(const T&)> setter, T end,
                                           float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end),
                                             duration);
    TweenManager::Main().Add(t);
    return t;
  }
  // A plain float from `from` to `to`, handed to `onValue` every step.
  static FloatTween Value(float from, float to, float duration, std::function<void(float)> onValue);
  static SequencePtr MakeSequence();

  // World position / local position / local scale of a transform (target: its game object).
  static Vector2Tween Move(Transform* t, Vector2 end, float duration);
  static FloatTween MoveX(Transform* t, float endX, float duration);
  static FloatTween MoveY(Transform* t, float endY, float duration);
  static Vector2Tween LocalMove(Transform* t, Vector2 end, float duration);
  static Vector2Tween Scale(Transform* t, Vector2 end, float duration);
  static FloatTween Rotate(Transform* t, float endDegrees, float duration);
  // Alpha only (the colour is kept) of an image or text, or a group's alpha.
  static FloatTween Fade(Graphic* g, float endAlpha, float duration);
  static FloatTween Fade(CanvasGroup* g, float endAlpha, float duration);
  static ColorTween ColorTo(Graphic* g, Color end, float duration);
  static Vector2Tween AnchorPos(RectTransform* r, Vector2 end, float duration);
  static Vector2Tween SizeDelta(RectTransform* r, Vector2 end, float duration);
  static FloatTween FillAmount(Image* image, float end, float duration);
};

}  // namespace qf
