#pragma once
#include <string>
#include <vector>

#include "engine/ui/ScreenFile.h"

// The game's theme and screen files (assets/ui) and the element names its builders bind.
namespace ScreenFiles {

// One screen file and what the game's builder takes from it.
struct Screen {
  std::string file;  // "<Screen>.json" in the ui folder
  std::vector<qf::ScreenBind> binds;
};

// Every screen the game builds from a file, with the names of its builder's table (the same rows
// that bind it; see qf::ScreenTable).
const std::vector<Screen>& All();

// The art kit's UI sprites.
const qf::SpriteCatalog& Sprites();

// Reads and checks the theme and every screen of All() in `uiDir` as the builders will use them.
// On the first fault answers false with one line "<file>: <element path>: <what is wrong>".
bool Check(const std::string& uiDir, std::string& error);

// The shipped theme (read once per app life, with the screens) and one of its looks the code
// uses by name.
const qf::ThemeFile& Theme();
const qf::ThemeLook& Look(const std::string& name);
qf::Color Colour(const std::string& name);

// Builds `screen` (a name of All(), without ".json") from the shipped files under `parent`. The
// files are read once per app life.
qf::BuiltScreen Build(qf::GameObject* parent, const std::string& screen);
// Makes the next Build, Theme or Look read the files again (the designers' reload; Check them
// first). What the earlier reads handed out stays valid.
void Forget();

}  // namespace ScreenFiles
