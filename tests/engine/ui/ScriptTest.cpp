// UI scripts: parsing into typed commands, and the runner's key presses, added verbs and UI dump
// on a headless engine.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptParser.h"
#include "engine/ui/ScriptRunner.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDump.h"
#include "support/TempDir.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

// ---- parsing --------------------------------------------------------------------------------

const std::vector<ScriptVerbSyntax> kAutoplay = {{"autoplay", {"on", "off"}}};

TEST(ScriptParse, EveryCommandComesOutTypedWithItsLine) {
  // The text mixes layouts the parser must accept: a quoted name with a space in it, leading and
  // trailing blanks, a carriage return before the newline, a path with an unquoted space, and a
  // last line without a newline.
  const ScriptParseResult r = ParseScript(
      "# comment\n"
      "wait 0.25\n"
      "\n"
      "wait-real 3\n"
      "wait-visible \"Item 1\" 2.5\n"
      "  tap PlayButton  \r\n"
      "tilt -0.75\n"
      "key escape\n"
      "key left\n"
      "screenshot out dir/shot.png\n"
      "dump \"ui.json\"\n"
      "expect-visible MenuPanel\n"
      "expect-hidden PausePanel\n"
      "expect-text ScoreText \"12 m\"\n"
      "autoplay off\n"
      "quit",
      kAutoplay);
  ASSERT_TRUE(r.Ok()) << r.error;
  // Fatal on purpose, since the checks below index up to c[13] and would read past the end of a
  // shorter list.
  ASSERT_EQ(r.commands.size(), 14u);
  using namespace script;
  const auto& c = r.commands;
  EXPECT_EQ(c[0].line, 2);
  // std::get throws when the variant holds another type, so each of these lines checks the
  // command's type as well as its value.
  EXPECT_DOUBLE_EQ(std::get<Wait>(c[0].action).seconds, 0.25);
  EXPECT_DOUBLE_EQ(std::get<WaitReal>(c[1].action).seconds, 3);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(std::get<WaitVisible>(c[2].action).name, "Item 1");
  EXPECT_DOUBLE_EQ(std::get<WaitVisible>(c[2].action).seconds, 2.5);
  EXPECT_EQ(std::get<Tap>(c[3].action).name, "PlayButton");
  EXPECT_FLOAT_EQ(std::get<Tilt>(c[4].action).x, -0.75f);
  EXPECT_EQ(std::get<Key>(c[5].action).key, KeyCode::Escape);
  EXPECT_EQ(std::get<Key>(c[6].action).key, KeyCode::LeftArrow);
  // The path runs to the end of the line, so its space needs no quotes. A NAME is stricter: "tap A
  // B" is refused in the table below.
  EXPECT_EQ(std::get<Screenshot>(c[7].action).path, "out dir/shot.png");
  EXPECT_EQ(std::get<Dump>(c[8].action).path, "ui.json");
  EXPECT_EQ(std::get<ExpectVisible>(c[9].action).name, "MenuPanel");
  // Commands that take an element name store it without its quotes, and expect-text does the same
  // with its text, so "12 m" arrives as one string.
  EXPECT_EQ(std::get<ExpectHidden>(c[10].action).name, "PausePanel");
  EXPECT_EQ(std::get<ExpectText>(c[11].action).name, "ScoreText");
  EXPECT_EQ(std::get<ExpectText>(c[11].action).text, "12 m");
  EXPECT_EQ(std::get<Verb>(c[12].action).name, "autoplay");
  EXPECT_EQ(std::get<Verb>(c[12].action).word, "off");
  EXPECT_TRUE(std::holds_alternative<Quit>(c[13].action));
  EXPECT_EQ(c[13].line, 16);
}

TEST(ScriptParse, EveryKeyNameMapsToItsKey) {
  const std::map<std::string, KeyCode> expected = {
      {"p", KeyCode::P},           {"escape", KeyCode::Escape},  {"space", KeyCode::Space},
      {"return", KeyCode::Return}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}};
  for (const auto& [name, key] : expected) {
    const ScriptParseResult r = ParseScript("key " + name);
    // Stops at the first refused name, because the next line reads the only command of the result.
    ASSERT_TRUE(r.Ok()) << name << ": " << r.error;
    EXPECT_EQ(std::get<script::Key>(r.commands.at(0).action).key, key) << name;
  }
}

