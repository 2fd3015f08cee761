#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace qf
class GameManager;
class SaveManager;

// The keys counter of the run screen and the flight of a picked-up key to it. `keysLabel` and
// the flying keys share one parent rectangle (the run screen's panel) and `keysLabel` is
// anchored at a single point of it; `keysIcon` is a child of `keysLabel`. Made with the save
// whose keys it counts, which outlives it, and the run manager of its scene, whose required keys
// it counts towards.
class KeyElement : public qf::Component {
 public:
  KeyElement(SaveManager& save, GameManager& run) : save(save), run(run) {}

  static KeyElement* instance;
  static constexpr float LabelFade = 0.5f;
  static constexpr float FlightTime = 0.8f;
  static constexpr float HoldTime = 0.5f;

  qf::Ref<qf::CanvasGroup> keysLabel;
  qf::Ref<qf::Text> keysText;
  qf::Ref<qf::RectTransform> keysIcon;
  qf::SpritePtr flyingKeySprite;  // the look of the flying key
  qf::Event<qf::Vector2> OnKeyAnimated;

  // A key picked up at `worldPos`, before the saved count is raised: shows the count before it,
  // flies a key from the pickup to the counter and then shows the count with it.
  void AnimateKey(qf::Vector2 worldPos);
  int FlyingKeys() const { return flying; }

  void Awake() override { instance = this; }
  void OnDestroy() override;

  // Where flying keys land: the icon's centre in the label's parent, relative to the label's
  // anchor point.
  qf::Vector2 IconPosition() const;

 private:
  void WriteCount() const;
  SaveManager& save;
  GameManager& run;
  int flying = 0;
};
