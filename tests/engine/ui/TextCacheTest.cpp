// A text keeps its layout and its texture between frames; each of the things it shows from must
// make it lay out and draw again, and nothing else may.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedText.h"
#include "engine/render/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiMesh.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

// One thing a text is shown from. The test runs prepare, draws, runs apply and draws again.
// Changes to global state, such as the language or the text scale, ignore both arguments.
struct Change {
  const char* what;
  std::function<void(Text&, RectTransform&)> apply;
  bool altersLayout = true;  // false: the same layout, computed again
  // Sets up the label before its first draw, so that its effect belongs to the starting state and
  // isn't taken for the change under test. Does nothing by default.
  std::function<void(Text&, RectTransform&)> prepare = [](Text&, RectTransform&) {};
};

class TextCache : public ::testing::TestWithParam<Change> {
 protected:
  TextCache() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() /
          ("qf_textcache_" + std::to_string(::getpid()) + "_" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the localization settings are pointed at the folder.
    std::ofstream(dir / "locales.json")
        << R"({"locales": [{"code": "en", "name": "English"}, {"code": "pl", "name": "Polski"}]})";
    std::ofstream(dir / "Labels.json") << R"({"strings": {"offer": {
        "en": "Collect your daily reward",
        "pl": "Odbierz codzienną nagrodę już dziś"}}})";
    // Clears what an earlier test may have left, then sets the folder, then the language. Index 0
    // is "en" and index 1 is "pl", after the order in locales.json.
    LocalizationSettings::Reset();
    LocalizationSettings::SetTablesDirectory(dir.string());
    LocalizationSettings::SetSelectedLocale(0);
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  // Text scale, language and open fonts are set through static calls and outlive the fixture, so
  // they are put back here for the next test. The folder goes last, once nothing is set to read
  // from it.
  ~TextCache() override {
    Text::SetTextScale(1.f);
    EventSystem::CancelAll();
    LocalizationSettings::Reset();
    Font::CloseAll();
    fs::remove_all(dir);
  }

  // A wrapped, localized label in a box narrow enough for two lines.
  Text* MakeLabel(const std::string& name) {
    Text* t = UiBuilder::Label(canvas, name, "", 48, Color::White());
    // The label starts empty and gets its string from this component, which is how a change of
    // language reaches the text.
    t->gameObject()->AddComponent<LocalizedText>(LocalizedString{"Labels", "offer", {}});
    t->GetComponent<RectTransform>()->SetSizeDelta({520, 200});
    return t;
  }
  // Draws `t` as the renderer does and answers the quad it would put on screen.
  UiMesh Draw(Text& t) {
    // Called for its effect: it brings the texture up to date before the quad is built. The
    // returned texture isn't needed here.
    t.MainTexture(display, display.UiScale());
    UiMesh mesh;
    t.PopulateMesh(mesh, t.GetComponent<RectTransform>()->Rect());
    return mesh;
  }
  // Flattens each vertex into four floats, position then texture coordinates, so that two meshes
  // can be compared with one equality check.
  static std::vector<float> Corners(const UiMesh& mesh) {
    std::vector<float> out;
    for (const UiVertex& v : mesh.vertices) {
      out.push_back(v.position.x);
      out.push_back(v.position.y);
      out.push_back(v.uv.x);
      out.push_back(v.uv.y);
    }
    return out;
  }

  fs::path dir;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Display display{DisplayOptions{.headless = true, .width = 540, .height = 960}};
  Scene& scene = engine.Scenes().CreateScene("Texts");
  GameObject* canvas = nullptr;
};

