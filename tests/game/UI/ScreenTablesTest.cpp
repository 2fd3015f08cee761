// Every element a shipped screen's builder binds is one its table names, so the start-up check
// stops the app with one error naming the file and the element when a screen file lacks it; no
// builder binds a name the check has not seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Scenes/ScreenFiles.h"
#include "engine/platform/AssetPaths.h"
#include "engine/ui/ScreenFile.h"
#include "support/TextFiles.h"

namespace {

using namespace qf;
using nlohmann::json;

// Renames the element called `name` (children kept) to `name`Gone; false when there is none.
bool Rename(json& element, const std::string& name) {
  if (element.value("name", "") == name) {
    element["name"] = name + "Gone";
    return true;
  }
  if (element.contains("children"))
    for (json& child : element["children"])
      if (Rename(child, name)) return true;
  return false;
}

std::string Lacks(const std::string& path, const std::string& name) {
  return path + ": " + name + ": the game binds this element but the file lacks it";
}

// For every shipped screen and every element its table binds, the same file without that element
// fails the check with the one line naming the file and the element.
TEST(ScreenTables, EveryBoundElementOfEveryShippedScreenIsCheckedAtStart) {
  const std::string uiDir = AssetPaths::Path("ui");
  int checked = 0;
  for (const ScreenFiles::Screen& screen : ScreenFiles::All()) {
    SCOPED_TRACE(screen.file);
    const std::string path = uiDir + "/" + screen.file;
    const json shipped = json::parse(qftest::ReadFile(path));
    ASSERT_FALSE(screen.binds.empty());
    std::set<std::string> seen;
    for (const ScreenBind& bind : screen.binds) {
      if (!seen.insert(bind.name).second) continue;
      json broken = shipped;
      ASSERT_TRUE(Rename(broken["root"], bind.name)) << bind.name << " is not in the file";
      ScreenFile file;
      std::string error;
      if (!ScreenFile::Parse(broken.dump(), path, ScreenFiles::Theme(), ScreenFiles::Sprites(),
                             file, error)) {
        // A name other elements refer to (a toggle group): the file no longer reads at all.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        continue;
      }
      EXPECT_FALSE(file.CheckBinds(screen.binds, error)) << bind.name;
      EXPECT_EQ(error, Lacks(path, bind.name));
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// Through the app's own start-up check: a copy of the shipped folder where one screen lacks one
// element its builder binds (the last row of its table, where the builders' content rows end).
TEST(ScreenTables, TheStartUpCheckNamesTheFileAndElementForEachShippedScreen) {
  namespace fs = std::filesystem;
  const fs::path shipped = AssetPaths::Path("ui");
  const fs::path copy = fs::path(::testing::TempDir()) / "screen_tables_ui";
  for (const ScreenFiles::Screen& screen : ScreenFiles::All()) {
    SCOPED_TRACE(screen.file);
    fs::remove_all(copy);
    fs::copy(shipped, copy, fs::copy_options::recursive);
    const std::string name = screen.binds.back().name;
    json broken = json::parse(qftest::ReadFile(shipped / screen.file));
    ASSERT_TRUE(Rename(broken["root"], name)) << name;
    std::ofstream(copy / screen.file) << broken.dump();
    std::string error;
    EXPECT_FALSE(ScreenFiles::Check(copy.string(), error)) << name;
    EXPECT_EQ(error, Lacks((copy / screen.file).string(), name));
  }
  fs::remove_all(copy);
  std::string error;
  EXPECT_TRUE(ScreenFiles::Check(shipped.string(), error)) << error;
}

}  // namespace
