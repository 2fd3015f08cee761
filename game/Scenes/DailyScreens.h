#pragma once
#include <vector>

#include "engine/ui/ScreenFile.h"

// The menu's daily row (assets/ui/MenuUI.json): the daily reward and the two daily offers side by
// side, bound by element name and filled from the daily asset.
namespace DailyScreens {

// The row's elements the code binds in the menu's file.
std::vector<qf::ScreenBind> MenuBinds();

// Puts a DailyReward on DailyRewardButton and a DailyOffer on DailyOffer1Button (dailyOfferId 0)
// and DailyOffer2Button (dailyOfferId 1), with the options of DailyAsset::Default() and the art
// kit's icons, and binds each button's tap to its component. Each initialises on its first frame.
void BindMenuRow(const qf::BuiltScreen& menu);

}  // namespace DailyScreens
