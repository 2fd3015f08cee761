/*
 * Runs two independent animations for each pickup: a key image flying to the counter's icon, and
 * the label fading in, holding and fading out. Both counts are read live from the save at the
 * moment of writing, so the caller must raise the saved count after AnimateKey returns and before
 * the flight lands. The label's fades belong to `keysLabel` as tween target, which lets a new
 * pickup or the component's end cancel them.
 */
#include "UI/Game/KeyElement.h"

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

KeyElement* KeyElement::instance = nullptr;

void KeyElement::OnDestroy() {
  if (keysLabel) TweenManager::Main().Kill(keysLabel.Get());
  // A newer element may already have taken the static pointer, so it is cleared only if it is
  // still this one.
  if (instance == this) instance = nullptr;
}

void KeyElement::WriteCount() const {
  if (!keysText) return;
  keysText->SetText(std::to_string(save.Keys()) + "/" + std::to_string(run.RequiredKeys()));
}

// The icon's centre in the label's parent, relative to the label's anchor point.
Vector2 KeyElement::IconPosition() const {
  auto* label = keysLabel ? keysLabel->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!label) return {};
  Vector2 p = label->AnchoredPosition();
  if (!keysIcon) return p;
  const Vector2 size = label->Size();
  const Vector2 pivot = label->Pivot();
  const Vector2 anchor = keysIcon->AnchorMin();
  const Vector2 icon = keysIcon->AnchoredPosition();
  const Vector2 iconSize = keysIcon->Size();
  const Vector2 iconPivot = keysIcon->Pivot();
  p.x += (anchor.x - pivot.x) * size.x + icon.x + (0.5f - iconPivot.x) * iconSize.x;
  p.y += (anchor.y - pivot.y) * size.y + icon.y + (0.5f - iconPivot.y) * iconSize.y;
  return p;
}

void KeyElement::AnimateKey(Vector2 worldPos) {
  // Raised before the checks, so listeners hear of the pickup even when there is no label to
  // animate.
  OnKeyAnimated.Raise(worldPos);
  if (!keysLabel) return;
  GameObject* labelObject = keysLabel->gameObject();
  auto* labelRect = labelObject->GetComponent<RectTransform>();
  GameObject* parent = labelObject->Parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!labelRect || !parentRect) return;
  // An earlier pickup's sequence would otherwise go on fading this label and deactivate it in the
  // middle of the new showing.
  TweenManager::Main().Kill(keysLabel.Get());
  labelObject->SetActive(true);
  keysLabel->SetAlpha(0.f);
  WriteCount();  // the count before this key

  // The pickup's place in the label's parent, relative to the label's anchor point.
  const Vector2 viewport =
      Camera::Main() ? Camera::Main()->WorldToViewportPoint(worldPos) : Vector2{0.5f, 0.5f};
  const Vector2 size = parentRect->Size();
  const Vector2 anchor = labelRect->AnchorMin();
  // Viewport fractions serve as fractions of the parent, which must therefore cover the whole
  // view. With anchor x 0.5, a pickup at 0.75 in a parent 1000 wide starts at 250.
  const Vector2 start{(viewport.x - anchor.x) * size.x, (viewport.y - anchor.y) * size.y};

  GameObject* key = parent->CreateChild("FlyingKey");
  auto* keyRect = key->AddComponent<RectTransform>();
  keyRect->Place(anchor, anchor, {0.5f, 0.5f}, start, {76.f, 76.f});
  key->AddComponent<Image>(flyingKeySprite)->SetRaycastTarget(false);
  ++flying;

  // The callback runs after the flight, so it holds handles: the key is destroyed even if this
  // component has gone by then.
  Ref<KeyElement> self(this);
  Ref<GameObject> keyRef(key);
  Tweens::AnchorPos(keyRect, IconPosition(), FlightTime)->OnComplete([self, keyRef] {
    if (GameObject* k = keyRef.Get()) Destroy(k);
    if (KeyElement* e = self.Get()) {
      --e->flying;
      e->WriteCount();  // now with this key
    }
  });
  Ref<CanvasGroup> group = keysLabel;
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::Fade(keysLabel.Get(), 1.f, LabelFade));
  // 0.8 - 0.5 + 0.5 = 0.8 s at full alpha: the key lands 0.8 s after the start, and the new count
  // stands for 0.5 s before the fade-out begins at 1.3 s.
  sequence->AppendInterval(FlightTime - LabelFade + HoldTime);
  sequence->Append(Tweens::Fade(keysLabel.Get(), 0.f, LabelFade));
  sequence->SetTarget(keysLabel.Get());
  sequence->OnComplete([group] {
    if (CanvasGroup* g = group.Get()) g->gameObject()->SetActive(false);
  });
}
