/*
 * Picks what the program does from its first argument: print the help, run a tool command, or play
 * the game. A first word without a leading dash is looked up in the command table, and the words
 * after it go to that command; anything else, including no arguments, is parsed as play options.
 * The result of the chosen path becomes the exit status, while bad arguments and standard
 * exceptions end with a line on stderr and status 1.
 */
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/PlayOptions.h"

namespace {

// Every tool command, in the order `quillfen --help` lists them.
const std::vector<qf::app::Command>& Commands() {
  // Built once, on the first call, and kept until the program ends, so the pointers FindCommand
  // hands out stay valid. A command added here is found by name and listed in the help without
  // further changes.
  static const std::vector<qf::app::Command> table = {
      qf::app::BalanceCommand(), qf::app::LeaderboardCommand(), qf::app::SaveCommand(),
      qf::app::SimCommand(),     qf::app::TimeCommand(),        qf::app::UiCheckCommand(),
  };
  return table;
}

// Compares whole names, case included, and returns null when none matches, which the caller must
// check. Were two commands to share a name, the first in the table would win.
const qf::app::Command* FindCommand(const std::string& name) {
  for (const qf::app::Command& cmd : Commands())
    if (cmd.name == name) return &cmd;
  return nullptr;
}

// The option text is written by hand, so it has to be kept in step with what ParsePlayOptions
// accepts; the command list comes from the table. The text is also printf's format string, so a
// percent sign added to it must be doubled.
void PrintHelp() {
  std::printf(
      "Quillfen — tilt to steer a dog through an endless vertical run.\n"
      "\n"
      "Usage:\n"
      "  quillfen [options]              play (in a window unless --headless)\n"
      "  quillfen <command> [args...]    run a tool command\n"
      "\n"
      "Options:\n"
      "  --headless            no window and no audio; runs on the simulated clock\n"
      "  --frames N            quit after N frames\n"
      "  --seed S              seed of the random source (the same seed replays the same run)\n"
      "  --data-dir DIR        folder of the saved preferences and quillfen.log (default: the "
      "user's data folder)\n"
      "  --screenshot FILE     write the last frame as a PNG (headless)\n"
      "  --size WxH            size of the headless frame (default 540x960)\n"
      "  --safe-area T,B       keep the screens' content T pixels below the top and B above the\n"
      "                        bottom, as a phone's notch and home bar would (whole pixels of the\n"
      "                        output, e.g. 90,60; together at most half the height)\n"
      "  --script FILE         play a script of UI commands (headless)\n"
      "  --autoplay            let the autopilot steer\n"
      "  --stats               when the app ends, log the frame time (mean, p99) and the draw\n"
      "                        calls per second of play (in quillfen.log; --verbose shows it)\n"
      "  --offline             no network clock: the date stays unknown (daily features wait)\n"
      "  --time-url URL        ask this http(s) site for the date instead of the built-in ones\n"
      "                        (repeatable; e.g. a local server that serves a chosen Date header)\n"
      "  --verbose             show every log line on the terminal, not only warnings and errors\n"
      "  --scene NAME          open the named scene instead of the boot scene (DemoScene)\n"
      "  --services SPEC       how the local ads, consent and game services behave, as\n"
      "                        comma-separated key=value pairs: ads-fill=0..1 (default 1),\n"
      "                        ads-latency=SECONDS (0.5), ads-show-fail=0..1 (0),\n"
      "                        consent=required|not-required|silent (not-required),\n"
      "                        sign-in=ok|fail (ok), manual-sign-in=ok|fail (ok),\n"
      "                        services-latency=SECONDS (0.2), remote=URL (sign-in,\n"
      "                        leaderboards and the cloud save on our services server)\n"
      "  --cloud-dir DIR       folder of the cloud saved games (default: cloud/ in the data\n"
      "                        folder); two data folders on one cloud folder share an account\n"
      "  --help                show this text\n"
      "\n"
      "Commands:\n");
  // Names are padded to 22 columns to line up the summaries; a longer name is not cut but pushes
  // its summary to the right.
  for (const qf::app::Command& cmd : Commands())
    std::printf("  %-22s%s\n", cmd.name.c_str(), cmd.summary.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  try {
    // Tested before the command lookup because plain `help` has no dash and would be taken for a
    // command name. Only the first argument counts: in `--headless --help` the second word is left
    // to ParsePlayOptions.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                     std::strcmp(argv[1], "help") == 0)) {
      PrintHelp();
      return 0;
    }
    // An empty first argument also lands here, since its first character is the terminating zero
    // and not a dash.
    if (argc > 1 && argv[1][0] != '-') {
      const qf::app::Command* cmd = FindCommand(argv[1]);
      if (!cmd) {
        std::fprintf(stderr, "quillfen: unknown command \"%s\" (see quillfen --help)\n", argv[1]);
        return 1;
      }
      // Skips the program and command names. With no further words both ends are argv + 2, which
      // gives an empty list.
      std::vector<std::string> args(argv + 2, argv + argc);
      return cmd->run(args);
    }
    qf::app::PlayOptions options;
    std::string error;
    // Takes argc and argv whole, unlike the commands, which get only the words after their name.
    if (!qf::app::ParsePlayOptions(argc, argv, options, error)) {
      std::fprintf(stderr, "quillfen: %s (see quillfen --help)\n", error.c_str());
      return 1;
    }
    return qf::app::RunPlay(options);
  } catch (const std::exception& e) {
    // Reached by exceptions from commands and from play alike, so a throw derived from
    // std::exception ends in a readable line instead of std::terminate.
    std::fprintf(stderr, "quillfen: %s\n", e.what());
    return 1;
  }
}
