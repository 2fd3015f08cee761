#pragma once
// A flow of the app killed part-way with SIGKILL, so that no quit, pause or resume gets to save:
// the app runs a script in the background; the kill waits for the script's handshake at the
// chosen moment (a marker file the script writes there) and, when asked, for prefs.json to show a
// given state (the background writer's handshake), never for a guessed stretch of time. The time
// limits are safety nets only.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/AppProcess.h"
#include "support/TextFiles.h"

namespace qftest {

// What a kill left behind.
struct KilledRecord {
  bool reached = false;  // the script wrote its marker before the app ended
  bool killed = false;   // the app ended by the kill, not on its own before it
  std::string prefs;     // prefs.json as the kill left it; "" when there was none
  std::string output;    // the app's output and errors, for failure messages
};

// Runs `command` (the app and its options) with `--script` and `--data-dir dir/data` on `script`
// followed by a marker (a screenshot into `dir`) and an endless wait; once the marker exists
// and, when given, `onDisk` holds for the text of prefs.json (or 30 s have passed), the app is
// killed with SIGKILL and the record read back.
inline KilledRecord KillDuringFlow(std::vector<std::string> command,
                                   const std::filesystem::path& dir, const std::string& script,
                                   const std::function<bool(const std::string&)>& onDisk = {}) {
  namespace fs = std::filesystem;
  const fs::path marker = dir / "kill-here.png";
  const fs::path prefs = dir / "data" / "prefs.json";
  fs::remove(marker);
  std::ofstream(dir / "kill.script")
      << script << "screenshot " << marker.string() << "\nwait-real 100000000\n";
  command.insert(command.end(), {"--script", (dir / "kill.script").string(), "--data-dir",
                                 (dir / "data").string()});
  KilledRecord r;
  AppProcess app;
  if (app.Start(command, dir / "kill-output.txt", {{"SDL_AUDIODRIVER", "dummy"}})) {
    r.reached = app.WaitForMarker(marker);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    while (r.reached && onDisk && !onDisk(ReadFile(prefs)) &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
    if (app.Signal(SIGKILL)) {
      const int status = app.WaitForEnd(std::chrono::seconds{60});
      r.killed = status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
  }
  r.prefs = ReadFile(prefs);
  r.output = ReadFile(dir / "kill-output.txt");
  return r;
}

}  // namespace qftest