// One refused script, with the line number the result must carry and the message. The number
// appears again inside the message, so both places are checked.
struct BadScript {
  const char* script;
  int line;
  const char* error;  // the whole message
};

class ScriptParseRefuses : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParseRefuses, TheFirstBadLineWithItsNumberAndNoCommands) {
  const ScriptParseResult r = ParseScript(GetParam().script, kAutoplay);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.errorLine, GetParam().line);
  EXPECT_EQ(r.error, GetParam().error);
  EXPECT_TRUE(r.commands.empty());
}

// The rows pin the edges of each argument: inf, nan and the overflowing 1e999 are not seconds, 0x1
// is refused although its value would lie within the tilt range, key names are case-sensitive, and
// an empty quoted NAME or PATH counts as missing. A changed message has to be changed here as
// well, as the whole text is compared.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParseRefuses,
    ::testing::Values(
        BadScript{"wait 1\nfly away\nwait x\n", 2, "line 2: unknown command \"fly\""},
        BadScript{"wait soon", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait -1", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait inf", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait nan", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait 1e999", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait 1 2", 1, "line 1: wait needs one number of seconds (0 or more)"},
        BadScript{"wait-real", 1, "line 1: wait-real needs one number of seconds (0 or more)"},
        BadScript{"# ok\nwait-visible Panel\n", 2,
                  "line 2: wait-visible needs NAME and a number of seconds"},
        BadScript{"wait-hidden Marker\n", 1,
                  "line 1: wait-hidden needs NAME and a number of seconds"},
        BadScript{"wait-visible \"Item 1 5", 1,
                  "line 1: wait-visible needs NAME and a number of seconds (unclosed quote)"},
        BadScript{"tap", 1, "line 1: tap needs exactly one NAME"},
        BadScript{"tap A B", 1, "line 1: tap needs exactly one NAME"},
        BadScript{"tap \"\"", 1, "line 1: tap needs exactly one NAME"},
        BadScript{"expect-hidden", 1, "line 1: expect-hidden needs exactly one NAME"},
        BadScript{"expect-text", 1, "line 1: expect-text needs NAME and TEXT"},
        BadScript{"tilt 1.5", 1, "line 1: tilt needs one number from -1 to 1"},
        BadScript{"tilt 0x1", 1, "line 1: tilt needs one number from -1 to 1"},
        BadScript{"key P", 1,
                  "line 1: key needs one key name: p, escape, space, return, left, right"},
        BadScript{"key", 1,
                  "line 1: key needs one key name: p, escape, space, return, left, right"},
        BadScript{"key space space", 1,
                  "line 1: key needs one key name: p, escape, space, return, left, right"},
        BadScript{"screenshot", 1, "line 1: screenshot needs a PATH"},
        BadScript{"dump \"\"", 1, "line 1: dump needs a PATH"},
        BadScript{"autoplay", 1, "line 1: autoplay needs on or off"},
        BadScript{"autoplay yes", 1, "line 1: autoplay needs on or off"},
        BadScript{"quit now", 1, "line 1: quit takes nothing after it"}));

// An empty word list means that the verb takes no argument. Its command then carries an empty
// word, trailing blanks are ignored, and anything more on the line is an error.
TEST(ScriptParse, AnAddedVerbWithoutWordsStandsAloneAndRefusesAnythingAfterIt) {
  const std::vector<ScriptVerbSyntax> verbs = {{"reload", {}}};
  const ScriptParseResult ok = ParseScript("reload\nreload  \n", verbs);
  ASSERT_TRUE(ok.Ok()) << ok.error;
  ASSERT_EQ(ok.commands.size(), 2u);
  EXPECT_EQ(std::get<script::Verb>(ok.commands[1].action).name, "reload");
  EXPECT_EQ(std::get<script::Verb>(ok.commands[1].action).word, "");
  EXPECT_EQ(ParseScript("wait 1\nreload now", verbs).error,
            "line 2: reload takes nothing after it");
}

