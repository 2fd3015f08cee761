/*
 * Turns the text of a UI script into a list of typed commands, or into one error message with its
 * line number. ParseScript cuts the text into lines, skips blanks and # comments, and reads the
 * first word of each remaining line as the verb. ParseLine then takes the arguments from the same
 * Tokens object, so the verb must be consumed first. It answers with either an action or the
 * reason for refusal. Extra verbs from the caller are tried after the built-in ones.
 */
#include "engine/ui/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace qf {
namespace {

// Must list every verb ParseLine handles itself. An extra verb with the same name as one left out
// here would pass the filter in ParseScript, yet never be reached.
constexpr std::string_view kBuiltIns[] = {
    "wait", "wait-real",      "wait-visible",  "tap",         "tilt", "key",        "screenshot",
    "dump", "expect-visible", "expect-hidden", "expect-text", "quit", "wait-hidden"};

std::optional<double> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double out = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The whole string has to be consumed, so "1.5s" fails. from_chars also reads "inf" and "nan",
  // which the finite test turns away before callers compare ranges.
  if (ec != std::errc() || p != end || !std::isfinite(out)) return std::nullopt;
  return out;
}

// Dropping '\r' as well lets files with CRLF line ends parse the same. The result is a view into
// `s`, not a copy.
std::string_view Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string Unquote(std::string_view s) {
  // Without the size test a lone quote would count as both ends. Only the outer pair goes; quotes
  // inside stay.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
    return std::string(s.substr(1, s.size() - 2));
  return std::string(s);
}

// The words of one line, taken from the front; a word may be one "quoted phrase".
class Tokens {
 public:
  explicit Tokens(std::string_view line) : rest(line) {}

  // The next word, or nothing at the end of the line (or at an unclosed quote, see Problem()).
  std::optional<std::string> Next() {
    rest = Trim(rest);
    if (rest.empty()) return std::nullopt;
    if (rest.front() == '"') {
      const size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) {
        // `rest` keeps the unclosed phrase, so AtEnd() stays false and Problem() can explain the
        // refusal.
        problem = "unclosed quote";
        return std::nullopt;
      }
      // An empty phrase "" gives an empty word, not nothing; Name() is what refuses it.
      std::string token(rest.substr(1, close - 1));
      rest = rest.substr(close + 1);
      return token;
    }
    const size_t sp = rest.find_first_of(" \t");
    std::string token(rest.substr(0, sp));
    rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp);
    return token;
  }
  // A non-empty NAME.
  std::optional<std::string> Name() {
    auto n = Next();
    if (!n || n->empty()) return std::nullopt;
    return n;
  }
  // Quotes are already stripped by Next(), so "5" in quotes counts as 5.
  std::optional<double> Number() {
    auto s = Next();
    return s ? ParseNumber(*s) : std::nullopt;
  }
  // What is left of the line, trimmed.
  std::string_view Rest() const { return Trim(rest); }
  bool AtEnd() const { return Rest().empty(); }
  // " (unclosed quote)" after a quote error, else "".
  std::string Problem() const { return problem.empty() ? "" : " (" + problem + ")"; }

 private:
  // A view into the caller's line, whose text must outlive this object; the words handed out are
  // copies.
  std::string_view rest;
  std::string problem;
};

