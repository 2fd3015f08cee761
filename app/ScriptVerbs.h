#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qf::app {

// A verb of the game's own that `--script` files may use (`autoplay on|off`). The app's verbs
// come with the hooks that own them (AppHook::verbs). The handler runs on the main thread when a
// script reaches the command.
struct ScriptVerb {
  std::string name;
  std::vector<std::string> words;
  std::function<void(const std::string&)> run;
};

// Verbs a caller of RunPlay adds to every script run after the app's own (a test's hand on the
// assets). A verb whose name clashes with one before it is left out with an error line.
std::vector<ScriptVerb>& ScriptVerbs();

}  // namespace qf::app
