#pragma once
#include <memory>
#include <vector>

#include "Scenes/ScreenFiles.h"
#include "engine/core/Object.h"

namespace qf {
class ScreenTable;
}  // namespace qf
class PopupsCanvas;
class SpinWheel;
struct BootManagers;

// The economy's popups (shop, wardrobe, both offer popups, both currency shops, the pack popup
// and the special offer), each built from its screen file in assets/ui and bound by element name,
// and the menu's shop and wardrobe buttons.
namespace EconomyScreens {

// The screen files the builders below read, with the names they bind.
const std::vector<ScreenFiles::Screen>& Files();

// Builds every economy popup under the popups canvas, made with the boot managers it works
// through, and registers it in `registry`. `wheel` is the fortune wheel the currency shops open,
// filled once it is built (after these popups, above which it draws).
void BuildPopups(qf::GameObject* canvas, PopupsCanvas* registry, const BootManagers& managers,
                 const std::shared_ptr<qf::Ref<SpinWheel>>& wheel);

// Its rows in the menu's table (MenuUI.json).
void MenuRows(qf::ScreenTable& t);

}  // namespace EconomyScreens
