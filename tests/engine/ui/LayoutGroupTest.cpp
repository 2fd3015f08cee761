/*
 * Small element trees are built under a headless canvas, laid out through UiTree::LayoutAll or a
 * whole engine frame, and compared with rectangles worked out by hand. A table covers how groups
 * place their children; the other tests change a settled tree by hiding, moving, resizing or
 * rescaling something and lay it out again. World rectangles have y upwards, so most comparisons
 * go through FromTopLeft, which turns them into offsets from the container's top-left corner. The
 * text scale is shared by all texts, so tests that raise it set it back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace qf;

// Each test gets an engine, scene and canvas of its own. The scene is initialised from the engine
// and the canvas is built in the scene, so the members must keep their order.
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  ~LayoutTest() override {
    EventSystem::CancelAll();
    Font::CloseAll();  // measured texts opened the font
  }
  // A w × h container with its bottom-left corner at (100, 100) of the canvas.
  GameObject* Container(GameObject* parent, float w, float h) {
    GameObject* c = UiBuilder::Element(parent, "Container");
    // With both anchors on the same point the last argument is the full size, and with the pivot
    // at {0, 0} the one before it is the bottom-left corner.
    c->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {w, h});
    return c;
  }
  // The child's rectangle from the container's top-left corner, y downwards: {left, top, w, h}.
  static UiRect FromTopLeft(const GameObject& container, const GameObject& child) {
    const UiRect c = container.GetComponent<RectTransform>()->WorldRect();
    const UiRect r = child.GetComponent<RectTransform>()->WorldRect();
    // The top edges are subtracted because y grows upwards in world space. A child at y 140, 230
    // high, in a container at y 100, 300 high, gives 400 - 370 = 30 from the top.
    return {r.x - c.x, (c.y + c.height) - (r.y + r.height), r.width, r.height};
  }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Layout");
  GameObject* canvas = nullptr;
};

// A size of -1 is passed on to LayoutElement and means that the child states none. The sizeDelta
// shows in the result where the group does not control that axis, as in the lower-right row that
// keeps its 80 × 40 and 60 × 20 children.
struct ChildSpec {
  Vector2 sizeDelta{100, 100};
  // Space is shared out in steps. With preferred widths of 100 and 100 in 400, the surplus of 200
  // goes by flexible weights 1 and 3, giving 150 and 250. When the preferred 300 + 300 does not
  // fit, each width goes the same part of the way from its minimum: 400 lies halfway between 200
  // and 600, so each child gets 200.
  float minW = -1, minH = -1, prefW = -1, prefH = -1, flexW = -1, flexH = -1;
};

enum class Kind { Horizontal, Vertical, Grid };

// The table uses designated initialisers, which C++ accepts only in declaration order, so moving a
// field here means reordering the cases that name it.
struct GroupCase {
  const char* what;
  Kind kind;
  std::vector<ChildSpec> children;
  std::vector<UiRect> expected;  // from the container's top-left corner, y down
  // The order is left, right, top, bottom. {10, 20, 30, 40} with two gaps of 5 leaves 400 - 30 -
  // 10 = 360 for three children of 120, each 300 - 70 = 230 high, starting at (10, 30).
  RectOffset padding{};
  float spacing = 0;
  // Along the group's axis the children are aligned as one block, across it each by itself. The
  // centred row is 50 + 10 + 70 = 130 wide and starts at (400 - 130) / 2 = 135, while its heights
  // of 40 and 60 give tops of 130 and 120.
  TextAnchor alignment = TextAnchor::UpperLeft;
  // The test sets all four on the group, so a case that leaves them out runs with control and
  // expansion on in both directions.
  bool controlW = true, controlH = true, expandW = true, expandH = true;
  // grid only
  Vector2 cell{100, 50};
  Vector2 gridSpacing{};
  // Flexible takes as many columns as fit the width: three cells of 100 with gaps of 10 need 320,
  // a fourth would need 430, so the fourth child starts a new row.
  GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::Flexible;
  // Matters only for the fixed column or row constraints.
  int constraintCount = 2;
  // The corner decides where the first child goes inside the aligned block. Two columns and two
  // rows of 100 × 50 make a 200 × 100 block centred at (100, 100); from the lower right, the first
  // child is at (200, 150) and the third starts the row above it.
  GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft;
  // A vertical axis fills a column before starting the next. With two rows, the second child is at
  // 5 + 50 + 10 = 65 from the top and the third opens a column at 20 + 100 + 10 = 130.
  GridLayoutGroup::Axis axis = GridLayoutGroup::Axis::Horizontal;
};

// LayoutTest is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GroupLayout : public LayoutTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupLayout, PlacesChildrenInA400By300Container) {
  const GroupCase& c = GetParam();
  GameObject* box = Container(canvas, 400, 300);
  LayoutGroup* group = nullptr;
  if (c.kind == Kind::Grid) {
    auto* g = box->AddComponent<GridLayoutGroup>();
    g->SetCellSize(c.cell);
    g->SetSpacing(c.gridSpacing);
    g->SetConstraint(c.constraint);
    g->SetConstraintCount(c.constraintCount);
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    group = g;
  } else {
    HorizontalOrVerticalLayoutGroup* g = nullptr;
    if (c.kind == Kind::Horizontal)
      g = box->AddComponent<HorizontalLayoutGroup>();
    else
      g = box->AddComponent<VerticalLayoutGroup>();
    g->SetSpacing(c.spacing);
    g->SetChildControlWidth(c.controlW);
    g->SetChildControlHeight(c.controlH);
    g->SetChildForceExpandWidth(c.expandW);
    g->SetChildForceExpandHeight(c.expandH);
    group = g;
  }
  // Padding and alignment belong to the common base, so they are set once here for all three
  // kinds.
  group->SetPadding(c.padding);
  group->SetChildAlignment(c.alignment);
  std::vector<GameObject*> kids;
  // Children are created in table order, and that sibling order is the order in which the group
  // places them.
  for (const ChildSpec& s : c.children) {
    GameObject* k = UiBuilder::Element(box, "Child");
    k->GetComponent<RectTransform>()->SetSizeDelta(s.sizeDelta);
    auto* e = k->AddComponent<LayoutElement>();
    e->SetMinWidth(s.minW);
    e->SetMinHeight(s.minH);
    e->SetPreferredWidth(s.prefW);
    e->SetPreferredHeight(s.prefH);
    e->SetFlexibleWidth(s.flexW);
    e->SetFlexibleHeight(s.flexH);
    kids.push_back(k);
  }
  UiTree::LayoutAll();
  // Fatal, because the loop below indexes the expected rectangles by child.
  ASSERT_EQ(kids.size(), c.expected.size());
  for (size_t i = 0; i < kids.size(); ++i)
    EXPECT_EQ(FromTopLeft(*box, *kids[i]), c.expected[i]) << c.what << ", child " << i;
}

using GC = GridLayoutGroup::Constraint;
using Corner = GridLayoutGroup::Corner;

INSTANTIATE_TEST_SUITE_P(
    Table, GroupLayout,
    ::testing::Values(
        GroupCase{.what = "row: padding and spacing, children expanded to share the space",
                  .kind = Kind::Horizontal,
                  .children = {{}, {}, {}},
                  .expected = {{10, 30, 120, 230}, {135, 30, 120, 230}, {260, 30, 120, 230}},
                  .padding = {10, 20, 30, 40},
                  .spacing = 5},
        GroupCase{.what = "row: preferred sizes centred, nothing expands",
                  .kind = Kind::Horizontal,
                  .children = {{.prefW = 50, .prefH = 40}, {.prefW = 70, .prefH = 60}},
                  .expected = {{135, 130, 50, 40}, {195, 120, 70, 60}},
                  .spacing = 10,
                  .alignment = TextAnchor::MiddleCenter,
                  .expandW = false,
                  .expandH = false},
        GroupCase{.what = "row: the surplus goes to flexible children by weight",
                  .kind = Kind::Horizontal,
                  .children = {{.prefW = 100, .prefH = 50, .flexW = 1},
                               {.prefW = 100, .prefH = 50, .flexW = 3}},
                  .expected = {{0, 0, 150, 50}, {150, 0, 250, 50}},
                  .expandW = false,
                  .expandH = false},
        GroupCase{
            .what = "row: too narrow for the preferred sizes, sizes go between min and preferred",
            .kind = Kind::Horizontal,
            .children = {{.minW = 100, .prefW = 300, .prefH = 30},
                         {.minW = 100, .prefW = 300, .prefH = 30}},
            .expected = {{0, 0, 200, 30}, {200, 0, 200, 30}},
            .expandW = false,
            .expandH = false},
        GroupCase{.what = "row: sizes not controlled, children keep theirs, aligned lower right",
                  .kind = Kind::Horizontal,
                  .children = {{.sizeDelta = {80, 40}}, {.sizeDelta = {60, 20}}},
                  .expected = {{260, 260, 80, 40}, {340, 280, 60, 20}},
                  .alignment = TextAnchor::LowerRight,
                  .controlW = false,
                  .controlH = false,
                  .expandW = false,
                  .expandH = false},
        GroupCase{.what = "column: padded, full width, preferred heights from the top",
                  .kind = Kind::Vertical,
                  .children = {{.prefH = 50}, {.prefH = 70}},
                  .expected = {{10, 10, 380, 50}, {10, 70, 380, 70}},
                  .padding = {10, 10, 10, 10},
                  .spacing = 10,
                  .expandH = false},
        GroupCase{.what = "column: min sizes win over smaller preferred ones",
                  .kind = Kind::Vertical,
                  .children = {{.minW = 120, .minH = 80, .prefH = 20}},
                  .expected = {{140, 0, 120, 80}},
                  .alignment = TextAnchor::UpperCenter,
                  .expandW = false,
                  .expandH = false},
        GroupCase{.what = "grid: flexible columns fill the width row by row",
                  .kind = Kind::Grid,
                  .children = {{}, {}, {}, {}, {}},
                  .expected = {{0, 0, 100, 50},
                               {110, 0, 100, 50},
                               {220, 0, 100, 50},
                               {0, 60, 100, 50},
                               {110, 60, 100, 50}},
                  .gridSpacing = {10, 10}},
        GroupCase{.what = "grid: two fixed columns from the lower right, centred",
                  .kind = Kind::Grid,
                  .children = {{}, {}, {}},
                  .expected = {{200, 150, 100, 50}, {100, 150, 100, 50}, {200, 100, 100, 50}},
                  .alignment = TextAnchor::MiddleCenter,
                  .constraint = GC::FixedColumnCount,
                  .corner = Corner::LowerRight},
        GroupCase{.what = "grid: two fixed rows filled column by column, padded",
                  .kind = Kind::Grid,
                  .children = {{}, {}, {}},
                  .expected = {{20, 5, 100, 50}, {20, 65, 100, 50}, {130, 5, 100, 50}},
                  .padding = {20, 0, 5, 0},
                  .gridSpacing = {10, 10},
                  .constraint = GC::FixedRowCount,
                  .axis = GridLayoutGroup::Axis::Vertical}));

TEST_F(LayoutTest, InactiveAndIgnoredChildrenAreLeftOut) {
  GameObject* box = Container(canvas, 400, 300);
  auto* g = box->AddComponent<VerticalLayoutGroup>();
  // Otherwise the rows would share the spare height and not keep their 50.
  g->SetChildForceExpandHeight(false);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 4; ++i) {
    rows.push_back(UiBuilder::Element(box, "Row"));
    rows.back()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
  }
  rows[1]->SetActive(false);
  rows[2]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  // Placed by hand from the bottom-left corner. Its top edge is 300 - 5 - 30 = 265 below the
  // container's, and a group that did not skip it would overwrite this place.
  rows[2]->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30});
  UiTree::LayoutAll();
  EXPECT_EQ(FromTopLeft(*box, *rows[0]), (UiRect{0, 0, 400, 50}));
  // The fourth row moves up into the second slot, so neither skipped row leaves room or spacing
  // behind.
  EXPECT_EQ(FromTopLeft(*box, *rows[3]), (UiRect{0, 50, 400, 50}));
  EXPECT_EQ(FromTopLeft(*box, *rows[2]), (UiRect{5, 265, 30, 30}));  // where it was put
  // Showing the hidden row again makes room for it.
  rows[1]->SetActive(true);
  // The row returns to its place among its siblings, not to the end, and pushes the last row down
  // to 100.
  UiTree::LayoutAll();
  EXPECT_EQ(FromTopLeft(*box, *rows[1]), (UiRect{0, 50, 400, 50}));
  EXPECT_EQ(FromTopLeft(*box, *rows[3]), (UiRect{0, 100, 400, 50}));
}

TEST_F(LayoutTest, AnElementMovedToAnotherGroupLeavesAGapInNeitherList) {
  GameObject* left = Container(canvas, 400, 300);
  GameObject* right = UiBuilder::Element(canvas, "Right");
  right->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {600, 100}, {200, 300});
  for (GameObject* box : {left, right})
    box->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(UiBuilder::Element(left, "Row"));
    rows.back()->AddComponent<LayoutElement>()->SetPreferredHeight(60);
  }
  // Settles both lists first, so that the change of parent alone has to cause the next layout.
  engine.Frame();
  rows[0]->transform.SetParent(&right->transform, false);
  engine.Frame();
  // The row takes the width of its new list, 200, so both the group it left and the one it joined
  // were laid out again.
  EXPECT_EQ(FromTopLeft(*right, *rows[0]), (UiRect{0, 0, 200, 60}));
  EXPECT_EQ(FromTopLeft(*left, *rows[1]), (UiRect{0, 0, 400, 60}));
  EXPECT_EQ(FromTopLeft(*left, *rows[2]), (UiRect{0, 60, 400, 60}));
}

// The app-wide text scale (the game's larger text) re-lays out fitted labels and the lists
// around them at once, and scales a best-fit floor with the size.
TEST_F(LayoutTest, TheTextScaleLaysOutFittedTextsAndTheirListsAnew) {
  GameObject* list = UiBuilder::Element(canvas, "List");
  // Anchors and pivot at the top left keep the top edge in place; the starting height of 10 is
  // replaced by the fitter.
  list->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {100, -100}, {600, 10});
  list->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  list->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  Text* a = UiBuilder::Label(list, "A", "Music", 50, Color::White());
  Text* b = UiBuilder::Label(list, "B", "Sounds", 50, Color::White());
  for (Text* t : {a, b})
    t->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
  UiTree::LayoutAll();
  auto* rt = list->GetComponent<RectTransform>();
  const float before = rt->Size().y;
  // Bounds this large rule out wrapping and shrinking, so the line height is that of the label's
  // own size.
  const float lineBefore = a->ComputeLayout(1e9f, 1e9f).lineHeight;
  // A static setting that reaches labels already built; nothing else is changed before the next
  // layout.
  Text::SetTextScale(1.5f);
  UiTree::LayoutAll();
  const float lineAfter = a->ComputeLayout(1e9f, 1e9f).lineHeight;
  EXPECT_EQ(a->ComputeLayout(1e9f, 1e9f).fontSize, 75);
  EXPECT_GT(lineAfter, lineBefore * 1.4f);
  // The list has no padding or spacing, so its height is made of line heights alone and must grow
  // by the same factor.
  EXPECT_NEAR(rt->Size().y, before * lineAfter / lineBefore, 2.f);
  a->SetBestFit(true, 20);
  // Nothing fits a 1 × 1 box, so the result is the smallest allowed size: 20 × 1.5 = 30.
  EXPECT_EQ(a->ComputeLayout(1.f, 1.f).fontSize, 30);  // the floor, scaled
  Text::SetTextScale(0.f);                             // refused: the scale stays
  EXPECT_EQ(Text::TextScale(), 1.5f);
  Text::SetTextScale(1.f);
  UiTree::LayoutAll();
  // Label A became best-fit in the meantime, which must not change its preferred height at scale
  // 1.
  EXPECT_NEAR(rt->Size().y, before, 0.01f);
}

// A best-fit text of several lines that shrinks into its box at scale 1 comes out larger under a
// larger text scale (it may outgrow its box's height by that scale), so the shrunk descriptions
// grow with every other label; a single line keeps to its box.
TEST_F(LayoutTest, TheTextScaleEnlargesATextShrunkToFit) {
  Text* t = UiBuilder::Label(canvas, "Description", "Coins collected in one run: at least 10", 42,
                             Color::White());
  t->SetBestFit(true, 8);
  t->SetGrowsWithTextScale(true);
  const int plain = t->ComputeLayout(400.f, 60.f).fontSize;
  // Guards the premise: had the text fitted at 42, the later comparisons would say nothing about
  // shrunk texts.
  ASSERT_LT(plain, 42) << "the text shrinks to fit at scale 1";
  Text::SetTextScale(1.2f);
  const int larger = t->ComputeLayout(400.f, 60.f).fontSize;
  t->SetGrowsWithTextScale(false);
  // Measured while the scale is still 1.2, with growing switched off, to show that the larger box
  // is granted only on request.
  const float kept = t->ComputeLayout(400.f, 60.f).height;
  Text::SetTextScale(1.f);
  EXPECT_LE(kept, 60.5f) << "a text that does not grow keeps to its box";
  // Font sizes are whole numbers, so the bound is a little below the full factor of 1.2. The upper
  // bound follows from 42 × 1.2 = 50.4.
  EXPECT_GE(larger, plain * 1.15f);
  EXPECT_LE(larger, 51);

  // A single word has no place to break, so it can fit a height of 40 only by shrinking, even with
  // growing switched on.
  Text* price = UiBuilder::Label(canvas, "Price", "1500", 60, Color::White());
  price->SetBestFit(true, 8);
  price->SetGrowsWithTextScale(true);
  const int onePlain = price->ComputeLayout(400.f, 40.f).fontSize;
  Text::SetTextScale(1.2f);
  const Text::LayoutResult one = price->ComputeLayout(400.f, 40.f);
  Text::SetTextScale(1.f);
  EXPECT_EQ(one.lines.size(), 1u);
  EXPECT_LE(one.height, 40.5f) << "one line keeps to its box";
  // Allows one step of rounding between the two searches for a size.
  EXPECT_LE(one.fontSize, onePlain + 1);
}

TEST_F(LayoutTest, FitterSizesAListToItsRowsAndALabelToItsText) {
  // A list that grows downwards from its top edge as rows are added.
  GameObject* list = UiBuilder::Element(canvas, "List");
  list->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {100, -100}, {300, 10});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->SetPadding({0, 0, 10, 10});
  v->SetSpacing(5);
  auto* fit = list->AddComponent<ContentSizeFitter>();
  fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i)
    UiBuilder::Element(list, "Row")->AddComponent<LayoutElement>()->SetPreferredHeight(100);
  UiTree::LayoutAll();
  auto* rt = list->GetComponent<RectTransform>();
  // Three rows of 100, two gaps of 5 and 20 of padding make 330; the width is not fitted and stays
  // 300.
  EXPECT_EQ(rt->Size(), (Vector2{300, 330}));
  // The canvas is 1920 high and the list hangs 100 below its top.
  EXPECT_EQ(rt->WorldRect().y + rt->WorldRect().height, 1820.f);  // the top edge stays
  GameObject* extra = UiBuilder::Element(list, "Row");
  extra->AddComponent<LayoutElement>()->SetMinHeight(40);
  UiTree::LayoutAll();
  // The new row has no preferred height, so its minimum of 40 is used: 330 + 5 + 40.
  EXPECT_EQ(rt->Size().y, 375.f);
  fit->SetVerticalFit(
      ContentSizeFitter::FitMode::MinSize);  // rows have no min of their own but the last
  UiTree::LayoutAll();
  // Padding 20, the one minimum of 40 and three gaps of 5: rows without a minimum add no height,
  // but their spacing still counts.
  EXPECT_EQ(rt->Size().y, 20.f + 40.f + 15.f);
  // A frame runs after Destroy so that the row has left the list before it is measured; 20 of
  // padding and two gaps of 5 remain.
  Destroy(extra);
  engine.Frame();
  UiTree::LayoutAll();
  EXPECT_EQ(rt->Size().y, 30.f);

  // A label fitted both ways takes its text's size and follows text changes.
  Text* label = UiBuilder::Label(canvas, "Caption", "Hi", 40, Color::White());
  auto* lf = label->gameObject()->AddComponent<ContentSizeFitter>();
  lf->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  lf->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  UiTree::LayoutAll();
  auto* lrt = label->GetComponent<RectTransform>();
  const Vector2 small = lrt->Size();
  const Text::LayoutResult want = label->ComputeLayout(1e9f, 1e9f);
  EXPECT_EQ(small, (Vector2{want.width, want.height}));
  label->SetText("Hello there, player");
  UiTree::LayoutAll();
  EXPECT_GT(lrt->Size().x, small.x * 3);
  // An unchanged height shows that the longer text was measured on one line and not wrapped at the
  // label's old width.
  EXPECT_EQ(lrt->Size().y, small.y);
}

// Groups that count their own layout passes.
template <class Base>
struct Counting : Base {
  int passes = 0;
  // Counted in the horizontal input step, which runs once for a group in each layout pass. The
  // base call does the real work, so counting does not alter the result.
  void CalculateLayoutInputHorizontal() override {
    ++passes;
    Base::CalculateLayoutInputHorizontal();
  }
};

TEST_F(LayoutTest, OnlyTheChainOfAChangedElementIsLaidOutAgain) {
  // Two independent panels, each a column of rows of cells.
  struct Panel {
    GameObject* root;
    Counting<VerticalLayoutGroup>* column;
    std::vector<Counting<HorizontalLayoutGroup>*> rows;
    // All cells of a panel in one list, row after row, so cell c of row r is at r × 4 + c and
    // cells[5] is the second cell of the middle row.
    std::vector<LayoutElement*> cells;
  };
  GameObject* holder = UiBuilder::Element(canvas, "Holder");
  holder->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 1600});
  auto make = [&](const char* name, float y) {
    Panel p;
    p.root = UiBuilder::Element(holder, name);
    // Anchored across the holder's full width with a width delta of 0, so a change of the holder's
    // width changes the panel's. The height is fixed at 600.
    p.root->GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {0, 600});
    p.column = p.root->AddComponent<Counting<VerticalLayoutGroup>>();
    p.column->SetChildForceExpandHeight(false);
    for (int r = 0; r < 3; ++r) {
      GameObject* row = UiBuilder::Element(p.root, "Row");
      p.rows.push_back(row->AddComponent<Counting<HorizontalLayoutGroup>>());
      p.rows.back()->SetChildForceExpandWidth(false);
      p.rows.back()->SetChildForceExpandHeight(
          false);  // else the rows would share the column's spare height
      for (int c = 0; c < 4; ++c) {
        auto* e = UiBuilder::Element(row, "Cell")->AddComponent<LayoutElement>();
        e->SetPreferredWidth(100);
        e->SetPreferredHeight(80);
        p.cells.push_back(e);
      }
    }
    return p;
  };
  Panel a = make("A", 0), b = make("B", 800);
  // The first layout touches every group, so the counters are cleared after it.
  engine.Frame();
  auto passes = [](const Panel& p) {
    int n = p.column->passes;
    for (auto* r : p.rows) n += r->passes;
    return n;
  };
  auto reset = [](Panel& p) {
    p.column->passes = 0;
    for (auto* r : p.rows) r->passes = 0;
  };
  reset(a);
  reset(b);
  // The rebuild count is shared by all trees and keeps growing, so only its difference from here
  // means anything.
  const uint64_t before = LayoutRebuilder::RebuildCount();
  engine.RunFrames(5);
  UiTree::LayoutAll();
  EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "an unchanged tree is not laid out again";
  EXPECT_EQ(passes(a) + passes(b), 0);

  // One cell of A's middle row grows: A's column and its rows are redone, B is not touched.
  a.cells[5]->SetPreferredHeight(200);
  engine.Frame();
  // A single rebuild covers the whole chain from the cell's row up to its column.
  EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
  EXPECT_EQ(a.column->passes, 1);
  EXPECT_EQ(a.rows[1]->passes, 1);
  EXPECT_EQ(passes(b), 0);
  const UiRect cell = a.cells[5]->GetComponent<RectTransform>()->WorldRect();
  EXPECT_EQ(cell.height, 200.f);
  // Rows stack down from the panel's top at 600, and y is the bottom edge of the third: after
  // heights of 80, 200 and 80 it is 240.
  EXPECT_EQ(a.rows[2]->GetComponent<RectTransform>()->WorldRect().y, 600.f - 80.f - 200.f - 80.f);

  // Moving a panel by its position needs no layout; resizing what it stretches over does.
  reset(a);
  // B's counters are still zero from the check above, so only A's needed clearing.
  b.root->GetComponent<RectTransform>()->SetAnchoredPosition({0, 900});
  engine.Frame();
  EXPECT_EQ(passes(a) + passes(b), 0);
  // The cell follows its panel without a layout pass: the top is at 900 + 600 and the cell is 80
  // high.
  EXPECT_EQ(b.cells[0]->GetComponent<RectTransform>()->WorldRect().y, 900.f + 600.f - 80.f);
  holder->GetComponent<RectTransform>()->SetSizeDelta({800, 1600});
  engine.Frame();
  EXPECT_EQ(a.column->passes, 1);
  EXPECT_EQ(b.column->passes, 1);
  EXPECT_EQ(a.rows[0]->GetComponent<RectTransform>()->WorldRect().width, 800.f);
}

}  // namespace
