// The UI layout of a screen-sized tree of layout groups: 8 fitted columns of 24 rows of 3 cells
// and a label (about 1000 elements). An unchanged tree must cost next to nothing per frame (no
// controller rebuilds: layoutPasses = 0); a change to one cell rebuilds only its column's chain
// (layoutPasses = 1). The last case redoes everything, as a layout without dirty flags would
// every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace qf;

namespace {

// Builds the tree that each case measures. Members initialise in declaration order, and the first
// three depend on it: the scene comes from the engine and the canvas from the scene. The vectors
// hold plain pointers to components of that scene, so they must not be used after this object is
// gone.
struct LayoutScreen {
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Bench");
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  std::vector<RectTransform*> columns;
  std::vector<LayoutElement*> cells;

  LayoutScreen() {
    for (int c = 0; c < 8; ++c) {
      GameObject* col = UiBuilder::Element(canvas, "Column");
      // Columns step by 135 units and are 130 wide, which leaves a gap of 5: column 7 begins at 7
      // * 135 = 945.
      col->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {c * 135.f, 0}, {130, 10});
      auto* v = col->AddComponent<VerticalLayoutGroup>();
      v->SetSpacing(4);
      v->SetChildForceExpandHeight(false);
      col->AddComponent<ContentSizeFitter>()->SetVerticalFit(
          ContentSizeFitter::FitMode::PreferredSize);
      columns.push_back(col->GetComponent<RectTransform>());
      for (int r = 0; r < 24; ++r) {
        GameObject* row = UiBuilder::Element(col, "Row");
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({2, 2, 2, 2});
        h->SetChildForceExpandHeight(false);
        for (int k = 0; k < 3; ++k) {
          auto* e = UiBuilder::Element(row, "Cell")->AddComponent<LayoutElement>();
          e->SetPreferredWidth(30);
          e->SetPreferredHeight(60);
          // Cells are stored column by column, then row by row, so a cell's index is (c * 24 + r)
          // * 3 + k, from 0 to 575.
          cells.push_back(e);
        }
        UiBuilder::Label(row, "Label", std::to_string(r), 30, Color::White());
      }
    }
    // These frames run before a case reads its starting RebuildCount(), so the passes they cause
    // while the new tree settles are not counted.
    engine.RunFrames(3);
  }
};

// `before` must be read after the screen is built and before the timed loop. The rise since then
// is divided by the iterations: from 50 to 1050 over 1000 iterations reports 1.
void Report(benchmark::State& state, uint64_t before) {
  state.counters["layoutPasses"] =
      benchmark::Counter(static_cast<double>(LayoutRebuilder::RebuildCount() - before),
                         benchmark::Counter::kAvgIterations);
}

}  // namespace

static void BM_UiLayoutUnchangedTree(benchmark::State& state) {
  Log::SetEcho(false);
  {
    LayoutScreen s;
    const uint64_t before = LayoutRebuilder::RebuildCount();
    for (auto _ : state) UiTree::LayoutAll();
    Report(state, before);
  }
  // The inner scope has ended, so the screen and its labels are destroyed before the fonts are
  // closed.
  Font::CloseAll();
  Log::SetEcho(true);
}
BENCHMARK(BM_UiLayoutUnchangedTree)->Unit(benchmark::kMicrosecond);

static void BM_UiLayoutUnchangedFrame(benchmark::State& state) {
  Log::SetEcho(false);
  {
    LayoutScreen s;
    const uint64_t before = LayoutRebuilder::RebuildCount();
    for (auto _ : state) s.engine.Frame();
    Report(state, before);
  }
  Font::CloseAll();
  Log::SetEcho(true);
}
BENCHMARK(BM_UiLayoutUnchangedFrame)->Unit(benchmark::kMicrosecond);

static void BM_UiLayoutOneCellChanged(benchmark::State& state) {
  Log::SetEcho(false);
  {
    LayoutScreen s;
    const uint64_t before = LayoutRebuilder::RebuildCount();
    float w = 30.f;
    for (auto _ : state) {
      // Alternates 34 and 30, so each iteration sets a width that differs from the last one.
      w = w == 30.f ? 34.f : 30.f;
      // 40 = 13 * 3 + 1: the middle cell of row 13 in column 0.
      s.cells[40]->SetPreferredWidth(w);
      UiTree::LayoutAll();
    }
    Report(state, before);
  }
  Font::CloseAll();
  Log::SetEcho(true);
}
BENCHMARK(BM_UiLayoutOneCellChanged)->Unit(benchmark::kMicrosecond);

static void BM_UiLayoutEverythingAgain(benchmark::State& state) {
  Log::SetEcho(false);
  {
    LayoutScreen s;
    const uint64_t before = LayoutRebuilder::RebuildCount();
    for (auto _ : state) {
      // Forces all 8 column roots, changed or not, before the canvas itself is laid out.
      for (RectTransform* c : s.columns) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
      UiTree::Layout(*s.canvas);
    }
    Report(state, before);
  }
  Font::CloseAll();
  Log::SetEcho(true);
}
BENCHMARK(BM_UiLayoutEverythingAgain)->Unit(benchmark::kMicrosecond);
