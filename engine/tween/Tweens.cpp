/*
 * Builds ready-made tweens for engine objects. The shortcuts pass On a getter, a setter and the
 * object whose life bounds the tween; On wraps them and goes through To, which registers the
 * result with the main manager. Transform shortcuts are bound to the game object, while the UI
 * ones are bound to the component itself, and TweenManager::Kill must be given that same object.
 * Registration only queues the tween, so a caller can still set its ease, delay or loops in the
 * same frame.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qf {
namespace {

// Builds a tween on a member of an engine object, linked to `owner`; a null object gives a tween
// that only runs its time (so callers' sequences and callbacks still behave).
template <class T, class Obj, class Get, class Set>
std::shared_ptr<ValueTween<T>> On(Obj* obj, const Object* owner, T end, float duration, Get get,
                                  Set set) {
  std::shared_ptr<ValueTween<T>> t;
  // Without an object there is no target either, so the tween lasts its full duration and still
  // raises its callbacks.
  if (!obj) {
    t = Tweens::To<T>(nullptr, nullptr, end, duration);
    return t;
  }
  Ref<Object> ref(const_cast<Object*>(owner));
  t = Tweens::To<T>([obj, get] { return get(*obj); },
                    [obj, set, ref](const T& v) {
                      // Goto does not check the target itself, so the setter asks the reference
                      // before it touches the raw pointer.
                      if (ref.Get()) set(*obj, v);
                    },
                    end, duration);
  t->SetTarget(owner);
  return t;
}

}  // namespace

Tweens::FloatTween Tweens::Value(float from, float to, float duration,
                                 std::function<void(float)> onValue) {
  // There is no getter to read a start from, so From supplies it below. No target is set either:
  // whatever onValue captures must outlive the tween, unless the caller adds SetTarget or SetLink.
  auto t = To<float>(
      nullptr,
      [fn = std::move(onValue)](const float& v) {
        if (fn) fn(v);
      },
      to, duration);
  t->From(from);
  return t;
}

SequencePtr Tweens::MakeSequence() {
  // Must be held by a shared_ptr, because Render calls shared_from_this(). Tweens have to be added
  // in the same frame, since Adopt refuses those that have already started.
  auto s = std::make_shared<Sequence>();
  TweenManager::Main().Add(s);
  return s;
}

Tweens::Vector2Tween Tweens::Move(Transform* t, Vector2 end, float duration) {
  // The owner is worked out before On can test the object, so null has to be handled here as well.
  return On<Vector2>(
      t, t ? t->gameObject() : nullptr, end, duration, [](Transform& x) { return x.Position(); },
      [](Transform& x, const Vector2& v) { x.SetPosition(v); });
}

Tweens::FloatTween Tweens::MoveX(Transform* t, float endX, float duration) {
  return On<float>(
      t, t ? t->gameObject() : nullptr, endX, duration, [](Transform& x) { return x.Position().x; },
      [](Transform& x, const float& v) {
        // y is read afresh at each write, so MoveY or other code can move it meanwhile: at x = 3,
        // with y moved from 5 to 7, the result is (3, 7).
        x.SetPosition({v, x.Position().y});
      });
}

Tweens::FloatTween Tweens::MoveY(Transform* t, float endY, float duration) {
  return On<float>(
      t, t ? t->gameObject() : nullptr, endY, duration, [](Transform& x) { return x.Position().y; },
      [](Transform& x, const float& v) {
        x.SetPosition({x.Position().x, v});
      });
}

Tweens::Vector2Tween Tweens::LocalMove(Transform* t, Vector2 end, float duration) {
  return On<Vector2>(
      t, t ? t->gameObject() : nullptr, end, duration,
      [](Transform& x) { return x.LocalPosition(); },
      [](Transform& x, const Vector2& v) { x.SetLocalPosition(v); });
}

Tweens::Vector2Tween Tweens::Scale(Transform* t, Vector2 end, float duration) {
  return On<Vector2>(
      t, t ? t->gameObject() : nullptr, end, duration, [](Transform& x) { return x.LocalScale(); },
      [](Transform& x, const Vector2& v) { x.SetLocalScale(v); });
}

Tweens::FloatTween Tweens::Rotate(Transform* t, float endDegrees, float duration) {
  // The end angle is passed on as given, with no choice of the shorter way round. A caller at 350
  // degrees who wants to turn on to 10 should ask for 370.
  return On<float>(
      t, t ? t->gameObject() : nullptr, endDegrees, duration,
      [](Transform& x) { return x.LocalRotation(); },
      [](Transform& x, const float& v) { x.SetLocalRotation(v); });
}

Tweens::FloatTween Tweens::Fade(Graphic* g, float endAlpha, float duration) {
  return On<float>(
      g, g, endAlpha, duration, [](Graphic& x) { return x.Alpha(); },
      [](Graphic& x, const float& v) { x.SetAlpha(v); });
}

Tweens::FloatTween Tweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
  return On<float>(
      g, g, endAlpha, duration, [](CanvasGroup& x) { return x.Alpha(); },
      [](CanvasGroup& x, const float& v) { x.SetAlpha(v); });
}

Tweens::ColorTween Tweens::ColorTo(Graphic* g, Color end, float duration) {
  // Writes all four channels, alpha included. With a Fade running on the same graphic, the tween
  // stepped later in the frame decides the alpha.
  return On<Color>(
      g, g, end, duration, [](Graphic& x) { return x.GetColor(); },
      [](Graphic& x, const Color& v) { x.SetColor(v); });
}

Tweens::Vector2Tween Tweens::AnchorPos(RectTransform* r, Vector2 end, float duration) {
  return On<Vector2>(
      r, r, end, duration, [](RectTransform& x) { return x.AnchoredPosition(); },
      [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); });
}

Tweens::Vector2Tween Tweens::SizeDelta(RectTransform* r, Vector2 end, float duration) {
  return On<Vector2>(
      r, r, end, duration, [](RectTransform& x) { return x.SizeDelta(); },
      [](RectTransform& x, const Vector2& v) { x.SetSizeDelta(v); });
}

Tweens::FloatTween Tweens::FillAmount(Image* image, float end, float duration) {
  // The value is not limited here. An ease that overshoots, such as OutBack, can hand the setter
  // more than `end` on the way.
  return On<float>(
      image, image, end, duration, [](Image& x) { return x.FillAmount(); },
      [](Image& x, const float& v) { x.SetFillAmount(v); });
}

}  // namespace qf
