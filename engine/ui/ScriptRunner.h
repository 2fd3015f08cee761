#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/ScriptParser.h"

namespace qf {

// clang-format off
// Plays a UI script, one command a line (blank lines and lines starting with # are skipped):
//   wait SECONDS                 game time
//   wait-real SECONDS            real time (runs on while the game is paused)
//   wait-visible NAME SECONDS    until an element of that name is visible; fails after SECONDS
//                                (real time)
//   wait-hidden NAME SECONDS     until no element of that name is visible; fails after SECONDS
//                                (real time)
//   tap NAME                     taps the centre of the first active, visible element of that
//                                name
//   tilt X                       scripted tilt, -1..1
//   key NAME                     presses a key for one frame through the keyboard input
//                                (p, escape, space, return, left, right)
//   screenshot PATH              the frame as it is after the previous commands
//   dump PATH                    the UI of every canvas as JSON (see ui::DumpJson)
//   expect-visible NAME / expect-hidden NAME / expect-text NAME TEXT
//   quit                         ends the run as a player would
// plus the verbs the app adds (AddVerb). Visible is UiTree::IsVisible: active, not faded out,
// on screen, and not held closed by a ShownGate (a popup's root reads visible only while the
// popup is opening or open). NAME may be written in double quotes when it has
// spaces ("Item 1"); TEXT is the rest of the line (surrounding quotes dropped). The whole script
// is parsed by Load before anything runs. Step() runs once per frame after the UI layout; a
// failed command ends the script with its line number and reason. Main thread only.
// clang-format on
class ScriptRunner {
 public:
  using VerbHandler = std::function<void(const std::string& word)>;

  ScriptRunner() = default;
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Makes `name WORD` a command, WORD one of `words`; `run` is called with the word when the
  // command is reached. Call before Load. False (and nothing added) when the name is a built-in
  // command or already added.
  bool AddVerb(std::string name, std::vector<std::string> words, VerbHandler run);
  // Parses the whole script and makes it the one to play. On a bad line answers false with
  // "line N: reason" in `error` and keeps no command.
  bool Load(std::string_view text, std::string& error);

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
  struct AddedVerb {
    ScriptVerbSyntax syntax;
    VerbHandler run;
  };
  enum class KeyPhase { Idle, Pending, Down, Released };

  // Runs the current command; true when it is done and the next one may run this frame.
  bool Run(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& reason);
  // At the start of a frame: puts a pending key down, or lifts the one held since the last frame.
  void FeedKey();

  std::vector<AddedVerb> verbs;
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  bool started = false;  // the current command began waiting
  double until = 0.0;
  bool finished = false;
  bool failed = false;
  std::string error;
  KeyCode key = KeyCode::None;
  KeyPhase keyPhase = KeyPhase::Idle;
  Event<>::Subscription keyFeed;
};

}  // namespace qf
