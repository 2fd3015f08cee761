/*
 * Plays a parsed script across frames. Load replaces the command list, and Step hands commands to
 * Run until one answers false; that same command is then run again on the next Step. The fields
 * started and until carry a command's waiting state between those calls, and Step clears started
 * before moving on. Key presses also advance outside Step: FeedKey runs on the engine's beginFrame
 * event and trades keyPhase with Run. Fail and the quit command both end the script through
 * finished, after which Step does nothing.
 */
#include "engine/ui/ScriptRunner.h"

#include <SDL.h>

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

// The shortest text that reads back as `x` ("0.2", "30").
std::string Seconds(double x) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(x);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A key without a case here becomes SDLK_UNKNOWN, which makes SendKey write to the input state
// directly. A new script key needs a case to travel through the display's event handling.
SDL_Keycode SdlKey(KeyCode k) {
  switch (k) {
    case KeyCode::P:
      return SDLK_p;
    case KeyCode::Escape:
      return SDLK_ESCAPE;
    case KeyCode::Space:
      return SDLK_SPACE;
    case KeyCode::Return:
      return SDLK_RETURN;
    case KeyCode::LeftArrow:
      return SDLK_LEFT;
    case KeyCode::RightArrow:
      return SDLK_RIGHT;
    default:
      return SDLK_UNKNOWN;
  }
}

// Through the display's event handling, as the platform's own key events go; without a display
// (pure logic runs) straight to the input state that handling feeds.
void SendKey(KeyCode k, bool down) {
  Display* display = Display::Main();
  const SDL_Keycode sym = SdlKey(k);
  if (!display || sym == SDLK_UNKNOWN) {
    Input::SetKeyState(k, down);
    return;
  }
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = 0;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  DisplayAccess::HandleEvent(*display, e);
}

}  // namespace

// The subscription goes first so that beginFrame cannot call FeedKey on a destroyed runner. A key
// still down is then lifted, as no later frame would do it and the game would see it held.
ScriptRunner::~ScriptRunner() {
  keyFeed.Reset();
  if (keyPhase == KeyPhase::Down) SendKey(key, false);
}

bool ScriptRunner::AddVerb(std::string name, std::vector<std::string> words, VerbHandler run) {
  // A blank or quote would break the name apart when the script is read, and a leading # would
  // turn its line into a comment.
  if (name.empty() || name.find_first_of(" \t\"#") != std::string::npos ||
      IsBuiltInScriptVerb(name))
    return false;
  for (const AddedVerb& v : verbs)
    if (v.syntax.name == name) return false;
  verbs.push_back({{std::move(name), std::move(words)}, std::move(run)});
  return true;
}

bool ScriptRunner::Load(std::string_view text, std::string& errorOut) {
  std::vector<ScriptVerbSyntax> syntax;
  for (const AddedVerb& v : verbs) syntax.push_back(v.syntax);
  ScriptParseResult parsed = ParseScript(text, syntax);
  // The old script is dropped even when the new one is refused. Failed() then stays false, and the
  // reason is handed out only through errorOut.
  commands.clear();
  next = 0;
  started = false;
  finished = failed = false;
  error.clear();
  if (!parsed.Ok()) {
    errorOut = parsed.error;
    return false;
  }
  commands = std::move(parsed.commands);
  return true;
}

int ScriptRunner::CurrentLine() const { return next < commands.size() ? commands[next].line : 0; }

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& reason) {
  failed = true;
  finished = true;
  error = "line " + std::to_string(c.line) + ": " + c.verb + ": " + reason;
}

void ScriptRunner::Step() {
  if (finished) return;
  // Several commands can run in one frame. After a tap, for example, the second Step finds the tap
  // done and goes straight on to an expect-visible behind it. A failing command returns false, so
  // next stays on it.
  while (!finished && next < commands.size()) {
    if (!Run(commands[next])) return;
    started = false;
    ++next;
  }
  if (!finished && next >= commands.size()) finished = true;
}

// Makes at most one transition per frame start, which holds the key down for exactly one frame. In
// Idle and Released it does nothing, so the subscription can stay in place between key commands.
void ScriptRunner::FeedKey() {
  if (keyPhase == KeyPhase::Pending) {
    SendKey(key, true);
    keyPhase = KeyPhase::Down;
  } else if (keyPhase == KeyPhase::Down) {
    SendKey(key, false);
    keyPhase = KeyPhase::Released;
  }
}