TEST(ScriptParse, AnAddedVerbIsUnknownWithoutItsSyntaxAndCannotShadowABuiltIn) {
  // A verb exists only for a call that is given its syntax: the same line parses in the first
  // test, where kAutoplay is passed.
  EXPECT_EQ(ParseScript("autoplay on").error, "line 1: unknown command \"autoplay\"");
  // "wait" stays the built-in: its own syntax is checked, not the added one.
  const ScriptParseResult r = ParseScript("wait on", {{"wait", {"on"}}});
  EXPECT_EQ(r.error, "line 1: wait needs one number of seconds (0 or more)");
}

// ---- running --------------------------------------------------------------------------------

// Records, per frame, what the game's Update code sees of one key.
class KeyWatcher : public Component {
 public:
  KeyCode key = KeyCode::Space;
  // One entry for each Update, in frame order. A frame in which the key does nothing adds an empty
  // string.
  std::vector<std::string> frames;
  void Update() override {
    // The parts are appended in a fixed order, each with a trailing space, so a frame that sees
    // the press and the held state reads "down held ". Expected values must keep that last space.
    std::string s;
    if (Input::GetKeyDown(key)) s += "down ";
    if (Input::GetKey(key)) s += "held ";
    if (Input::GetKeyUp(key)) s += "up ";
    frames.push_back(s);
  }
};

// Headless engine, display and canvas with a runner that is stepped once in each frame's late
// update. Tests add their verbs, load a script and run frames until it ends.
class ScriptRun : public ::testing::Test {
 protected:
  ScriptRun() {
    canvas = UiBuilder::Canvas(scene, "Canvas");
    // The callback looks the runner up through the member each time, so a test may replace the
    // runner and the new one is stepped from the next frame on.
    step = engine.lateUpdate.Subscribe([this] {
      if (runner) runner->Step();
    });
  }
  // Unsubscribes first, so that no late update can reach the runner while it is torn down. The
  // body runs before the members are destroyed, so the engine and the display still exist when the
  // event system is cancelled.
  ~ScriptRun() override {
    step.Reset();
    runner.reset();
    EventSystem::CancelAll();
  }
  void Load(const std::string& text) {
    std::string error;
    // A fatal assertion in a helper leaves only the helper. The test that called Load carries on,
    // with the failure already recorded.
    ASSERT_TRUE(runner->Load(text, error)) << error;
  }
  // Frames until the script ends (at most `limit`).
  int RunToEnd(int limit = 1000) {
    // The limit keeps a script that never finishes from hanging the test. Reaching it is not
    // reported here, so a test that depends on the script's end checks Finished or a side effect
    // itself.
    int n = 0;
    while (!runner->Finished() && n < limit) {
      engine.RunFrames(1);
      ++n;
    }
    return n;
  }

  Engine engine{EngineOptions{
      .headless = true, .seed = 1, .simulatedClock = true, .persistPreferences = false}};
  Display display{DisplayOptions{.headless = true, .width = 540, .height = 960}};
  // Initialised from the engine, so it has to stay declared after it. Members are built in the
  // order of declaration and destroyed in reverse.
  Scene& scene = engine.Scenes().CreateScene("Ui");
  GameObject* canvas = nullptr;
  std::unique_ptr<ScriptRunner> runner = std::make_unique<ScriptRunner>();
  Event<>::Subscription step;
};

// The name serves twice: as the word after "key" in the script and as the suffix of the test's
// name, so it has to be unique and made of letters or digits.
struct KeyCase {
  const char* name;
  KeyCode key;
};

// ScriptRun is already a gtest Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class ScriptKey : public ScriptRun, public ::testing::WithParamInterface<KeyCase> {};