std::string KeyList() {
  std::string list;
  for (auto& [name, key] : ScriptKeyNames()) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// The command of one non-blank line, or the reason it is refused.
std::variant<script::Action, std::string> ParseLine(const std::string& v, Tokens& t,
                                                    const std::vector<ScriptVerbSyntax>& verbs) {
  using namespace script;
  if (v == "wait" || v == "wait-real") {
    const auto s = t.Number();
    if (!s || *s < 0 || !t.AtEnd()) return v + " needs one number of seconds (0 or more)";
    if (v == "wait") return Wait{*s};
    return WaitReal{*s};
  }
  if (v == "wait-visible" || v == "wait-hidden") {
    auto name = t.Name();
    // A missing name leaves `s` empty too, so the one test on `s` below also guards `*name`.
    const auto s = name ? t.Number() : std::nullopt;
    if (!s || *s < 0 || !t.AtEnd()) return v + " needs NAME and a number of seconds" + t.Problem();
    if (v == "wait-hidden") return WaitHidden{std::move(*name), *s};
    return WaitVisible{std::move(*name), *s};
  }
  if (v == "tap" || v == "expect-visible" || v == "expect-hidden") {
    auto name = t.Name();
    if (!name || !t.AtEnd()) return v + " needs exactly one NAME" + t.Problem();
    if (v == "tap") return Tap{std::move(*name)};
    if (v == "expect-visible") return ExpectVisible{std::move(*name)};
    return ExpectHidden{std::move(*name)};
  }
  if (v == "expect-text") {
    auto name = t.Name();
    if (!name) return "expect-text needs NAME and TEXT" + t.Problem();
    // The text is the whole rest of the line, so it needs no quotes: `expect-text Title Level 3`
    // expects "Level 3". It may also be empty.
    return ExpectText{std::move(*name), Unquote(t.Rest())};
  }
  if (v == "tilt") {
    const auto x = t.Number();
    if (!x || *x < -1 || *x > 1 || !t.AtEnd())
      return std::string("tilt needs one number from -1 to 1");
    return Tilt{static_cast<float>(*x)};
  }
  if (v == "key") {
    const auto name = t.Next();
    if (name && t.AtEnd())
      for (auto& [keyName, key] : ScriptKeyNames())
        if (*name == keyName) return Key{key};
    // Reached for a missing name, an unknown one, or extra words after it.
    return "key needs one key name: " + KeyList();
  }
  if (v == "screenshot" || v == "dump") {
    std::string path = Unquote(t.Rest());
    if (path.empty()) return v + " needs a PATH";
    if (v == "screenshot") return Screenshot{std::move(path)};
    return Dump{std::move(path)};
  }
  if (v == "quit") {
    if (!t.AtEnd()) return std::string("quit takes nothing after it");
    return Quit{};
  }
  // The first entry with a matching name decides, as each path past the `continue` returns.
  for (const ScriptVerbSyntax& verb : verbs) {
    if (verb.name != v) continue;
    if (verb.words.empty()) {
      if (!t.AtEnd()) return v + " takes nothing after it";
      return Verb{v, ""};
    }
    auto word = t.Next();
    const bool known =
        word && std::find(verb.words.begin(), verb.words.end(), *word) != verb.words.end();
    if (!known || !t.AtEnd()) {
      std::string choices;
      // Joins the choices as a phrase: a, b, c become "a, b or c", and two become "a or b".
      for (size_t i = 0; i < verb.words.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == verb.words.size() ? " or " : ", ") + verb.words[i];
      return v + " needs " + choices;
    }
    return Verb{v, std::move(*word)};
  }
  return "unknown command \"" + v + "\"";
}

}  // namespace

const std::vector<std::pair<std::string_view, KeyCode>>& ScriptKeyNames() {
  static const std::vector<std::pair<std::string_view, KeyCode>> names = {
      {"p", KeyCode::P},           {"escape", KeyCode::Escape},  {"space", KeyCode::Space},
      {"return", KeyCode::Return}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}};
  return names;
}

bool IsBuiltInScriptVerb(std::string_view name) {
  return std::find(std::begin(kBuiltIns), std::end(kBuiltIns), name) != std::end(kBuiltIns);
}

ScriptParseResult ParseScript(std::string_view text, const std::vector<ScriptVerbSyntax>& verbs) {
  std::vector<ScriptVerbSyntax> extra;
  for (const ScriptVerbSyntax& v : verbs)
    if (!IsBuiltInScriptVerb(v.name)) extra.push_back(v);

  ScriptParseResult result;
  int lineNo = 0;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t nl = text.find('\n', at);
    const std::string_view raw =
        text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    // Stepping past size() ends the loop after the last line. Text ending in a newline yields one
    // more empty line, which is skipped.
    at = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    Tokens tokens(line);
    ScriptCommand c;
    c.line = lineNo;
    // A line that opens with an unclosed quote has no first word; its verb becomes "", which
    // matches no built-in.
    c.verb = tokens.Next().value_or("");
    auto parsed = ParseLine(c.verb, tokens, extra);
    if (auto* why = std::get_if<std::string>(&parsed)) {
      // Commands from earlier lines are dropped, so a failed parse never hands back part of a
      // script.
      result.commands.clear();
      result.errorLine = lineNo;
      result.error = "line " + std::to_string(lineNo) + ": " + *why;
      return result;
    }
    c.action = std::move(std::get<script::Action>(parsed));
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace qf
