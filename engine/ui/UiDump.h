#pragma once

#include <string>

namespace qf::ui {

// The UI of every canvas of every loaded scene, active or not, as a JSON array in tree order
// (each canvas root, then its children depth first), one element a line:
//   {"name", "path" (names from the canvas root, joined by "/"), "visible", "interactable",
//    "text" (its own Text, or null), "sprite" (its Image's sprite name, or null),
//    "rect": [x, y, w, h]}
// `visible`: the element and all its parents are active under an enabled canvas, no ShownGate on
// the element reads closed (a popup's root while the popup is not open), and the groups above it
// (itself included) have not faded it out (alpha at most 0.01). `interactable`: it is a
// control that takes input, itself and every group above it. `rect` is in pixels of the main
// Display's output, from its top-left corner (canvas units from the canvas's top-left when there
// is no Display). Lays every canvas out first, inactive elements included.
std::string DumpJson();

// Writes DumpJson() to `path`; false with the reason in `error` when the file can't be written.
bool WriteDump(const std::string& path, std::string& error);

}  // namespace qf::ui
