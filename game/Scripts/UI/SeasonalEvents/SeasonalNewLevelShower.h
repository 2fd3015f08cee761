#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Image;
class RectTransform;
class Text;
}  // namespace qf
class SeasonalEventsManager;

// The banner that crosses the screen when a tier of the current event is reached. Listens to
// SeasonalEventsManager::OnUpdateLevel while enabled. `element` is anchored at the centre of a
// parent as wide as the screen: it enters from the right, rests in the middle and leaves on the
// left, each pass a linear slide of one width and a small bounce, then a pause (game time).
// A tier reached while the banner still runs starts it again from the right. Made with the
// seasonal events manager, which outlives it.
class SeasonalNewLevelShower : public qf::Component {
 public:
  explicit SeasonalNewLevelShower(SeasonalEventsManager& events) : events(events) {}

  static constexpr float SlideTime = 0.2f;
  static constexpr float BounceTime = 0.16f;
  static constexpr float RestTime = 1.f;

  qf::Ref<qf::GameObject> element;
  qf::Ref<qf::Image> elementIcon;
  qf::Ref<qf::Text> levelText;  // the tier number; optional
  // The width one pass moves; the element's parent width when 0.
  float screenWidth = 0.f;

  void ShowNewLevel(int level);
  bool Showing() const { return running.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  SeasonalEventsManager& events;
  qf::Routine Slide();
  qf::RectTransform* Rect() const;
  float Width() const;
  void StopListening();
  qf::ListenerId listener = 0;
  qf::RoutineHandle running;
};