// Down for exactly one frame's updates, up in the next, through the display's key handling; the
// command after it runs once the key is up again.
TEST_P(ScriptKey, PressesTheKeyForOneFrame) {
  auto* watcher = scene.CreateGameObject("Watcher")->AddComponent<KeyWatcher>();
  watcher->key = GetParam().key;
  // Counts raw key events passing through the display. Exactly two, one down and one up, show that
  // the runner sends the press through it instead of setting the input state directly.
  int handled = 0;
  auto seen = DisplayAccess::SdlEvents(display).Subscribe([&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) ++handled;
  });
  bool after = false;
  // The verb works as a probe inside the script: it runs when the command after "key" runs, and
  // there the key must already read as released.
  ASSERT_TRUE(runner->AddVerb("mark", {"now"}, [&](const std::string&) {
    after = true;
    EXPECT_FALSE(Input::GetKey(GetParam().key));
  }));
  // The wait gives the watcher idle frames before the press, so the press is seen to start from a
  // key that was up.
  Load(std::string("wait 0.1\nkey ") + GetParam().name + "\nmark now\n");
  RunToEnd();
  ASSERT_TRUE(runner->Finished());
  EXPECT_FALSE(runner->Failed()) << runner->Error();
  EXPECT_TRUE(after);
  EXPECT_EQ(handled, 2);
  std::vector<std::string> pressed;
  // Idle frames are dropped, as their number depends on the wait. What is left must be one press
  // frame and one release frame; a key held a frame longer would add a "held " between them.
  for (const std::string& f : watcher->frames)
    if (!f.empty()) pressed.push_back(f);
  EXPECT_EQ(pressed, (std::vector<std::string>{"down held ", "up "}));
}