TEST_P(TextCache, AChangeLaysTheTextOutAndDrawsItAgain) {
  const Change& c = GetParam();
  if (!Font::Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  Text* text = MakeLabel("Label");
  RectTransform* rt = text->GetComponent<RectTransform>();
  c.prepare(*text, *rt);
  const UiMesh first = Draw(*text);
  const Text::LayoutResult before = text->ComputeLayout(rt->Size().x, rt->Size().y);
  // Read after a draw and a direct layout, so the work both may cause is already counted. From
  // here the number must stand still until something changes.
  const uint64_t settled = text->LayoutCount();
  EXPECT_EQ(Corners(Draw(*text)), Corners(first)) << c.what;
  EXPECT_EQ(text->LayoutCount(), settled) << c.what << ": laid out again with nothing changed";

  c.apply(*text, *rt);
  const UiMesh after = Draw(*text);
  const Text::LayoutResult now = text->ComputeLayout(rt->Size().x, rt->Size().y);
  // The counter is the only sign for a change like reopened fonts, where the new layout equals the
  // old one.
  EXPECT_GT(text->LayoutCount(), settled) << c.what << ": the cached layout was kept";

  // A label made afresh with the change shows what the cached one must show now.
  Text* fresh = MakeLabel("Fresh");
  c.prepare(*fresh, *fresh->GetComponent<RectTransform>());
  c.apply(*fresh, *fresh->GetComponent<RectTransform>());
  const Text::LayoutResult want = fresh->ComputeLayout(rt->Size().x, rt->Size().y);
  EXPECT_EQ(now.lines, want.lines) << c.what;
  EXPECT_EQ(now.fontSize, want.fontSize) << c.what;
  EXPECT_EQ(now.width, want.width) << c.what;
  EXPECT_EQ(now.height, want.height) << c.what;
  EXPECT_EQ(Corners(after), Corners(Draw(*fresh))) << c.what << ": the texture is stale";
  // Guards the table itself: if a change left lines, width and height as they were, a stale layout
  // would also match the fresh label and the case would prove nothing.
  if (c.altersLayout) {
    EXPECT_TRUE(now.lines != before.lines || now.width != before.width ||
                now.height != before.height)
        << c.what << ": the case changes nothing it could catch";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextCache,
    ::testing::Values(
        Change{"text", [](Text& t, RectTransform&) { t.SetText("Spin the wheel once a day"); }},
        Change{"size", [](Text& t, RectTransform&) { t.SetFontSize(30); }},
        Change{"font", [](Text& t, RectTransform&) { t.SetBold(true); }},
        Change{"box",
               [](Text&, RectTransform& rt) {
                 // Narrows the box from 520 to 300 at the same height, so the wrapped lines must
                 // break elsewhere.
                 rt.SetSizeDelta({300, 200});
               }},
        Change{"language",
               [](Text&, RectTransform&) { LocalizationSettings::SetSelectedLocale(1); }},
        Change{"larger text", [](Text&, RectTransform&) { Text::SetTextScale(1.5f); }},
        Change{"wrap", [](Text& t, RectTransform&) { t.SetWrap(false); }},
        Change{"line spacing", [](Text& t, RectTransform&) { t.SetLineSpacing(1.5f); }},
        Change{"best fit", [](Text& t, RectTransform&) { t.SetBestFit(true, 12); }, true,
               [](Text&, RectTransform& rt) {
                 // Only 60 high, too low for the label at size 48 on two lines, so turning best
                 // fit on has to shrink it.
                 rt.SetSizeDelta({520, 60});
               }},
        Change{"best-fit floor", [](Text& t, RectTransform&) { t.SetBestFitMinSize(16); }, true,
               [](Text& t, RectTransform& rt) {
                 // The small box pushes the size down to its floor of 36. Lowering the floor to 16
                 // then leaves room to shrink further, which makes the change visible.
                 rt.SetSizeDelta({200, 60});
                 t.SetBestFit(true, 36);
               }},
        Change{"fonts reopened", [](Text&, RectTransform&) { Font::CloseAll(); }, false}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string name;
      // gtest allows no spaces or hyphens in test names, so "best-fit floor" becomes
      // "bestfitfloor". The cast is needed because isalnum is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// The score's texture, held by that text alone, is redrawn in place while its size stays; two
// texts showing the same lines share one texture and neither redraws the other's.
TEST_F(TextCache, AChangingScoreRedrawsItsOwnTextureInPlace) {
  if (!Font::Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  Text* score = UiBuilder::Label(canvas, "Score", "1230", 96, Color::White());
  score->GetComponent<RectTransform>()->SetSizeDelta({600, 150});
  Text* twin = UiBuilder::Label(canvas, "Twin", "7777", 96, Color::White());
  // Same font size, colour and box as the score, so the two differ only in their string and can
  // share a texture once the strings match.
  twin->GetComponent<RectTransform>()->SetSizeDelta({600, 150});
  const float s = display.UiScale();
  GpuTexture* first = score->MainTexture(display, s);
  ASSERT_NE(first, nullptr);
  score->SetText("1231");
  // Compares the texture's address, which shows that the object was reused; the pixels are not
  // looked at.
  EXPECT_EQ(score->MainTexture(display, s), first) << "same digits count: redrawn in place";
  score->SetText("12310");
  GpuTexture* wider = score->MainTexture(display, s);
  EXPECT_NE(wider, first) << "a wider score takes a texture of its size";
  GpuTexture* shared = twin->MainTexture(display, s);
  score->SetText("7777");
  // With the twin's string the score gets the twin's texture, not a second one with the same
  // content.
  EXPECT_EQ(score->MainTexture(display, s), shared);
  score->SetText("7778");  // shared with the twin: a texture of its own, the twin's kept
  EXPECT_NE(score->MainTexture(display, s), shared);
  // Had the score redrawn the shared texture in place, the twin would now show 7778. It keeps its
  // texture, and its lines still read 7777.
  EXPECT_EQ(twin->MainTexture(display, s), shared);
  EXPECT_EQ(twin->ComputeLayout(600, 150).lines, std::vector<std::string>{"7777"});
}

}  // namespace
