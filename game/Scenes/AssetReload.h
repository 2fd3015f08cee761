#pragma once
#include <string>

// The designers' loop: reads every data asset again while the app runs (screens and theme, jumper
// tuning, localisation tables, catalogue, seasonal events) and rebuilds the current scene from
// them. The seasonal events keep their current event (followed by id) until the next start.
//
// Every shipped asset is checked first (CheckShippedAssets). On a fault nothing changes: the one
// error line (it starts with the file's path) goes to the log and into `error`, and the answer is
// false. Otherwise the save is written to the preference file first, the caches read the files
// again and the mode scene is reloaded behind the fader: a run in progress is abandoned and the
// scene starts again at its menu. The boot managers (save, vault, shop…) live on. Main thread only,
// from a frame step (the scene change itself happens at a later flush).
bool ReloadAssets(std::string* error = nullptr);
