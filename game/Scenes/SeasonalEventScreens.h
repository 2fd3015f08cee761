#pragma once
#include <string>
#include <vector>

#include "Scenes/ScreenFiles.h"

class PopupsCanvas;

// The seasonal event screens, built from their files in assets/ui and bound by element name: the
// event popup with its 30 reward slots (each filled from SeasonalEventRewardUI.json), the
// collect, skip-tier and finished popups, and the menu's event button.
namespace SeasonalEventScreens {

// The files only these builders read (the reward slot), with the names they bind.
const std::vector<ScreenFiles::Screen>& Files();
// The elements bound in `screen`'s file ("MenuUI" or a popup's name) beyond its frame.
std::vector<qf::ScreenBind> Binds(const std::string& screen);

// Builds the four event popups under the popups canvas and registers them in `registry`.
void BuildPopups(qf::GameObject* canvas, PopupsCanvas* registry);

// Binds the menu's event button to the registry's event popup.
void BindMenuButton(const qf::BuiltScreen& menu);

}  // namespace SeasonalEventScreens
