#include "engine/ui/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

std::function<void(bool)>& AutoplayHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// Splits off one word (or one "quoted phrase") from the front of `rest`.
bool NextToken(std::string& rest, std::string& token, std::string& error) {
  rest = Trim(rest);
  if (rest.empty()) return false;
  if (rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string::npos) {
      error = "unclosed quote";
      return false;
    }
    token = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    return true;
  }
  const size_t sp = rest.find_first_of(" \t");
  token = rest.substr(0, sp);
  rest = sp == std::string::npos ? "" : rest.substr(sp);
  return true;
}

}  // namespace

void ScriptRunner::SetAutoplayHandler(std::function<void(bool)> handler) { AutoplayHandler() = std::move(handler); }

bool ScriptRunner::Parse(const std::string& text, std::vector<Command>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    Command c;
    c.line = lineNo;
    std::string rest = line;
    std::string tokenError;
    NextToken(rest, c.verb, tokenError);
    const std::string& v = c.verb;
    auto name = [&]() -> bool {
      std::string n;
      if (!NextToken(rest, n, tokenError) || n.empty()) return false;
      c.args.push_back(n);
      return true;
    };
    double number = 0;
    if (v == "wait" || v == "wait-real") {
      std::string s;
      if (!NextToken(rest, s, tokenError) || !ParseNumber(s, number) || number < 0 || !Trim(rest).empty())
        return fail(v + " needs one number of seconds (0 or more)");
      c.args.push_back(s);
    } else if (v == "wait-visible") {
      std::string s;
      if (!name() || !NextToken(rest, s, tokenError) || !ParseNumber(s, number) || number < 0 || !Trim(rest).empty())
        return fail("wait-visible needs NAME and a number of seconds");
      c.args.push_back(s);
    } else if (v == "tap" || v == "expect-visible" || v == "expect-hidden") {
      if (!name() || !Trim(rest).empty()) return fail(v + " needs exactly one NAME" + (tokenError.empty() ? "" : " (" + tokenError + ")"));
    } else if (v == "expect-text") {
      if (!name()) return fail("expect-text needs NAME and TEXT");
      c.args.push_back(Unquote(Trim(rest)));
    } else if (v == "tilt") {
      std::string s;
      if (!NextToken(rest, s, tokenError) || !ParseNumber(s, number) || number < -1 || number > 1 || !Trim(rest).empty())
        return fail("tilt needs one number from -1 to 1");
      c.args.push_back(s);
    } else if (v == "autoplay") {
      std::string s;
      if (!NextToken(rest, s, tokenError) || (s != "on" && s != "off") || !Trim(rest).empty())
        return fail("autoplay needs on or off");
      c.args.push_back(s);
    } else if (v == "screenshot") {
      const std::string path = Unquote(Trim(rest));
      if (path.empty()) return fail("screenshot needs a PATH");
      c.args.push_back(path);
    } else if (v == "quit") {
      if (!Trim(rest).empty()) return fail("quit takes nothing after it");
    } else {
      return fail("unknown command \"" + v + "\"");
    }
    out.push_back(std::move(c));
  }
  return true;
}

ScriptRunner::ScriptRunner(std::vector<Command> cmds) : commands(std::move(cmds)) {}

int ScriptRunner::CurrentLine() const { return next < commands.size() ? commands[next].line : 0; }

void ScriptRunner::Fail(const Command& c, const std::string& reason) {
  failed = true;
  finished = true;
  error = "line " + std::to_string(c.line) + ": " + c.verb + ": " + reason;
}

void ScriptRunner::Step() {
  if (finished) return;
  while (!finished && next < commands.size()) {
    if (!Run(commands[next])) return;
    started = false;
    ++next;
  }
  if (!finished && next >= commands.size()) finished = true;
}

bool ScriptRunner::Run(const Command& c) {
  const std::string& v = c.verb;
  if (v == "wait") {
    if (!started) {
      started = true;
      until = Time::GameTime() + std::stod(c.args[0]);
    }
    return Time::GameTime() + 1e-6 >= until;
  }
  if (v == "wait-real") {
    if (!started) {
      started = true;
      until = Time::RealtimeSinceStartup() + std::stod(c.args[0]);
    }
    return Time::RealtimeSinceStartup() + 1e-6 >= until;
  }
  if (v == "wait-visible") {
    if (!started) {
      started = true;
      until = Time::RealtimeSinceStartup() + std::stod(c.args[1]);
    }
    if (ui::FindVisible(c.args[0])) return true;
    if (Time::RealtimeSinceStartup() >= until) Fail(c, "\"" + c.args[0] + "\" was not visible within " + c.args[1] + " s");
    return false;
  }
  if (v == "tap") {
    // One frame passes after a tap, so what it started is on screen for the next command.
    if (started) return true;
    GameObject* go = ui::FindVisible(c.args[0]);
    if (!go) {
      Fail(c, "no visible element named \"" + c.args[0] + "\"");
      return false;
    }
    ui::Tap(*go);
    started = true;
    return false;
  }
  if (v == "expect-visible") {
    if (!ui::FindVisible(c.args[0])) Fail(c, "\"" + c.args[0] + "\" is not visible");
    return !failed;
  }
  if (v == "expect-hidden") {
    if (ui::FindVisible(c.args[0])) Fail(c, "\"" + c.args[0] + "\" is visible");
    return !failed;
  }
  if (v == "expect-text") {
    GameObject* go = ui::FindVisible(c.args[0]);
    if (!go) go = ui::FindActive(c.args[0]);
    if (!go) {
      Fail(c, "no active element named \"" + c.args[0] + "\"");
      return false;
    }
    const std::string shown = ui::TextOf(*go);
    if (shown != c.args[1]) Fail(c, "\"" + c.args[0] + "\" shows \"" + shown + "\", expected \"" + c.args[1] + "\"");
    return !failed;
  }
  if (v == "tilt") {
    Input::SetScriptedTilt(static_cast<float>(std::stod(c.args[0])));
    return true;
  }
  if (v == "autoplay") {
    const bool on = c.args[0] == "on";
    if (AutoplayHandler()) {
      AutoplayHandler()(on);
    } else {
      Log::Info(std::string("Script: autoplay ") + (on ? "on" : "off") + " ignored, the game has no autopilot yet");
    }
    return true;
  }
  if (v == "screenshot") {
    // Taken one step later, when the frame showing the state so far has been presented.
    if (!started) {
      started = true;
      return false;
    }
    if (!screenshot || !screenshot(c.args[0])) {
      Fail(c, "could not write " + c.args[0]);
      return false;
    }
    return true;
  }
  if (v == "quit") {
    finished = true;
    next = commands.size();
    if (quit) quit();
    return false;
  }
  Fail(c, "unknown command");
  return false;
}

}  // namespace qf
