#pragma once

namespace qf {
class ScreenTable;
}  // namespace qf
struct BootManagers;

// The menu's daily row (assets/ui/MenuUI.json): the daily reward and the two daily offers side by
// side, bound by element name and filled from the daily asset.
namespace DailyScreens {

// Its rows in the menu's table (MenuUI.json); the reward and the offers are made with `managers`
// (null while the check reads the rows).
void MenuRows(qf::ScreenTable& t, const BootManagers* managers);

}  // namespace DailyScreens
