#pragma once
#include <string>
#include <vector>

#include "Scenes/ScreenFiles.h"

namespace qf {
class ScreenTable;
}  // namespace qf
class AdManager;
class PopupsCanvas;
class SaveManager;
class SeasonalEventsManager;
class ShopManager;
class TimeManager;
class VaultManager;
struct BootManagers;

// The seasonal event screens, built from their files in assets/ui and bound by element name: the
// event popup with its 30 reward slots (each filled from SeasonalEventRewardUI.json), the
// collect, skip-tier and finished popups, and the menu's event button.
namespace SeasonalEventScreens {

// The managers the event screens are made with; they outlive the screens.
struct Managers {
  SaveManager& save;
  VaultManager& vault;
  TimeManager& time;
  AdManager& ads;
  ShopManager& shop;
  SeasonalEventsManager& events;

  static Managers Of(const BootManagers& boot);
};

// The files these builders read (the four popups and the reward slot), with their tables' names.
const std::vector<ScreenFiles::Screen>& Files();

// Builds the four event popups under the popups canvas and registers them in `registry`.
void BuildPopups(qf::GameObject* canvas, PopupsCanvas* registry, const Managers& managers);

// Its rows in the menu's table (MenuUI.json); `managers` is read only when the table binds (null
// while the check reads the rows).
void MenuRows(qf::ScreenTable& t, const BootManagers* managers);
// Binds those rows alone to a built menu (for a menu built without its run screens).
void BindMenuButton(const qf::BuiltScreen& menu, const Managers& managers);

}  // namespace SeasonalEventScreens
