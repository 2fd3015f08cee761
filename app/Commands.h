#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qf::app {

// Subcommands of the `quillfen` executable. Each lives in its own app/Cmd*.cpp and registers
// itself from a static initialiser:
//   static qf::app::CommandRegistrar reg("save", "…", [](const std::vector<std::string>& args) { …
//   });
// `args` are the words after the subcommand's name. A command prints its result on stdout and
// bad input as one line on stderr, and returns the process's exit code.
struct Command {
  std::string summary;
  std::function<int(const std::vector<std::string>&)> run;
};

std::map<std::string, Command>& CommandTable();

struct CommandRegistrar {
  CommandRegistrar(const std::string& name, std::string summary,
                   std::function<int(const std::vector<std::string>&)> run) {
    CommandTable()[name] = Command{std::move(summary), std::move(run)};
  }
};

}  // namespace qf::app
