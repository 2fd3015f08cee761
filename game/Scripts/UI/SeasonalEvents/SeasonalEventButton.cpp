#include "UI/SeasonalEvents/SeasonalEventButton.h"

#include <string>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/SaveManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/SeasonalEvents/SeasonalEventPopup.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
// The icon of an event that is not running for the player.
constexpr Color Greyed{0.55f, 0.55f, 0.6f, 1.f};
constexpr int Tiers = 30;
}  // namespace

void SeasonalEventButton::OnEnable() {
  opened = false;
  watching = StartRoutine(Watch());
}

void SeasonalEventButton::OnDisable() {
  if (watching.IsRunning()) StopRoutine(watching);
}

Routine SeasonalEventButton::Watch() {
  // A builder sets the fields after adding the component, which may enable it at once.
  co_await NextFrame();
  while (!SeasonalEventsManager::Initialized() || !events.Decided()) co_await NextFrame();
  const SeasonalEventSO* current = events.CurrentSeasonalEvent();
  const SeasonalEventSO* shown = current ? current : events.PreviousSeasonalEvent();
  if (!shown) {
    gameObject()->SetActive(false);
    co_return;
  }
  if (Image* i = iconImage.Get()) {
    i->SetSprite(shown->EventSprite());
    i->SetColor(current ? Color::White() : Greyed);
  }
  // The title follows a language switch while the menu shows it.
  ShowLocalized(nameText.Get(), shown->title);
  if (!current) co_return;
  // Once per frame, never in a loop of its own: the menu must keep drawing. The event is
  // followed by its id: a reload of the events file hands the manager new objects.
  const std::string id = current->id;
  for (;;) {
    if (!events.CurrentSeasonalEvent() || events.CurrentSeasonalEvent()->id != id) co_return;
    if (events.Level() < Tiers) UpdateMarks();
    co_await NextFrame();
  }
}

void SeasonalEventButton::UpdateMarks() {
  const bool started = events.Level() > 0 || events.Tokens() > 0;
  const int lowest = save.GetLowestNotClaimedSeasonalReward();
  const bool waiting = started && lowest != -1 && lowest < events.Level();
  if (GameObject* g = collectIndicator.Get()) g->SetActive(waiting);
  if (GameObject* g = newEventIndicator.Get()) g->SetActive(!started && !opened);
}

void SeasonalEventButton::OpenPopup() {
  SeasonalEventPopup* p = popup.Get();
  if (!p) p = PopupsCanvas::SeasonalEventPopup();
  if (p) p->Show();
  opened = true;
  if (GameObject* g = newEventIndicator.Get()) g->SetActive(false);
}
