#pragma once
#include <vector>

#include "Scenes/ScreenFiles.h"

namespace qf {
class ScreenTable;
}  // namespace qf
class PopupsCanvas;
struct BootManagers;

// The card popups (assets/ui/CardPopup.json, CaseOpeningPopup.json, CaseOpeningResultPopup.json,
// CardsGalleryPopup.json), each built from its file and bound by its table, with the cards
// asset's chests, key chest and opening tuning.
namespace CardScreens {

// The four popup files with their tables' names.
const std::vector<ScreenFiles::Screen>& Files();
// Builds the four popups under the popups canvas, made with the boot managers they work through,
// and registers them in `registry`.
void BuildPopups(qf::GameObject* canvas, PopupsCanvas* registry, const BootManagers& managers);

// Its rows in the menu's table (MenuUI.json).
void MenuRows(qf::ScreenTable& t);

}  // namespace CardScreens
