#pragma once
#include <string>
#include <vector>

#include "Scenes/ScreenFiles.h"

namespace qf {
class ScreenTable;
}  // namespace qf
class PopupsCanvas;

// The seasonal event screens, built from their files in assets/ui and bound by element name: the
// event popup with its 30 reward slots (each filled from SeasonalEventRewardUI.json), the
// collect, skip-tier and finished popups, and the menu's event button.
namespace SeasonalEventScreens {

// The files these builders read (the four popups and the reward slot), with their tables' names.
const std::vector<ScreenFiles::Screen>& Files();

// Builds the four event popups under the popups canvas and registers them in `registry`.
void BuildPopups(qf::GameObject* canvas, PopupsCanvas* registry);

// Its rows in the menu's table (MenuUI.json).
void MenuRows(qf::ScreenTable& t);
// Binds those rows alone to a built menu (for a menu built without its run screens).
void BindMenuButton(const qf::BuiltScreen& menu);

}  // namespace SeasonalEventScreens