// The last argument names each case after its key, so a failure shows "escape" rather than an
// index.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScriptKey,
    ::testing::Values(KeyCase{"p", KeyCode::P}, KeyCase{"escape", KeyCode::Escape},
                      KeyCase{"space", KeyCode::Space}, KeyCase{"return", KeyCode::Return},
                      KeyCase{"left", KeyCode::LeftArrow}, KeyCase{"right", KeyCode::RightArrow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRun, AddedVerbsGetTheirWordInScriptOrderAndBuiltInNamesAreRefused) {
  std::vector<std::string> calls;
  EXPECT_TRUE(runner->AddVerb("autoplay", {"on", "off"},
                              [&](const std::string& w) { calls.push_back(w); }));
  // Refused for four reasons in turn: the verb is already added, it is a built-in, its name has a
  // space, its name is empty. The null callbacks are never called, because none of these verbs is
  // registered.
  EXPECT_FALSE(runner->AddVerb("autoplay", {"x"}, nullptr));
  EXPECT_FALSE(runner->AddVerb("wait", {"x"}, nullptr));
  EXPECT_FALSE(runner->AddVerb("two words", {"x"}, nullptr));
  EXPECT_FALSE(runner->AddVerb("", {"x"}, nullptr));
  // Verbs are added before Load, since loading parses the text and a verb without its syntax is an
  // unknown command.
  Load("autoplay on\nwait 0.5\nautoplay off\n");
  RunToEnd();
  EXPECT_FALSE(runner->Failed()) << runner->Error();
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(ScriptRun, ABadLineLeavesNothingToRun) {
  std::vector<std::string> calls;
  runner->AddVerb("mark", {"a"}, [&](const std::string& w) { calls.push_back(w); });
  std::string error;
  EXPECT_FALSE(runner->Load("mark a\nwait 1\nwait forever\n", error));
  EXPECT_EQ(error, "line 3: wait needs one number of seconds (0 or more)");
  engine.RunFrames(3);
  EXPECT_TRUE(calls.empty());
  // A refused script leaves the runner finished but not failed. The refusal is told through Load's
  // return value and error text; Failed is for commands that go wrong while running.
  EXPECT_TRUE(runner->Finished());
  EXPECT_FALSE(runner->Failed());
}

// No element has this name, so the wait can only run out. The message repeats the limit as the
// script gives it, 0.2.
TEST_F(ScriptRun, WaitVisibleNamesItsLimitInTheFailure) {
  Load("wait-visible Nothing 0.2\n");
  RunToEnd();
  EXPECT_TRUE(runner->Failed());
  EXPECT_EQ(runner->Error(), "line 1: wait-visible: \"Nothing\" was not visible within 0.2 s");
}

// The element going away ends the wait; one that stays fails it with its limit.
TEST_F(ScriptRun, WaitHiddenEndsWhenTheElementGoesAndNamesItsLimitOtherwise) {
  GameObject* panel = UiBuilder::Panel(canvas, "Panel", nullptr, Color::White());
  GameObject* stays = UiBuilder::Panel(canvas, "Stays", nullptr, Color::White());
  // Set by the fourth line of the script. It proves that both earlier waits ended well, so the
  // failure can only come from the last one.
  bool after = false;
  ASSERT_TRUE(
      runner->AddVerb("hide", {"panel"}, [&](const std::string&) { panel->SetActive(false); }));
  ASSERT_TRUE(runner->AddVerb("mark", {"now"}, [&](const std::string&) { after = true; }));
  Load(
      "wait-hidden Nothing 0.1\nhide panel\nwait-hidden Panel 5\nmark now\n"
      "wait-hidden Stays 0.2\n");
  RunToEnd();
  EXPECT_TRUE(after);
  EXPECT_TRUE(runner->Failed());
  EXPECT_EQ(runner->Error(), "line 5: wait-hidden: \"Stays\" was still visible after 0.2 s");
  // The failed wait only watches: the panel it waited for is still active afterwards.
  EXPECT_TRUE(stays->ActiveSelf());
}

// A tap lands where a player's finger would: a screen drawn over the button takes it while its
// group blocks raycasts, even faded out, and passes it on only once the group lets taps through.
TEST_F(ScriptRun, ATapReachesTheButtonOnlyThroughACoverThatLetsTapsPass) {
  struct Case {
    const char* name;
    bool blocks;
    float alpha;
    bool clicked;
  };
  // The middle row separates looks from behaviour: at alpha 0.3 the button shows through, yet the
  // group still blocks and the click is lost. Only the blocking flag differs between the first and
  // the last row.
  const Case cases[] = {{"opaque cover", true, 1.f, false},
                        {"cover fading, still blocking", true, 0.3f, false},
                        {"cover letting taps through", false, 1.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = UiBuilder::Button(canvas, "Play", "PLAY", nullptr);
    button->GetComponent<RectTransform>()->SetSizeDelta({300.f, 120.f});
    int clicks = 0;
    auto counted = button->onClick.Subscribe([&] { ++clicks; });
    GameObject* coverCanvas = UiBuilder::Canvas(scene, "CoverCanvas", 900);
    GameObject* cover = UiBuilder::Panel(coverCanvas, "Cover", nullptr, Color::White());
    // Stretched over its whole canvas, the cover lies on the tapped point wherever the button
    // sits.
    cover->GetComponent<RectTransform>()->Stretch();
    auto* group = cover->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(c.blocks);
    group->SetAlpha(c.alpha);
    // Each case gets a fresh runner, so neither a finished script nor an error carries over from
    // the case before.
    runner = std::make_unique<ScriptRunner>();
    Load("tap Play\n");
    RunToEnd();
    // A tap caught by the cover is not a script error. The command succeeds either way, and only
    // the click count tells the cases apart.
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    // All cases share one scene, and each makes its own "Play" button and cover. Switching the old
    // pair off leaves the next tap one active button of that name and no leftover cover above it.
    button->gameObject()->SetActive(false);
    coverCanvas->SetActive(false);
  }
}

// ---- dump -----------------------------------------------------------------------------------

class ScriptDump : public ScriptRun {
 protected:
  // The path is built from dir, which therefore has to stay declared before file.
  ScriptDump() : file(dir / "dump.json") {}
  // Runs a one-line dump script to its end, reads the file back and returns it parsed. The text is
  // kept in raw as well, because nlohmann's default object type sorts its keys and so loses the
  // order in which they were written.
  nlohmann::json Dumped() {
    Load("dump " + file.string() + "\n");
    RunToEnd();
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    raw = text.str();
    return nlohmann::json::parse(raw);
  }
  qftest::TempDir dir;
  fs::path file;
  std::string raw;  // the file as written
};

TEST_F(ScriptDump, ListsEveryElementInTreeOrderWithItsStateAndScreenRect) {
  // Top-left 200×100 canvas units at (100, 300) from the top: 100×50 px at (50, 150) on 540×960.
  GameObject* panel = UiBuilder::Element(canvas, "Panel");
  // The canvas is 1080 units wide on a 540 px display, so one unit is half a pixel: position (100,
  // 300) becomes (50, 150) and size 200×100 becomes 100×50.
  panel->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {100, -300}, {200, 100});
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "panelBack";
  panel->AddComponent<Image>(sprite);
  qf::Button* play = UiBuilder::Button(panel, "PlayButton", "Play", nullptr);
  GameObject* faded = UiBuilder::Element(canvas, "Faded");
  // Faded stays active but has alpha 0, and its child has no group of its own. Both must be listed
  // as not visible, so the parent's alpha counts for the child.
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.f);
  UiBuilder::Element(faded, "Inside");
  GameObject* off = UiBuilder::Element(canvas, "Off");
  qf::Button* locked = UiBuilder::Button(off, "Locked", "", nullptr);
  locked->SetInteractable(false);
  // Switches off the parent only. Locked is itself still active and must be reported hidden
  // because of its parent.
  off->SetActive(false);
  engine.RunFrames(1);
  (void)play;

  const nlohmann::json dump = Dumped();
  ASSERT_TRUE(dump.is_array());
  std::vector<std::string> paths;
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& e : dump) {
    paths.push_back(e["path"]);
    byPath[e["path"]] = e;
    // Each entry has the same seven keys: name, path, visible, interactable, text, sprite and
    // rect. Ones that don't apply are still written, as the null text of Panel shows.
    EXPECT_EQ(e.size(), 7u) << e.dump();
  }
  // A parent comes before its children and siblings follow in the order they were made. Hidden
  // elements keep their place, and the button's own Label child is listed too.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/PlayButton",
                                      "Canvas/Panel/PlayButton/Label", "Canvas/Faded",
                                      "Canvas/Faded/Inside", "Canvas/Off", "Canvas/Off/Locked"}));
  // One element a line, the keys in the documented order.
  EXPECT_NE(
      raw.find(
          "\n"
          R"({"name":"Panel","path":"Canvas/Panel","visible":true,"interactable":false,"text":null,)"
          R"("sprite":"panelBack","rect":[50.0,150.0,100.0,50.0]},)"
          "\n"),
      std::string::npos)
      << raw;
  // Rects are x, y, width and height in display pixels, so the canvas covers the full 540×960.
  EXPECT_EQ(byPath["Canvas"]["rect"], nlohmann::json::parse("[0.0, 0.0, 540.0, 960.0]"));
  EXPECT_EQ(byPath["Canvas/Panel/PlayButton"]["interactable"], true);
  EXPECT_EQ(byPath["Canvas/Panel/PlayButton/Label"]["text"], "Play");
  EXPECT_EQ(byPath["Canvas/Panel/PlayButton/Label"]["visible"], true);
  EXPECT_EQ(byPath["Canvas/Faded"]["visible"], false);
  EXPECT_EQ(byPath["Canvas/Faded/Inside"]["visible"], false);
  EXPECT_EQ(byPath["Canvas/Off"]["visible"], false);
  EXPECT_EQ(byPath["Canvas/Off/Locked"]["visible"], false);
  EXPECT_EQ(byPath["Canvas/Off/Locked"]["interactable"], false);
  EXPECT_EQ(byPath["Canvas/Off/Locked"]["name"], "Locked");
}

