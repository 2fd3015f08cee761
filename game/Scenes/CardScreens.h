#pragma once
#include <string>
#include <vector>

#include "engine/ui/ScreenFile.h"

class PopupsCanvas;

// The card popups' content, bound by name from their screen files (assets/ui/CardPopup.json,
// CaseOpeningPopup.json, CaseOpeningResultPopup.json, CardsGalleryPopup.json); the frames
// (dimming layer, panel, close button) are bound by the boot scene.
namespace CardScreens {

// The elements the code binds in `popup`'s file beyond its frame (none for other popups).
std::vector<qf::ScreenBind> Binds(const std::string& popup);
// Binds the four popups of `registry` to their built screens and the cards asset's chests,
// key chest and opening tuning, then lets each take its creation step again.
void Bind(PopupsCanvas* registry, const qf::BuiltScreen& card, const qf::BuiltScreen& chest,
          const qf::BuiltScreen& result, const qf::BuiltScreen& gallery);
// The menu's gallery button: binds and activates its slot.
void BindMenuButton(const qf::BuiltScreen& menu);

}  // namespace CardScreens
