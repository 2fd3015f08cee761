#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qf::app {

// A subcommand of the `quillfen` executable. Each lives in its own app/Cmd*.cpp and hands out its
// entry through the function declared below; app/main.cpp's table lists them. `args` are the
// words after the subcommand's name. A command prints its result on stdout and bad input as one
// line on stderr, and returns the process's exit code.
struct Command {
  std::string name;
  std::string summary;  // one line of `quillfen --help`
  std::function<int(const std::vector<std::string>&)> run;
};

Command BalanceCommand();
Command LeaderboardCommand();
Command SaveCommand();
Command SimCommand();
Command TimeCommand();
Command UiCheckCommand();

}  // namespace qf::app
