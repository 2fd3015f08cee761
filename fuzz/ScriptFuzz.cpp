// libFuzzer target of the UI script reader (the text of `--script FILE`). Properties checked:
//   a script that reads gives only known commands, each with the arguments its verb needs, in
//   line order; each command reads the same from its own line alone;
//   a script that does not read names its first bad line ("line N: reason"), that line holds a
//   command, and everything before it reads;
//   nothing crashes or throws.
// Parse() below is the one place that calls the reader; it registers the app's autoplay verb.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/ui/ScriptParser.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& text, const std::string& detail = "");

// The app's own verb, registered as the app registers it.
const std::vector<qf::ScriptVerbSyntax> kVerbs{{"autoplay", {"on", "off"}}};

struct Parsed {
  bool ok = false;
  std::vector<qf::ScriptCommand> commands;
  std::string error;
};

Parsed Parse(const std::string& text) {
  qf::ScriptParseResult r = qf::ParseScript(text, kVerbs);
  Parsed p;
  p.ok = r.Ok();
  p.commands = std::move(r.commands);
  p.error = std::move(r.error);
  if (p.ok != p.error.empty()) Broken("the result and its error disagree", text, p.error);
  if (!p.ok && (!p.commands.empty() || r.errorLine < 1))
    Broken("a refused script kept commands or lost its line", text, p.error);
  return p;
}

void Broken(const char* what, const std::string& text, const std::string& detail) {
  std::fprintf(stderr, "script reading broken: %s\n--- script ---\n%s\n--- detail ---\n%s\n", what,
               text.c_str(), detail.c_str());
  std::abort();
}

// The text's lines as the reader counts them (split at '\n').
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

bool Seconds(double s) { return std::isfinite(s) && s >= 0; }

// Every typed command holds what its verb needs: finite, in-range numbers, a known key, a name.
bool WellFormed(const qf::ScriptCommand& c) {
  using namespace qf::script;
  return std::visit(
      [](const auto& a) -> bool {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, Wait> || std::is_same_v<T, WaitReal>)
          return Seconds(a.seconds);
        else if constexpr (std::is_same_v<T, WaitVisible>)
          return !a.name.empty() && Seconds(a.seconds);
        else if constexpr (std::is_same_v<T, Tap> || std::is_same_v<T, ExpectVisible> ||
                           std::is_same_v<T, ExpectHidden> || std::is_same_v<T, ExpectText>)
          return !a.name.empty();
        else if constexpr (std::is_same_v<T, Tilt>)
          return std::isfinite(a.x) && a.x >= -1.f && a.x <= 1.f;
        else if constexpr (std::is_same_v<T, Key>)
          return a.key != qf::KeyCode::None && a.key != qf::KeyCode::Count;
        else if constexpr (std::is_same_v<T, Screenshot> || std::is_same_v<T, Dump>)
          return !a.path.empty();
        else if constexpr (std::is_same_v<T, Verb>)
          return a.name == "autoplay" && (a.word == "on" || a.word == "off");
        else
          return true;  // Quit
      },
      c.action);
}

// A canonical spelling of a typed command, to compare two readings of it.
std::string Canonical(const qf::ScriptCommand& c) {
  using namespace qf::script;
  std::string out = c.verb + "#" + std::to_string(c.action.index()) + ":";
  std::visit(
      [&out](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        char buf[64];
        if constexpr (std::is_same_v<T, Wait> || std::is_same_v<T, WaitReal>) {
          std::snprintf(buf, sizeof buf, "%a", a.seconds);
          out += buf;
        } else if constexpr (std::is_same_v<T, WaitVisible>) {
          std::snprintf(buf, sizeof buf, "%a", a.seconds);
          out += a.name + "|" + buf;
        } else if constexpr (std::is_same_v<T, Tap> || std::is_same_v<T, ExpectVisible> ||
                             std::is_same_v<T, ExpectHidden>) {
          out += a.name;
        } else if constexpr (std::is_same_v<T, ExpectText>) {
          out += a.name + "|" + a.text;
        } else if constexpr (std::is_same_v<T, Tilt>) {
          std::snprintf(buf, sizeof buf, "%a", static_cast<double>(a.x));
          out += buf;
        } else if constexpr (std::is_same_v<T, Key>) {
          out += std::to_string(static_cast<int>(a.key));
        } else if constexpr (std::is_same_v<T, Screenshot> || std::is_same_v<T, Dump>) {
          out += a.path;
        } else if constexpr (std::is_same_v<T, Verb>) {
          out += a.name + "|" + a.word;
        }
      },
      c.action);
  return out;
}

bool Blank(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(text);
  const Parsed p = Parse(text);
  if (p.ok) {
    int previous = 0;
    for (const qf::ScriptCommand& c : p.commands) {
      if (c.line <= previous || c.line > static_cast<int>(lines.size()))
        Broken("line numbers out of order", text);
      previous = c.line;
      if (!WellFormed(c)) Broken("a command without what its verb needs", text, Canonical(c));
      const Parsed alone = Parse(lines[c.line - 1]);
      if (!alone.ok || alone.commands.size() != 1 || Canonical(alone.commands[0]) != Canonical(c))
        Broken("a command reads differently on its own line", text, lines[c.line - 1]);
    }
    return 0;
  }
  int bad = 0;
  if (std::sscanf(p.error.c_str(), "line %d: ", &bad) != 1 ||
      p.error.find(": ") == std::string::npos)
    Broken("the error does not name a line", text, p.error);
  if (bad < 1 || bad > static_cast<int>(lines.size()))
    Broken("the error names a line that is not there", text, p.error);
  if (Blank(lines[bad - 1])) Broken("the error names a blank or comment line", text, p.error);
  std::string before;
  for (int i = 0; i + 1 < bad; ++i) before += lines[i] + "\n";
  if (!Parse(before).ok) Broken("the error is not the first bad line", text, p.error);
  return 0;
}
