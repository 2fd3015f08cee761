/*
 * Plays the label and the flying token for a pickup reported while the component is enabled. The
 * label fades in with the count before the token, the token flies from its world position to the
 * label's icon, and landing writes the new count before the label holds and fades out. Flight and
 * label are separate tweens kept in step only by their durations. Each is targeted at the object
 * it animates, which is how a later pickup or OnDestroy finds and kills it.
 */
#include "UI/SeasonalEvents/SeasonalTokensSessionUI.h"

#include <string>

#include "Art/Art.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

SpritePtr TokenUiSprite(const SeasonalEventSO* ev) {
  if (!ev) return nullptr;
  const std::string icon = Art::IconNameFor(ev->tokenSpriteName);
  if (!icon.empty() && Art::IsUiSpriteName(icon)) return Art::UiSprite(icon);
  return ev->TokenSprite();
}

void SeasonalTokensSessionUI::OnEnable() {
  // Dropping an earlier registration first keeps one pickup from being animated twice.
  StopListening();
  listener = SeasonalEventsManager::OnPickupToken.Add([this](Vector2 p) { AnimateToken(p); });
}

void SeasonalTokensSessionUI::OnDisable() { StopListening(); }

void SeasonalTokensSessionUI::OnDestroy() {
  StopListening();
  if (labelCG) TweenManager::Main().Kill(labelCG.Get());
  if (animationToken) TweenManager::Main().Kill(animationToken.Get());
}

void SeasonalTokensSessionUI::StopListening() {
  if (listener) SeasonalEventsManager::OnPickupToken.Remove(listener);
  listener = 0;
}

// Adds to the label's position the icon's anchor point relative to the label's pivot, the icon's
// own position, and the step from its pivot to its centre. With the label at x 0, 200 wide, pivot
// 0.5, and an icon anchored at 0, placed at 30 with a centred pivot, x is (0 - 0.5) * 200 + 30 =
// -70.
Vector2 SeasonalTokensSessionUI::IconPosition() const {
  auto* label = labelCG ? labelCG->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!label) return {};
  Vector2 p = label->AnchoredPosition();
  auto* iconRect = icon ? icon->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!iconRect) return p;
  const Vector2 size = label->Size();
  const Vector2 pivot = label->Pivot();
  const Vector2 anchor = iconRect->AnchorMin();
  const Vector2 at = iconRect->AnchoredPosition();
  const Vector2 iconSize = iconRect->Size();
  const Vector2 iconPivot = iconRect->Pivot();
  p.x += (anchor.x - pivot.x) * size.x + at.x + (0.5f - iconPivot.x) * iconSize.x;
  p.y += (anchor.y - pivot.y) * size.y + at.y + (0.5f - iconPivot.y) * iconSize.y;
  return p;
}

void SeasonalTokensSessionUI::AnimateToken(Vector2 startPos) {
  if (!labelCG || !ammountText) return;
  int current = events.Tokens();
  int target = events.TokensForNextLevel();
  // A count of 0 after a pickup is shown as a full tier, since the line below would otherwise
  // print -1. If the level needs 20, the label goes from 19/20 to 20/20.
  if (current == 0) current = target = SeasonalEventsManager::GetTokensForLevel(events.Level());

  const SpritePtr look = TokenUiSprite(events.CurrentSeasonalEvent());
  if (look) {
    if (icon) icon->SetSprite(look);
    if (animationToken) animationToken->SetSprite(look);
  }

  GameObject* labelObject = labelCG->gameObject();
  TweenManager::Main().Kill(labelCG.Get());
  labelObject->SetActive(true);
  labelCG->SetAlpha(0.f);
  const std::string after = std::to_string(current) + "/" + std::to_string(target);
  ammountText->SetText(std::to_string(current - 1) + "/" + std::to_string(target));

  // The token starts where it was taken: its viewport point in the label's parent, relative to
  // the label's anchor point (the flying token is anchored at the same point).
  auto* labelRect = labelObject->GetComponent<RectTransform>();
  GameObject* parent = labelObject->Parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  RectTransform* tokenRect =
      animationToken ? animationToken->gameObject()->GetComponent<RectTransform>() : nullptr;
  // The callbacks may run after the component or the text is gone, so they hold refs and check
  // them.
  Ref<SeasonalTokensSessionUI> self(this);
  Ref<Text> text = ammountText;
  auto land = [self, text, after] {
    if (Text* t = text.Get()) t->SetText(after);
    if (SeasonalTokensSessionUI* ui = self.Get()) {
      ui->flying = false;
      if (ui->animationToken) ui->animationToken->gameObject()->SetActive(false);
    }
  };
  if (tokenRect && labelRect && parentRect) {
    TweenManager::Main().Kill(animationToken.Get());
    const Vector2 viewport =
        Camera::Main() ? Camera::Main()->WorldToViewportPoint(startPos) : Vector2{0.5f, 0.5f};
    const Vector2 size = parentRect->Size();
    const Vector2 anchor = labelRect->AnchorMin();
    tokenRect->SetAnchorMin(anchor);
    tokenRect->SetAnchorMax(anchor);
    // Viewport (0.75, 0.5) with the anchor at (0.5, 1) in a 1000 by 2000 parent gives (250,
    // -1000).
    tokenRect->SetAnchoredPosition(
        {(viewport.x - anchor.x) * size.x, (viewport.y - anchor.y) * size.y});
    animationToken->gameObject()->SetActive(true);
    flying = true;
    auto move = Tweens::AnchorPos(tokenRect, IconPosition(), FlightTime);
    move->SetTarget(animationToken.Get());
    move->OnComplete(land);
  }

  Ref<CanvasGroup> group = labelCG;
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::Fade(labelCG.Get(), 1.f, LabelFade));
  // Fade-in plus this wait equals the flight, 0.5 + 0.3 = 0.8 s, so the hold begins as the token
  // lands.
  sequence->AppendInterval(FlightTime - LabelFade);
  // With no flight to complete, the sequence itself has to write the new count at that moment.
  if (!flying) sequence->AppendCallback(land);
  sequence->AppendInterval(HoldTime);
  sequence->Append(Tweens::Fade(labelCG.Get(), 0.f, LabelFade));
  sequence->SetTarget(labelCG.Get());
  sequence->OnComplete([group] {
    if (CanvasGroup* g = group.Get()) g->gameObject()->SetActive(false);
  });
}
