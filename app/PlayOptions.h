#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf::app {

// Options of the default (play) mode of `quillfen`.
struct PlayOptions {
  bool headless = false;
  std::optional<int64_t> frames;  // run this many frames, then quit
  uint64_t seed = 0;              // 0: seeded from the clock
  bool seedGiven = false;
  std::string dataDir;
  std::string screenshot;         // PNG of the last frame (headless)
  int width = 540, height = 960;  // --size
  std::string script;             // --script FILE
  bool autoplay = false;
  bool offline = false;               // --offline: the network clock asks no site (date unknown)
  std::vector<std::string> timeUrls;  // --time-url URL...: the sites the network clock asks instead
  bool stats = false;    // --stats: log frame time and draw calls per second of play at the end
  bool verbose = false;  // --verbose: every log line on the terminal, not only problems
  std::string scene;     // --scene NAME: open this scene instead of the first one
  int safeTop = 0, safeBottom = 0;  // --safe-area T,B: output pixels a notch and a home bar take
  std::string services;             // --services SPEC: how the local platform services behave
  std::string cloudDir;  // --cloud-dir DIR: the saved games' folder (default: in the data folder)
};

// Parses the play options; on a bad option returns false with a message in `error`.
bool ParsePlayOptions(int argc, char** argv, PlayOptions& out, std::string& error);

// Runs the game with the options; returns the exit code.
int RunPlay(const PlayOptions& options);

}  // namespace qf::app
