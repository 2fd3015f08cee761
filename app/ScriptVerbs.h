#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qf::app {

// Verbs of the game's own that `--script` files may use (`autoplay on|off`), added from static
// initialisers by the app layers that own them:
//   static qf::app::ScriptVerbRegistrar reg("autoplay", {"on", "off"}, [](const std::string& word)
//   { … });
// The handler runs on the main thread when a script reaches the command.
struct ScriptVerb {
  std::string name;
  std::vector<std::string> words;
  std::function<void(const std::string&)> run;
};

std::vector<ScriptVerb>& ScriptVerbs();

struct ScriptVerbRegistrar {
  ScriptVerbRegistrar(std::string name, std::vector<std::string> words,
                      std::function<void(const std::string&)> run) {
    ScriptVerbs().push_back({std::move(name), std::move(words), std::move(run)});
  }
};

}  // namespace qf::app
