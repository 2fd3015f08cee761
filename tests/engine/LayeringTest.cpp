// The engine is the only place that includes the libraries it is built on. Its build keeps SDL's
// include directory away from the game, but Box2D, pugixml and libcurl sit on the compiler's
// default path, so an include of theirs in the game would compile; this check catches it, and
// any include of the engine's detail/ headers from outside the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `#include` lines of C++ sources under `root` that match `pattern`, as "path:line: text".
// publicHeadersOnly: headers outside detail/ folders only.
std::vector<std::string> Offenders(const fs::path& root, const std::regex& pattern,
                                   bool publicHeadersOnly) {
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& p = entry.path();
    const std::string ext = p.extension().string();
    if (ext != ".h" && ext != ".hpp" && ext != ".cpp") continue;
    if (publicHeadersOnly && (ext == ".cpp" || p.parent_path().filename() == "detail")) continue;
    std::ifstream in(p);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, pattern))
        out.push_back(p.string() + ":" + std::to_string(n) + ": " + line);
  }
  return out;
}

const std::regex kLibraryInclude(
    R"(^\s*#\s*include\s*[<"](SDL[^>"]*|box2d/[^>"]*|curl/[^>"]*|pugixml\.hpp|pugiconfig\.hpp)[>"])");
const std::regex kDetailInclude(R"(^\s*#\s*include\s*["<][^">]*detail/[^">]*[">])");

struct Area {
  const char* folder;      // below the source root
  bool publicHeadersOnly;  // the engine: its .cpp files and detail/ headers may include anything
};

void PrintTo(const Area& a, std::ostream* os) { *os << a.folder; }

class Layering : public ::testing::TestWithParam<Area> {};

TEST_P(Layering, NoLibraryHeaderOutsideTheEngineProper) {
  const Area a = GetParam();
  const fs::path root = fs::path(QF_SOURCE_DIR) / a.folder;
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::vector<std::string> bad = Offenders(root, kLibraryInclude, a.publicHeadersOnly);
  if (!a.publicHeadersOnly)
    for (const std::string& s : Offenders(root, kDetailInclude, false)) bad.push_back(s);
  std::string list;
  for (const std::string& s : bad) list += s + "\n";
  EXPECT_TRUE(bad.empty()) << list;
}

INSTANTIATE_TEST_SUITE_P(Sources, Layering,
                         ::testing::Values(Area{"game", false}, Area{"app", false},
                                           Area{"samples", false}, Area{"engine", true}),
                         [](const auto& info) { return std::string(info.param.folder); });

// The pattern itself: what it must find and what it must let through.
TEST(Layering, PatternsRecogniseTheLibrariesAndTheDetailHeaders) {
  struct Case {
    const char* line;
    bool library, detail;
  };
  const Case cases[] = {
      {"#include <SDL.h>", true, false},
      {"  #  include <SDL_ttf.h>", true, false},
      {"#include <box2d/box2d.h>", true, false},
      {"#include <curl/curl.h>", true, false},
      {"#include <pugixml.hpp>", true, false},
      {"#include \"engine/render/detail/DisplaySdl.h\"", false, true},
      {"#include \"engine/render/Display.h\"", false, false},
      {"#include <string>", false, false},
      {"// #include <SDL.h> was here", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::regex_search(c.line, kLibraryInclude), c.library) << c.line;
    EXPECT_EQ(std::regex_search(c.line, kDetailInclude), c.detail) << c.line;
  }
}

}  // namespace