bool ScriptRunner::Run(const ScriptCommand& c) {
  using namespace script;
  if (auto* w = std::get_if<Wait>(&c.action)) {
    // The deadline is fixed on the first call only; later calls just compare. The small tolerance
    // keeps rounding from costing an extra frame, and a wait of 0 passes within the same Step.
    if (!started) {
      started = true;
      until = Time::GameTime() + w->seconds;
    }
    return Time::GameTime() + 1e-6 >= until;
  }
  if (auto* w = std::get_if<WaitReal>(&c.action)) {
    if (!started) {
      started = true;
      until = Time::RealtimeSinceStartup() + w->seconds;
    }
    return Time::RealtimeSinceStartup() + 1e-6 >= until;
  }
  if (auto* w = std::get_if<WaitVisible>(&c.action)) {
    if (!started) {
      started = true;
      until = Time::RealtimeSinceStartup() + w->seconds;
    }
    // Looked up before the deadline is checked, so an element that appears on the very last frame
    // still counts. With 0 seconds the name is tested once.
    if (ui::FindVisible(w->name)) return true;
    if (Time::RealtimeSinceStartup() >= until)
      Fail(c, Quoted(w->name) + " was not visible within " + Seconds(w->seconds) + " s");
    return false;
  }
  if (auto* w = std::get_if<WaitHidden>(&c.action)) {
    if (!started) {
      started = true;
      until = Time::RealtimeSinceStartup() + w->seconds;
    }
    if (!ui::FindVisible(w->name)) return true;
    if (Time::RealtimeSinceStartup() >= until)
      Fail(c, Quoted(w->name) + " was still visible after " + Seconds(w->seconds) + " s");
    return false;
  }
  if (auto* t = std::get_if<Tap>(&c.action)) {
    // One frame passes after a tap, so what it started is on screen for the next command.
    if (started) return true;
    GameObject* go = ui::FindVisible(t->name);
    if (!go) {
      Fail(c, "no visible element named " + Quoted(t->name));
      return false;
    }
    ui::Tap(*go);
    started = true;
    return false;
  }
  if (auto* k = std::get_if<Key>(&c.action)) {
    // Down at the start of the next frame, where the platform's key events arrive, up at the start
    // of the one after; the command ends then, so what the press started is on screen.
    if (!started) {
      Engine* engine = Engine::Get();
      if (!engine) {
        Fail(c, "no engine runs");
        return false;
      }
      started = true;
      key = k->key;
      keyPhase = KeyPhase::Pending;
      // One subscription serves every later key command. Step in frame 1 sets Pending, the start
      // of frame 2 makes it Down, the start of frame 3 makes it Released, and the Step of frame 3
      // finishes the command.
      if (!keyFeed.Active()) keyFeed = engine->beginFrame.Subscribe([this] { FeedKey(); });
      return false;
    }
    if (keyPhase != KeyPhase::Released) return false;
    keyPhase = KeyPhase::Idle;
    return true;
  }
  if (auto* e = std::get_if<ExpectVisible>(&c.action)) {
    if (!ui::FindVisible(e->name)) Fail(c, Quoted(e->name) + " is not visible");
    return !failed;
  }
  if (auto* e = std::get_if<ExpectHidden>(&c.action)) {
    if (ui::FindVisible(e->name)) Fail(c, Quoted(e->name) + " is visible");
    return !failed;
  }
  if (auto* e = std::get_if<ExpectText>(&c.action)) {
    GameObject* go = ui::FindVisible(e->name);
    // An active element that is faded out or off screen can still have its text checked; a visible
    // one of the same name is preferred.
    if (!go) go = ui::FindActive(e->name);
    if (!go) {
      Fail(c, "no active element named " + Quoted(e->name));
      return false;
    }
    const std::string shown = ui::TextOf(*go);
    if (shown != e->text)
      Fail(c, Quoted(e->name) + " shows " + Quoted(shown) + ", expected " + Quoted(e->text));
    return !failed;
  }
  if (auto* t = std::get_if<Tilt>(&c.action)) {
    Input::SetScriptedTilt(t->x);
    return true;
  }
  if (auto* s = std::get_if<Screenshot>(&c.action)) {
    // Taken one step later, when the frame showing the state so far has been presented.
    if (!started) {
      started = true;
      return false;
    }
    // A missing callback counts as a failed write, so a script cannot pass without its picture.
    if (!screenshot || !screenshot(s->path)) {
      Fail(c, "could not write " + s->path);
      return false;
    }
    return true;
  }
  if (auto* d = std::get_if<Dump>(&c.action)) {
    std::string why;
    if (!ui::WriteDump(d->path, why)) {
      Fail(c, "could not write " + d->path + (why.empty() ? "" : " (" + why + ")"));
      return false;
    }
    return true;
  }
  if (auto* v = std::get_if<Verb>(&c.action)) {
    for (const AddedVerb& added : verbs)
      if (added.syntax.name == v->name) {
        // A verb added with an empty handler succeeds and does nothing.
        if (added.run) added.run(v->word);
        return true;
      }
    Fail(c, "no handler");
    return false;
  }
  if (std::holds_alternative<Quit>(c.action)) {
    // The end state is set before the callback, so code called from quit() already sees the runner
    // finished and CurrentLine() at 0.
    finished = true;
    next = commands.size();
    if (quit) quit();
    return false;
  }
  Fail(c, "unknown command");
  return false;
}

}  // namespace qf
