// Files the app and its tools are given beyond what their kind may hold: refused in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

class FileLimits : public ::testing::Test {
 protected:
  // Process id and test name keep tests running at the same time in separate folders; remove_all
  // clears what an earlier run with the same id may have left.
  FileLimits() {
    dir = fs::temp_directory_path() /
          ("qf_e2e_limits_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~FileLimits() override { fs::remove_all(dir); }
  std::string Binary() const { return "'" + std::string(QF_BINARY_DIR) + "/quillfen'"; }

  fs::path dir;
};

TEST_F(FileLimits, AScriptBeyondItsLimitIsRefusedInOneLine) {
  const fs::path script = dir / "long.script";
  {
    // The inner block closes the stream, so everything is flushed before file_size reads it. Each
    // line is 14 bytes, and 80000 of them make 1120000 bytes against the limit of 1048576.
    std::ofstream out(script);
    for (int i = 0; i < 80000; ++i) out << "wait 0.016666\n";  // just over 1 MiB
  }
  ASSERT_GT(fs::file_size(script), size_t{1} << 20);
  const qftest::RunResult r =
      qftest::RunCommand("SDL_AUDIODRIVER=dummy " + Binary() + " --headless --offline --script '" +
                         script.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // A single newline in the merged output means the refusal is all that was printed.
  EXPECT_EQ(qftest::Occurrences(r.output, "\n"), 1) << r.output;
  EXPECT_NE(r.output.find("script " + script.string() + ": larger than the 1 MiB"),
            std::string::npos)
      << r.output;
}

TEST_F(FileLimits, TheSaveToolRefusesAFileBeyondARecordsLimit) {
  const fs::path text = dir / "big.xml";
  // The x's alone fill exactly 1 MiB, so the surrounding tags push the file over the limit.
  std::ofstream(text) << "<SaveState><currentSeasonalEventId>" << std::string(1 << 20, 'x')
                      << "</currentSeasonalEventId></SaveState>";
  for (const char* verb : {"decode", "to-cloud", "from-cloud"}) {
    const qftest::RunResult r =
        qftest::RunCommand(Binary() + " save " + verb + " '" + text.string() + "' 2>&1");
    EXPECT_EQ(r.exitCode, 1) << verb << ": " << r.output;
    // Compares the whole output, so any extra line fails, and all three verbs must give the same
    // wording.
    EXPECT_EQ(r.output, "quillfen save: \"" + text.string() +
                            "\" is larger than the 1 MiB a save record may hold\n")
        << verb;
  }
}

}  // namespace
