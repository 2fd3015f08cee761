/*
 * Checks how JSON overlays are laid over a folder of shipped asset files: which files can be
 * named, how values merge, what is refused, and how the merged result is written out as a separate
 * folder. Each test gets its own folder from the fixture and passes a Files map through one or
 * more Apply calls. That map is the shared state: an accepted overlay adds to it, a refused one
 * must leave it as it was, and WriteCopy combines it with the shipped folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Balance/AssetOverlay.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// A small assets folder: a tuning file with a list of sector objects (one of them carrying an
// optional key) and a screen file one folder down.
class AssetOverlayTest : public ::testing::Test {
 protected:
  qftest::TempDir dir;
  AssetOverlayTest() {
    // The subfolder has to exist before Write puts a file in it: an ofstream creates files but not
    // folders, and Write does not check the stream, so the theme file would be silently absent.
    fs::create_directories(dir / "ui");
    Write("tuning.json", R"({
      "physics": {"gravity": -18.0, "mass": 1},
      "sectors": [{"gap": 1.0, "chance": 0.5}, {"gap": 1.5, "chance": 0.4, "bigGap": 3.0}],
      "names": ["a", "b"],
      "empty": [],
      "flag": true
    })");
    Write("ui/theme.json", R"({"font": {"size": 20}})");
    Write("notes.txt", "not an asset");
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
  }
  // The overlay text itself must be well-formed: json::parse throws on a typo, which fails the
  // test instead of counting as a refusal. The files map is both input and output, so successive
  // calls build on each other.
  bool Apply(const char* overlay, AssetOverlay::Files& files, std::string& error) const {
    return AssetOverlay::Apply(json::parse(overlay), dir.string(), files, error);
  }
};

TEST_F(AssetOverlayTest, ListsTheJsonFilesByTheirNamesInTheFolder) {
  EXPECT_EQ(AssetOverlay::ListFiles(dir.string()),
            (std::vector<std::string>{"tuning.json", "ui/theme.json"}));
}

struct Refusal {
  const char* name;
  const char* overlay;
  const char* error;  // how the line starts
};

class OverlayRefusal : public AssetOverlayTest, public ::testing::WithParamInterface<Refusal> {};

// Each refusal names the file and the key path, and leaves what was merged before untouched.
TEST_P(OverlayRefusal, IsRefusedNamingTheKeyAndChangesNothing) {
  // One overlay is merged first so that the map holds an entry to damage. Starting from an empty
  // map would not show whether a refusal also keeps earlier merges.
  AssetOverlay::Files files;
  std::string error;
  ASSERT_TRUE(Apply(R"({"tuning.json": {"flag": false}})", files, error)) << error;
  const AssetOverlay::Files before = files;
  EXPECT_FALSE(Apply(GetParam().overlay, files, error));
  // Only the start is compared, because an unknown file's line goes on with a folder path that
  // differs from run to run. An error shorter than expected yields a shorter string and fails.
  EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error) << error;
  EXPECT_EQ(files, before);
}

// The list cases show that elements are checked one by one, with the index in the path. The
// shipped sectors list has two elements, yet the misspelt key in a third is still caught as
// sectors[2].gapp, so an element needs no shipped counterpart at its own index to be checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayRefusal,
    ::testing::Values(
        Refusal{"NotAnObject", R"([1])",
                "must be a JSON object whose keys are asset file names (such as \"jumper.json\")"},
        Refusal{"UnknownFile", R"({"tunning.json": {}})", "tunning.json: no such asset file in "},
        Refusal{"NotJsonAsset", R"({"notes.txt": {}})", "notes.txt: no such asset file in "},
        Refusal{"OutsideTheFolder", R"({"../tuning.json": {}})",
                "../tuning.json: no such asset file in "},
        Refusal{"UnknownKey", R"({"tuning.json": {"physics": {"gravty": 1.0}}})",
                "tuning.json: physics.gravty: no such key"},
        Refusal{"UnknownKeyInAListElement",
                R"({"tuning.json": {"sectors": [{"gap": 1}, {"gap": 2}, {"gapp": 3}]}})",
                "tuning.json: sectors[2].gapp: no such key"},
        Refusal{"WrongType", R"({"tuning.json": {"physics": {"gravity": "low"}}})",
                "tuning.json: physics.gravity: a string, but the shipped value is a number"},
        Refusal{"ListForAnObject", R"({"tuning.json": {"physics": [1]}})",
                "tuning.json: physics: a list, but the shipped value is an object"},
        Refusal{"WrongTypeInAList", R"({"tuning.json": {"names": ["c", 4]}})",
                "tuning.json: names[1]: a number, but the shipped value is a string"},
        Refusal{"NullForABoolean", R"({"tuning.json": {"flag": null}})",
                "tuning.json: flag: null, but the shipped value is true or false"},
        Refusal{"FileReplacedByANumber", R"({"tuning.json": 3})",
                "tuning.json: a number, but the shipped file is an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above holds how the lines start; an unknown file's ends with the folder looked in.
TEST_F(AssetOverlayTest, AnUnknownFileIsNamedWithTheFolderLookedIn) {
  AssetOverlay::Files files;
  std::string error;
  EXPECT_FALSE(Apply(R"({"tunning.json": {}})", files, error));
  EXPECT_EQ(error, "tunning.json: no such asset file in " + dir.string());
}

TEST_F(AssetOverlayTest, ObjectsMergeKeyByKeyAndListsAndScalarsAreReplacedWhole) {
  AssetOverlay::Files files;
  std::string error;
  // Three looser rules are exercised here. The shipped mass is the integer 1 and accepts 2.5, so
  // numbers count as one type. The first sector may carry bigGap although only the second shipped
  // one has it. The shipped empty list has no element to compare with, so its new elements may
  // hold any key.
  ASSERT_TRUE(Apply(R"({"tuning.json": {"physics": {"mass": 2.5},
                                        "sectors": [{"gap": 2.0, "bigGap": 4.0}],
                                        "empty": [{"anything": 1}]},
                        "ui/theme.json": {"font": {"size": 24}}})",
                    files, error))
      << error;
  const ordered_json& t = files.at("tuning.json");
  EXPECT_EQ(t["physics"], json::parse(R"({"gravity": -18.0, "mass": 2.5})"));
  EXPECT_EQ(t["sectors"], json::parse(R"([{"gap": 2.0, "bigGap": 4.0}])"));
  EXPECT_EQ(t["empty"], json::parse(R"([{"anything": 1}])"));
  EXPECT_EQ(t["names"], json::parse(R"(["a", "b"])"));
  // The file's own key order stays, so a tuned copy reads like the shipped one.
  std::vector<std::string> keys;
  for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"physics", "sectors", "names", "empty", "flag"}));
  EXPECT_EQ(files.at("ui/theme.json")["font"]["size"], 24);
}

// A second overlay merges onto what the first made, and is still checked against the shipped file.
TEST_F(AssetOverlayTest, OverlaysApplyInOrder) {
  AssetOverlay::Files files;
  std::string error;
  ASSERT_TRUE(Apply(R"({"tuning.json": {"physics": {"mass": 2}, "flag": false}})", files, error));
  ASSERT_TRUE(Apply(R"({"tuning.json": {"physics": {"mass": 3}}})", files, error));
  EXPECT_EQ(files.at("tuning.json")["physics"]["mass"], 3);
  EXPECT_EQ(files.at("tuning.json")["flag"], false);
  // Only files named by an overlay enter the map, so the untouched theme file has no entry.
  EXPECT_EQ(files.count("ui/theme.json"), 0u);
}

TEST_F(AssetOverlayTest, TheCopyHoldsTheMergedFilesAndTheShippedOnesStay) {
  AssetOverlay::Files files;
  std::string error;
  ASSERT_TRUE(Apply(R"({"tuning.json": {"flag": false}})", files, error));
  const std::string shipped = qftest::ReadFile(dir / "tuning.json");
  // The copy lies beside the temporary folder, not inside it, so the test removes it itself, both
  // beforehand, in case an earlier run left one, and at the end.
  const fs::path copy = dir.string() + "_copy";
  fs::remove_all(copy);
  ASSERT_TRUE(AssetOverlay::WriteCopy(dir.string(), copy.string(), files, error)) << error;
  EXPECT_EQ(json::parse(qftest::ReadFile(copy / "tuning.json"))["flag"], false);
  EXPECT_EQ(qftest::ReadFile(copy / "ui/theme.json"), qftest::ReadFile(dir / "ui/theme.json"));
  EXPECT_EQ(qftest::ReadFile(dir / "tuning.json"), shipped);
  fs::remove_all(copy);
}

}  // namespace
