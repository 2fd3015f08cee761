// The real binary given a broken copy of its shipped assets (through QF_ASSETS_DIR): it must stop
// at start with one error naming the file, exit 1 and leave the stored save as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Starts the real binary on a private copy of the shipped assets and checks how it copes when one
// file in that copy is damaged. Each test gets a temporary folder with its own assets and data
// directories, and Play launches the binary on both. Exit code, merged output and the stored
// prefs.json are then judged. The parameterized test needs a healthy launch first, because that
// run writes the save whose bytes are compared after the failed start.
std::string Read(const fs::path& p) { return qftest::ReadFile(p); }

// Counts matching lines, not occurrences: a line that holds the text twice still adds one.
int Lines(const std::string& text, const std::string& what) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(what) != std::string::npos) ++n;
  return n;
}

class BrokenAsset : public ::testing::Test {
 protected:
  qftest::TempDir dir;
  // The copy goes into the test's own folder, so overwriting or removing a file there leaves the
  // source tree's assets alone.
  BrokenAsset() {
    fs::create_directories(dir / "data");
    fs::copy(fs::path(QF_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  }

  qftest::RunResult Play() const {
    return qftest::RunCommand("SDL_AUDIODRIVER=dummy QF_ASSETS_DIR='" + (dir / "assets").string() +
                              "' '" + QF_BINARY_DIR +
                              "/quillfen' --headless --offline --frames 30 --data-dir '" +
                              (dir / "data").string() + "' 2>&1");
  }
};

// The control case: the copied folder starts as it is, so a failure in the cases below comes from
// the one file they change.
TEST_F(BrokenAsset, AnIntactCopyStartsAndStoresTheSave) {
  const qftest::RunResult r = Play();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Lines(r.output, "cannot start"), 0) << r.output;
  EXPECT_NE(Read(dir / "data" / "prefs.json").find("SaveState"), std::string::npos);
}

struct Fault {
  const char* name;
  const char* file;  // under the assets copy
  const char* text;  // written over it; nullptr removes it
  const char* reason;
};

// The parameter interface is added here and not on the base, so the intact-copy test runs once
// instead of once per fault.
class BrokenAssetFault : public BrokenAsset, public ::testing::WithParamInterface<Fault> {};

TEST_P(BrokenAssetFault, StopsAtStartNamingTheFileAndSavesNothing) {
  // A save from an earlier, healthy start must come through untouched.
  const qftest::RunResult healthy = Play();
  ASSERT_EQ(healthy.exitCode, 0) << healthy.output;
  const std::string stored = Read(dir / "data" / "prefs.json");
  ASSERT_FALSE(stored.empty());

  // Opening the stream truncates the file, so the asset holds nothing but the given text. The
  // temporary stream closes at the end of its statement, before the binary reads the file.
  const fs::path file = dir / "assets" / GetParam().file;
  if (GetParam().text)
    std::ofstream(file, std::ios::binary) << GetParam().text;
  else
    fs::remove(file);
  const qftest::RunResult r = Play();
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(Lines(r.output, "cannot start"), 1) << r.output;
  // The count above allows one error line; this one ties that line to the full path of the changed
  // file.
  EXPECT_EQ(Lines(r.output, "cannot start: " + file.string() + ": "), 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().reason), std::string::npos) << r.output;
  EXPECT_EQ(Read(dir / "data" / "prefs.json"), stored);
}

// Some entries are well-formed JSON that breaks a rule of the content, such as an adChance of 2.
// The names become test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAssetFault,
    ::testing::Values(
        Fault{"screens_table_malformed", "localization/Screens.json", "{\"strings\": [",
              "not valid JSON"},
        Fault{"screens_table_missing", "localization/Screens.json", nullptr, "table is missing"},
        Fault{"locales_missing", "localization/locales.json", nullptr, "cannot be read"},
        Fault{"locales_english_only", "localization/locales.json",
              R"({"locales": [{"code": "en", "name": "English"}]})", "needs two locales"},
        Fault{"jumper_missing", "jumper.json", nullptr, "cannot be read"},
        Fault{"jumper_malformed", "jumper.json", "{\"playerMass\": ", "jumper tuning"},
        Fault{"catalogue_missing", "catalogue.json", nullptr, "cannot be read"},
        Fault{"catalogue_malformed", "catalogue.json", "[1, 2", "catalogue"},
        Fault{"ads_missing", "ads.json", nullptr, "cannot be read"},
        Fault{"ads_chance_above_one", "ads.json",
              R"({"adChance": 2, "adCoinReward": 50, "units": {}})",
              "adChance must be between 0 and 1"},
        Fault{"theme_malformed", "ui/theme.json", "{\"colors\": ", "not valid JSON"},
        Fault{"loading_screen_duplicate_name", "ui/LoadingScreen.json",
              R"({"root": {"name": "LoadingScreen", "children": [
                   {"name": "LoadingText", "kind": "text"}, {"name": "LoadingText", "kind": "text"}]}})",
              "LoadingScreen/LoadingText: the name \"LoadingText\" is used twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
