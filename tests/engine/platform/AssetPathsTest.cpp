/*
 * Checks how the assets folder is found. Candidates builds an ordered list of places,
 * FirstExisting picks the first that is a folder, and NotFoundMessage names them when none is.
 * Most cases use a scratch tree and pass the three places in as arguments, so neither the real
 * environment nor the real installation affects them.
 */
#include "engine/platform/AssetPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using qf::AssetPaths;

// A scratch tree with an installed layout (bin/ beside share/quillfen/assets/), a folder named
// by QF_ASSETS_DIR and a source tree, each created or not per case.
class AssetPathsOrder : public ::testing::Test {
 protected:
  // Just the executable's folder is made here; a test creates the asset folders it needs.
  AssetPathsOrder() { fs::create_directories(root / "prefix" / "bin"); }

  std::string Installed() const {
    return (root / "prefix" / "share" / "quillfen" / "assets").string();
  }
  std::string Env() const { return (root / "env-assets").string(); }
  std::string Source() const { return (root / "src").string(); }
  std::string SourceAssets() const { return (root / "src" / "assets").string(); }
  std::vector<std::string> All() const {
    // The executable's folder as SDL_GetBasePath gives it: with a trailing separator.
    const std::string exe = (root / "prefix" / "bin").string() + "/";
    return AssetPaths::Candidates(exe.c_str(), Env().c_str(), Source().c_str());
  }

  qftest::TempDir root;
};

TEST_F(AssetPathsOrder, CandidatesAreTheInstalledFolderThenTheVariableThenTheSourceTree) {
  // Compared as plain strings, so the installed path has to come out without "bin" or ".." left in
  // it.
  EXPECT_EQ(All(), (std::vector<std::string>{Installed(), Env(), SourceAssets()}));
  // Unknown executable folder, unset or empty variable: those places are not listed.
  EXPECT_EQ(AssetPaths::Candidates(nullptr, "", Source().c_str()),
            std::vector<std::string>{SourceAssets()});
  // With no place known the list is empty.
  EXPECT_EQ(AssetPaths::Candidates("", nullptr, nullptr), std::vector<std::string>{});
}

TEST_F(AssetPathsOrder, TheFirstExistingFolderWins) {
  struct Case {
    bool installed, env, source;
    int expected;  // index into {Installed, Env, SourceAssets}; -1 = none
  };
  const Case cases[] = {
      {true, true, true, 0},   {false, true, true, 1},    {false, false, true, 2},
      {true, false, false, 0}, {false, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.installed << c.env << c.source);
    // The cases share one tree, so a folder left by the previous case could win by mistake.
    for (const std::string& d : {Installed(), Env(), SourceAssets()}) fs::remove_all(d);
    if (c.installed) fs::create_directories(Installed());
    if (c.env) fs::create_directories(Env());
    if (c.source) fs::create_directories(SourceAssets());
    const std::vector<std::string> expected = {Installed(), Env(), SourceAssets()};
    const std::optional<std::string> found = AssetPaths::FirstExisting(All());
    if (c.expected < 0) {
      // The message is evaluated when the check fails, which is when there is a value to read.
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, expected[c.expected]);
    }
  }
}

TEST_F(AssetPathsOrder, AFileWhereAFolderShouldBeDoesNotCount) {
  // Makes the parent alone, so that the name of the assets folder is free for a regular file.
  fs::create_directories(fs::path(Installed()).parent_path());
  std::ofstream(Installed()) << "not a folder";
  fs::create_directories(SourceAssets());
  // The installed place comes first in the list but is a file, so the search has to go on to the
  // source tree.
  EXPECT_EQ(AssetPaths::FirstExisting(All()), SourceAssets());
}

TEST_F(AssetPathsOrder, WhenNoneExistsTheMessageNamesEveryPlaceLookedAt) {
  const std::string message = AssetPaths::NotFoundMessage(All());
  for (const std::string& d : All()) EXPECT_NE(message.find(d), std::string::npos) << message;
  // Naming the variable tells the user what can be set to point at another folder.
  EXPECT_NE(message.find("QF_ASSETS_DIR"), std::string::npos) << message;
}

// Unlike the cases above, this one uses the real search, so it needs the assets of the tree it was
// built from.
TEST(AssetPaths, ThisBuildFindsTheSourceTreesAssets) {
  const std::optional<std::string> dir = AssetPaths::Directory();
  ASSERT_TRUE(dir.has_value());
  EXPECT_TRUE(fs::exists(fs::path(*dir) / "jumper.json")) << *dir;
  EXPECT_EQ(fs::path(AssetPaths::Path("jumper.json")), fs::path(*dir) / "jumper.json");
}

}  // namespace
