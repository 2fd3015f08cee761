/*
 * Shows a reward label at the hole's place on the screen, building its canvas on the first
 * request. Two nested elements split the motion: Follow places the outer one from the camera,
 * while the tweens move and fade the inner one, so neither overwrites the other.
 * IndicatePlatformSkipped starts the animation, and LateUpdate keeps the outer element in place
 * while the canvas is active.
 */
#include "Environment/Dropper/DropperPlatformHole.h"

#include <string>

#include "Camera/CameraMovement.h"
#include "Player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace {
constexpr int kIndicatorCanvasOrder = 5;
}

void DropperPlatformHole::MakeCanvas() {
  Scene* scene = gameObject()->Scene();
  // Without a scene the canvas stays unset, so the request ends quietly and the next one tries
  // again.
  if (!scene) return;
  GameObject* root = UiBuilder::Canvas(*scene, "HoleCanvas", kIndicatorCanvasOrder);
  canvas = root;
  // The follower sits where the hole shows on the screen; the indicator moves within it.
  GameObject* follower = UiBuilder::Element(root, "HoleFollower");
  auto* frt = follower->GetComponent<RectTransform>();
  // Anchored to the lower left corner, so the position Follow writes is measured from there.
  frt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
  frt->SetSizeDelta({300.f, 120.f});
  GameObject* indicator = UiBuilder::Element(follower, "SkippedIndicator");
  indicator->GetComponent<RectTransform>()->SetSizeDelta({300.f, 120.f});
  skippedIndicator = indicator->AddComponent<CanvasGroup>();
  Text* label =
      UiBuilder::Label(indicator, "SkippedRewardAmmount", "+0", 84, Color{1.f, 0.9f, 0.3f, 1.f});
  label->SetWrap(false);
  label->SetBold(true);
  if (auto* lrt = label->gameObject()->GetComponent<RectTransform>()) {
    lrt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    lrt->SetSizeDelta({0.f, 0.f});
  }
  skippedRewardAmmount = label;
  root->SetActive(false);
}

void DropperPlatformHole::Follow() {
  GameObject* root = canvas.Get();
  CanvasGroup* g = skippedIndicator.Get();
  if (!root || !g) return;
  Camera* cam = Camera::Main();
  if (!cam) return;
  // Viewport coordinates run from 0 to 1 across the view, so (0.5, 0.25) becomes half the canvas
  // width and a quarter of its height.
  Vector2 v = cam->WorldToViewportPoint(transform().Position());
  GameObject* follower = g->gameObject()->Parent();
  if (auto* rt = follower ? follower->GetComponent<RectTransform>() : nullptr)
    rt->SetAnchoredPosition({v.x * Canvas::kWidth, v.y * Canvas::kHeight});
}

void DropperPlatformHole::IndicatePlatformSkipped(int coinsReward) {
  if (!canvas) MakeCanvas();
  GameObject* root = canvas.Get();
  CanvasGroup* g = skippedIndicator.Get();
  if (!root || !g) return;
  root->SetActive(true);
  // Placed right away, since LateUpdate doesn't follow while the canvas is inactive.
  Follow();
  g->SetAlpha(0.f);
  auto* rt = g->gameObject()->GetComponent<RectTransform>();
  Vector2 at = rt ? rt->AnchoredPosition() : Vector2{};
  if (rt) rt->SetAnchoredPosition({at.x, at.y - 100.f});
  if (Text* t = skippedRewardAmmount.Get()) t->SetText("+" + std::to_string(coinsReward));
  // Fade in, hold and fade out take 0.35 + 0.3 + 0.35 = 1 second, the same as the rise inserted at
  // time 0, so the label vanishes as it arrives.
  auto seq = Tweens::MakeSequence();
  seq->Append(Tweens::Fade(g, 1.f, 0.35f));
  seq->AppendInterval(0.3f);
  seq->Append(Tweens::Fade(g, 0.f, 0.35f));
  if (rt) seq->Insert(0.f, Tweens::AnchorPos(rt, {at.x, 100.f}, 1.f));
}

void DropperPlatformHole::LateUpdate() {
  if (GameObject* root = canvas.Get(); root && root->ActiveSelf()) Follow();
}

void DropperPlatformHole::OnDestroy() {
  // The canvas is a root of its own, not a child of the hole, so it has to be destroyed
  // explicitly.
  if (GameObject* root = canvas.Get()) Destroy(root);
}
