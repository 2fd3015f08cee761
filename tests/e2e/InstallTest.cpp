// The installed game: `cmake --install` into a scratch prefix, then the installed binary run
// headless from an unrelated folder, with no hint of where the source tree is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using qftest::RunResult;

class InstalledGame : public ::testing::Test {
 protected:
  InstalledGame() {
    fs::create_directories(root / "elsewhere" / "data");
    const RunResult install =
        qftest::RunCommand(std::string("'") + QF_CMAKE_COMMAND + "' --install '" + QF_BINARY_DIR +
                           "' --prefix '" + Prefix().string() + "' 2>&1");
    EXPECT_EQ(install.exitCode, 0) << install.output;
  }

  fs::path Prefix() const { return root / "prefix"; }
  fs::path Assets() const { return Prefix() / "share" / "quillfen" / "assets"; }

  // Runs the installed binary from root/elsewhere with QF_ASSETS_DIR unset.
  RunResult Play(const std::string& script) {
    const fs::path file = root / "elsewhere" / "run.script";
    std::ofstream(file) << script;
    return qftest::RunCommand(
        "cd '" + (root / "elsewhere").string() +
        "' && env -u QF_ASSETS_DIR SDL_AUDIODRIVER=dummy '" +
        (Prefix() / "bin" / "quillfen").string() +
        "' --headless --offline --seed 3 --script run.script --data-dir data 2>&1");
  }

  qftest::TempDir root;
};

TEST_F(InstalledGame, LaysOutTheBinaryTheAssetsAndTheFonts) {
  for (const char* file :
       {"bin/quillfen", "share/quillfen/assets/jumper.json", "share/quillfen/assets/catalogue.json",
        "share/quillfen/assets/localization/locales.json",
        "share/quillfen/assets/fonts/DejaVuSans.ttf",
        "share/quillfen/assets/fonts/DejaVuSans-Bold.ttf"})
    EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
}

TEST_F(InstalledGame, PlaysFromAnotherFolderWithoutComplaint) {
  const fs::path shot = root / "elsewhere" / "menu.png";
  const RunResult r = Play(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "expect-text MenuHighscoreText 0\n"
      "screenshot " +
      shot.string() +
      "\n"
      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* complaint : {"cannot read", "not found", "no assets folder"})
    EXPECT_EQ(r.output.find(complaint), std::string::npos) << complaint << "\n" << r.output;
  EXPECT_TRUE(fs::exists(root / "elsewhere" / "data" / "prefs.json"));
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(InstalledGame, ReadsTheInstalledAssetsNotTheSourceTrees) {
  // The source tree is still there and would serve; the miss must name the installed file.
  ASSERT_TRUE(fs::remove(Assets() / "jumper.json"));
  const RunResult r = Play("wait-visible OnboardingPanel 30\nquit\n");
  EXPECT_NE(r.output.find((Assets() / "jumper.json").string()), std::string::npos) << r.output;
}

}  // namespace