// Hidden canvases are part of the dump, with their children, instead of being skipped. A reader
// can tell an element that is hidden from one that doesn't exist.
TEST_F(ScriptDump, AnInactiveCanvasIsListedHidden) {
  GameObject* second = UiBuilder::Canvas(scene, "Popups", 5);
  UiBuilder::Element(second, "Dialog");
  second->SetActive(false);
  engine.RunFrames(1);
  const nlohmann::json dump = Dumped();
  std::map<std::string, bool> visible;
  for (const auto& e : dump) visible[e["path"]] = e["visible"];
  // Checked before the lookups below, because operator[] on a map adds a missing path as false,
  // and a canvas left out of the dump would pass as hidden.
  ASSERT_TRUE(visible.count("Popups/Dialog"));
  EXPECT_FALSE(visible["Popups"]);
  EXPECT_FALSE(visible["Popups/Dialog"]);
  EXPECT_TRUE(visible["Canvas"]);
}

TEST_F(ScriptDump, AnUnwritablePathFailsTheCommandWithItsLine) {
  Load("wait 0\ndump " + (dir / "no_such_dir" / "ui.json").string() + "\n");
  RunToEnd();
  EXPECT_TRUE(runner->Failed());
  // rfind with position 0 matches only at the start, so this is a prefix check. The rest of the
  // message is left open, as the path differs from run to run.
  EXPECT_EQ(runner->Error().rfind("line 2: dump: could not write ", 0), 0u) << runner->Error();
}

}  // namespace
