#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class SaveManager;
class SeasonalEventPopup;
class SeasonalEventsManager;

// The menu's button to the event popup, on the button's own object. Each time it is enabled it
// waits for the events' start-up decision, then shows the current event (or, between events,
// the previous one greyed; with neither the button hides). While the current event's level is
// below 30 it checks once per frame: the reward mark shows while a reached tier is unclaimed,
// the new-event mark while the event has neither level nor tokens and the popup was not opened
// since the button was enabled. Made with the managers it reads, which outlive it.
class SeasonalEventButton : public qf::Component {
 public:
  SeasonalEventButton(SaveManager& save, SeasonalEventsManager& events)
      : save(save), events(events) {}

  qf::Ref<SeasonalEventPopup> popup;
  qf::Ref<qf::Text> nameText;
  qf::Ref<qf::Image> iconImage;
  qf::Ref<qf::GameObject> newEventIndicator, collectIndicator;

  void OpenPopup();

  void OnEnable() override;
  void OnDisable() override;

 private:
  SaveManager& save;
  SeasonalEventsManager& events;
  qf::Routine Watch();
  void UpdateMarks();
  qf::RoutineHandle watching;
  bool opened = false;
};
