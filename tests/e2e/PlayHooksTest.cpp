// The play mode's pieces, in this process: RunPlay drives the list it is given in its order, and
// the app's own list (PlayHooks) hands the script runner the display and the verbs of the pieces
// before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/PlayOptions.h"
#include "engine/core/Time.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

class PlayHooks : public ::testing::Test {
 protected:
  fs::path dir;
  std::vector<std::string> journal;

  PlayHooks() {
    dir = fs::temp_directory_path() / ("qf_e2e_hooks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~PlayHooks() override { fs::remove_all(dir); }

  qf::app::PlayOptions Options(const std::string& script = "") {
    qf::app::PlayOptions o;
    o.headless = true;
    o.offline = true;
    o.seed = 7;
    o.seedGiven = true;
    o.frames = 20000;
    o.dataDir = (dir / "data").string();
    if (!script.empty()) {
      std::ofstream(dir / "run.script", std::ios::binary | std::ios::trunc) << script;
      o.script = (dir / "run.script").string();
    }
    return o;
  }

  // A hook that notes its start and stop (with the frames the engine has run) in the journal; its
  // start answers `ok` after setting the exit code to `code` (when not 0).
  qf::app::AppHook Noting(const std::string& name, bool ok = true, int code = 0) {
    return {name,
            [this, name, ok, code](qf::Engine&, const qf::app::PlayOptions&) {
              journal.push_back(name + " started at " + std::to_string(qf::Time::FrameCount()));
              if (code) qf::app::PlayExitCode() = code;
              return ok;
            },
            [this, name](qf::Engine&, const qf::app::PlayOptions&) {
              journal.push_back(name + " stopped at " + std::to_string(qf::Time::FrameCount()));
            },
            {}};
  }
};

TEST_F(PlayHooks, StartBeforeTheFirstFrameAndStopAfterTheLastInTheListsOrder) {
  qf::app::PlayOptions o = Options();
  o.scene = "DemoScene";
  o.frames = 3;
  std::vector<qf::app::AppHook> hooks = {Noting("b"), Noting("a")};
  // A stopping hook's exit code is the run's.
  hooks.push_back({"fails late",
                   nullptr,
                   [](qf::Engine&, const qf::app::PlayOptions&) { qf::app::PlayExitCode() = 3; },
                   {}});
  EXPECT_EQ(qf::app::RunPlay(o, hooks), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"b started at 0", "a started at 0", "b stopped at 3",
                                               "a stopped at 3"}));
}

TEST_F(PlayHooks, AFailedStartEndsStartUpBeforeTheHooksAfterItAndBeforeAnyFrame) {
  struct Case {
    int code;      // the exit code the failing hook sets (0: none)
    int expected;  // what the run answers
  };
  for (const Case& c : {Case{0, 1}, Case{4, 4}}) {
    SCOPED_TRACE(c.code);
    journal.clear();
    qf::app::PlayOptions o = Options();
    o.scene = "DemoScene";
    EXPECT_EQ(qf::app::RunPlay(o, {Noting("a"), Noting("b", false, c.code), Noting("c")}),
              c.expected);
    EXPECT_EQ(journal, (std::vector<std::string>{"a started at 0", "b started at 0"}));
    EXPECT_EQ(qf::Time::FrameCount(), 0u);
  }
}

// A piece whose verbs a script could not use, or a script runner without the display, would
// show here: every verb of every piece is played, and the screenshot has the display's --size.
TEST_F(PlayHooks, TheAppsScriptsPlayEveryPiecesVerbsOnTheDisplay) {
  std::string script = "wait-visible OnboardingPanel 60\n";
  for (const qf::app::AppHook& hook : qf::app::PlayHooks())
    for (const qf::app::ScriptVerb& verb : hook.verbs) {
      if (verb.words.empty()) script += verb.name + "\nwait 1\n";
      for (const std::string& word : verb.words) script += verb.name + " " + word + "\nwait 1\n";
    }
  const fs::path shot = dir / "shot.png";
  script += "screenshot " + shot.string() + "\nquit\n";
  EXPECT_NE(script.find("\nautoplay on\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\nreload\n"), std::string::npos) << script;

  qf::app::PlayOptions o = Options(script);
  o.width = 270;
  o.height = 600;
  EXPECT_EQ(qf::app::RunPlay(o), 0) << script;
  const std::string png = qftest::ReadFile(shot);
  ASSERT_GE(png.size(), 24u);
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 270u);  // IHDR width
  EXPECT_EQ(be32(20), 600u);  // IHDR height
}

// The script runner's state is the run's own: a script that fails in a later run of the same
// process is reported as failed, whatever the runs before it did.
TEST_F(PlayHooks, EachRunReportsItsOwnScript) {
  qf::app::PlayOptions o = Options("wait 1\nquit\n");
  o.scene = "DemoScene";
  EXPECT_EQ(qf::app::RunPlay(o), 0);
  o = Options("wait 1\nexpect-visible NoSuchElement\n");
  o.scene = "DemoScene";
  EXPECT_EQ(qf::app::RunPlay(o), 1);
  o = Options("wait 1\nquit\n");
  o.scene = "DemoScene";
  EXPECT_EQ(qf::app::RunPlay(o), 0);
}

}  // namespace
