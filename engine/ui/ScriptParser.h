#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Input.h"

namespace qf {

// The commands of a UI script, typed: every number and key name is read once, by ParseScript.
namespace script {

struct Wait {
  double seconds = 0;
};  // game time
struct WaitReal {
  double seconds = 0;
};  // real time
struct WaitVisible {
  std::string name;
  double seconds = 0;  // real time before it fails
};
struct WaitHidden {
  std::string name;
  double seconds = 0;  // real time before it fails
};
struct Tap {
  std::string name;
};
struct Tilt {
  float x = 0;
};  // -1..1
struct Key {
  KeyCode key = KeyCode::None;
};
struct Screenshot {
  std::string path;
};
struct Dump {
  std::string path;
};
struct ExpectVisible {
  std::string name;
};
struct ExpectHidden {
  std::string name;
};
struct ExpectText {
  std::string name;
  std::string text;
};
struct Quit {};
// A verb the app added (ScriptVerbSyntax), with the word it was given.
struct Verb {
  std::string name;
  std::string word;
};

using Action = std::variant<Wait, WaitReal, WaitVisible, WaitHidden, Tap, Tilt, Key, Screenshot,
                            Dump, ExpectVisible, ExpectHidden, ExpectText, Quit, Verb>;

}  // namespace script

struct ScriptCommand {
  int line = 0;      // 1-based line of the script
  std::string verb;  // as written, for messages
  script::Action action;
};

// A verb beyond the built-in ones: `name WORD`, WORD one of `words`; a verb without words is
// `name` alone.
struct ScriptVerbSyntax {
  std::string name;
  std::vector<std::string> words;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;  // empty when the script was refused
  int errorLine = 0;                    // line of the first bad command; 0 when the script is good
  std::string error;                    // "line N: reason"; empty when the script is good
  bool Ok() const { return errorLine == 0; }
};

// Parses a whole script, one command a line (blank lines and lines starting with # are
// skipped). Pure: touches nothing but its arguments, so a bad line is refused before anything
// runs. A name in `verbs` that is also a built-in command is ignored.
ScriptParseResult ParseScript(std::string_view text,
                              const std::vector<ScriptVerbSyntax>& verbs = {});

// True for the names of the built-in commands (wait, tap, key, quit, ...).
bool IsBuiltInScriptVerb(std::string_view name);

// The key names of `key NAME`, in the order the error message lists them.
const std::vector<std::pair<std::string_view, KeyCode>>& ScriptKeyNames();

}  // namespace qf
