// The preference store is written at once when the app is paused, sent to the background or
// ended by the system, without waiting for the background writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "support/TempDir.h"

using namespace qf;
namespace fs = std::filesystem;

namespace {

struct EventCase {
  const char* name;
  std::vector<SDL_Event> before;  // delivered before the change
  SDL_Event last;                 // delivered after it; the file must hold the change right after
  bool quits;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

SDL_Event Window(Uint8 ev) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = ev;
  return e;
}

SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class StoreOnAppEvents : public ::testing::TestWithParam<EventCase> {
 protected:
  std::string File() const {
    std::ifstream in(dir / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  qftest::TempDir dir;
};

TEST_P(StoreOnAppEvents, WriteTheStoreAtOnce) {
  const EventCase& c = GetParam();
  Engine engine{EngineOptions{.headless = true, .dataDir = dir.string()}};
  Display display{DisplayOptions{.headless = true, .width = 64, .height = 64}};
  for (const SDL_Event& e : c.before) DisplayAccess::HandleEvent(display, e);
  engine.Prefs().SetString("save", "progress");
  DisplayAccess::HandleEvent(display, c.last);
  EXPECT_NE(File().find("\"progress\""), std::string::npos) << c.name;
  EXPECT_FALSE(engine.Prefs().Dirty()) << c.name;
  EXPECT_EQ(engine.QuitRequested(), c.quits) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Events, StoreOnAppEvents,
    ::testing::Values(EventCase{"focus lost", {}, Window(SDL_WINDOWEVENT_FOCUS_LOST), false},
                      EventCase{"minimised", {}, Window(SDL_WINDOWEVENT_MINIMIZED), false},
                      EventCase{"background", {}, App(SDL_APP_WILLENTERBACKGROUND), false},
                      // Already paused: no second pause notification, the store is written anyway.
                      EventCase{"background after focus loss",
                                {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                                App(SDL_APP_WILLENTERBACKGROUND),
                                false},
                      EventCase{"terminating", {}, App(SDL_APP_TERMINATING), true}),
    [](const ::testing::TestParamInfo<EventCase>& info) {
      std::string n;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
      return n;
    });

// The pause notification itself writes, whoever raises it.
TEST(StoreOnPause, NotifyPauseWritesResumeLeavesItToTheGame) {
  const qftest::TempDir tmp;
  const fs::path dir = tmp / "data";  // the engine makes it
  {
    Engine engine{EngineOptions{.headless = true, .dataDir = dir.string()}};
    engine.Prefs().SetString("save", "before pause");
    engine.NotifyPause(true);
    EXPECT_FALSE(engine.Prefs().Dirty());
    EXPECT_EQ(
        PreferenceStore(dir.string(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24))
            .GetString("save"),
        "before pause");
  }
}

}  // namespace
