#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class CanvasGroup;
class Image;
class Text;
}  // namespace qf

class SeasonalEventSO;
class SeasonalEventsManager;

// The run screen's token counter and the flight of a collected token to it. Listens to
// SeasonalEventsManager::OnPickupToken while enabled; the manager raises it after the token was
// counted, so the counter shows the count before it, then the count with it once the token lands.
// `labelCG` and `animationToken` share one parent rectangle and `labelCG` is anchored at a single
// point of it; `icon` is a child of `labelCG`. Game time: the flight freezes with the game.
// Made with the seasonal events manager, which outlives it.
class SeasonalTokensSessionUI : public qf::Component {
 public:
  explicit SeasonalTokensSessionUI(SeasonalEventsManager& events) : events(events) {}

  static constexpr float LabelFade = 0.5f;
  static constexpr float FlightTime = 0.8f;
  static constexpr float HoldTime = 0.5f;

  qf::Ref<qf::CanvasGroup> labelCG;
  qf::Ref<qf::Text> ammountText;
  qf::Ref<qf::Image> icon;
  qf::Ref<qf::Image> animationToken;

  // A token counted at the world position `startPos`.
  void AnimateToken(qf::Vector2 startPos);
  bool Flying() const { return flying; }
  // Where the flying token lands: the icon's centre in the label's parent, relative to the
  // label's anchor point.
  qf::Vector2 IconPosition() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  SeasonalEventsManager& events;
  void StopListening();
  qf::ListenerId listener = 0;
  bool flying = false;
};

// The UI look of an event's token: the icon form of its run token ("item/x" -> "icon_x"), the
// run sprite itself when the kit has no icon of it, nullptr without an event.
qf::SpritePtr TokenUiSprite(const SeasonalEventSO* ev);
