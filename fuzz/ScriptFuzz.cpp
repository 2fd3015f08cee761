// libFuzzer target of the UI script reader (the text of `--script FILE`). Properties checked:
//   a script that reads gives only known commands, each with the arguments its verb needs, in
//   line order; each command reads the same from its own line alone;
//   a script that does not read names its first bad line ("line N: reason"), that line holds a
//   command, and everything before it reads;
//   nothing crashes or throws.
// Parse() below is the one place that calls the reader.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ScriptRunner.h"

namespace {

using Command = qf::ScriptRunner::Command;

struct Parsed {
    bool ok = false;
    std::vector<Command> commands;
    std::string error;
};

Parsed Parse(const std::string& text) {
    Parsed p;
    p.ok = qf::ScriptRunner::Parse(text, p.commands, p.error);
    return p;
}

[[noreturn]] void Broken(const char* what, const std::string& text, const std::string& detail = "") {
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

bool Number(const std::string& s, double lo, double hi) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) && v >= lo && v <= hi;
}

bool WellFormed(const Command& c) {
    const auto& v = c.verb;
    const auto& a = c.args;
    const double inf = HUGE_VAL;
    if (v == "wait" || v == "wait-real") return a.size() == 1 && Number(a[0], 0, inf);
    if (v == "wait-visible") return a.size() == 2 && !a[0].empty() && Number(a[1], 0, inf);
    if (v == "tap" || v == "expect-visible" || v == "expect-hidden") return a.size() == 1 && !a[0].empty();
    if (v == "expect-text") return a.size() == 2 && !a[0].empty();
    if (v == "tilt") return a.size() == 1 && Number(a[0], -1, 1);
    if (v == "autoplay") return a.size() == 1 && (a[0] == "on" || a[0] == "off");
    if (v == "screenshot") return a.size() == 1 && !a[0].empty();
    if (v == "quit") return a.empty();
    return false;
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
        for (const Command& c : p.commands) {
            if (c.line <= previous || c.line > static_cast<int>(lines.size())) Broken("line numbers out of order", text);
            previous = c.line;
            if (!WellFormed(c)) Broken("a command without the arguments its verb needs", text, c.verb);
            const Parsed alone = Parse(lines[c.line - 1]);
            if (!alone.ok || alone.commands.size() != 1 || alone.commands[0].verb != c.verb ||
                alone.commands[0].args != c.args)
                Broken("a command reads differently on its own line", text, lines[c.line - 1]);
        }
        return 0;
    }
    int bad = 0;
    if (std::sscanf(p.error.c_str(), "line %d: ", &bad) != 1 || p.error.find(": ") == std::string::npos)
        Broken("the error does not name a line", text, p.error);
    if (bad < 1 || bad > static_cast<int>(lines.size())) Broken("the error names a line that is not there", text, p.error);
    if (Blank(lines[bad - 1])) Broken("the error names a blank or comment line", text, p.error);
    std::string before;
    for (int i = 0; i + 1 < bad; ++i) before += lines[i] + "\n";
    if (!Parse(before).ok) Broken("the error is not the first bad line", text, p.error);
    return 0;
}
