#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qf {

// Plays a UI script, one command a line (blank lines and lines starting with # are skipped):
//   wait SECONDS                 game time
//   wait-real SECONDS            real time (runs on while the game is paused)
//   wait-visible NAME SECONDS    until an element of that name is visible; fails after SECONDS (real time)
//   tap NAME                     taps the centre of the first active, visible element of that name
//   tilt X                       scripted tilt, -1..1
//   autoplay on|off              hands the tilt to the autopilot (see SetAutoplayHandler)
//   screenshot PATH              the frame as it is after the previous commands
//   expect-visible NAME / expect-hidden NAME / expect-text NAME TEXT
//   quit                         ends the run as a player would
// NAME may be written in double quotes when it has spaces ("Item 1"); TEXT is the rest of the line
// (surrounding quotes dropped). Step() runs once per frame after the UI layout; a failed command
// ends the script with its line number and reason.
class ScriptRunner {
 public:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
  };

  // Parses a whole script; on the first bad line answers false with "line N: reason".
  static bool Parse(const std::string& text, std::vector<Command>& out, std::string& error);
  // The autopilot, once the game has one: called with true / false by `autoplay`.
  static void SetAutoplayHandler(std::function<void(bool)> handler);

  explicit ScriptRunner(std::vector<Command> commands);

  // Saves the last presented frame as a PNG; false on failure. Set by the app.
  std::function<bool(const std::string&)> screenshot;
  // Ends the run the way a player quitting would. Set by the app.
  std::function<void()> quit;

  // Runs commands until one has to wait for a later frame.
  void Step();
  bool Finished() const { return finished; }
  bool Failed() const { return failed; }
  // "line N: reason" of the failure.
  const std::string& Error() const { return error; }
  // Line of the command now running (0 when finished).
  int CurrentLine() const;

 private:
  // Runs the current command; true when it is done and the next one may run this frame.
  bool Run(const Command& c);
  void Fail(const Command& c, const std::string& reason);
  std::vector<Command> commands;
  size_t next = 0;
  bool started = false;   // the current command began waiting
  double until = 0.0;
  bool finished = false;
  bool failed = false;
  std::string error;
};

}  // namespace qf
