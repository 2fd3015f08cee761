/*
 * Two pieces of layout arithmetic are checked here as pure functions, with no engine, canvas or
 * font. RectLayout turns anchors, pivot, position and size delta into a rectangle in the parent's
 * space, and SizeDeltaFor goes the other way. TextLayout::Wrap gets its text measure from the
 * caller, so a measure of 10 units a letter makes the expected line breaks countable by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLayout.h"

namespace {

using qf::RectLayout;
using qf::TextLayout;
using qf::UiRect;
using qf::Vector2;

struct LayoutCase {
  const char* what;
  // The table fills these by position, and all five have the same type, so a swapped pair would
  // compile and only give a wrong rectangle.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expected;  // in the parent's space
};

class RectLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutCases, PlacesTheRectangle) {
  const UiRect parent{0.f, 0.f, 1080.f, 1920.f};
  const LayoutCase& c = GetParam();
  const auto r = RectLayout::Compute(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                                     c.sizeDelta);
  // LocalRect is relative to the pivot, so the pivot's position is added to get back to the
  // parent's space. For the centred box, the pivot is at (540, 960) and the local corner at (-100,
  // -50), which gives (440, 910).
  const UiRect local = r.LocalRect(c.pivot);
  const UiRect placed{r.pivotPosition.x + local.x, r.pivotPosition.y + local.y, local.width,
                      local.height};
  EXPECT_EQ(placed, c.expected) << c.what;
}

// The size is the distance between the anchors plus the size delta, so a negative delta makes
// margins: 1080 - 40 = 1040, with 20 on either side for a centred pivot. A pivot on the left edge
// instead puts x at the anchored 5, and the width of 1070 leaves 5 on the right. For the strip
// along the top, the top edge is at 1920 - 100 = 1820 and the bottom at 1620.
INSTANTIATE_TEST_SUITE_P(Table, RectLayoutCases,
                         ::testing::Values(LayoutCase{"centred box",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {440, 910, 200, 100}},
                                           LayoutCase{"centred, moved",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {10, -20},
                                                      {200, 100},
                                                      {450, 890, 200, 100}},
                                           LayoutCase{"top-left corner, pivot top-left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {40, -40},
                                                      {100, 50},
                                                      {40, 1830, 100, 50}},
                                           LayoutCase{"bottom-right, pivot bottom-right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {100, 50},
                                                      {970, 10, 100, 50}},
                                           LayoutCase{"stretch full with margins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, -80},
                                                      {20, 40, 1040, 1840}},
                                           LayoutCase{"stretch width along the top",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, -100},
                                                      {0, 200},
                                                      {0, 1620, 1080, 200}},
                                           LayoutCase{"stretch with off-centre pivot",
                                                      {0, 0},
                                                      {1, 0},
                                                      {0, 0},
                                                      {5, 0},
                                                      {-10, 300},
                                                      {5, 0, 1070, 300}}));

TEST(RectLayout, SizeDeltaForInvertsCompute) {
  const UiRect parent{0, 0, 800, 600};
  const Vector2 lo{0.25f, 0.f}, hi{0.75f, 1.f};
  // The anchors span 400 × 600 of this parent, so a 300 × 500 box needs a delta of {-100, -100}.
  const Vector2 delta = RectLayout::SizeDeltaFor(parent, lo, hi, {300, 500});
  EXPECT_EQ(RectLayout::Compute(parent, lo, hi, {0.5f, 0.5f}, {}, delta).size, (Vector2{300, 500}));
}

// Every letter is 10 wide, whatever its byte length.
float Monospace(std::string_view s) {
  float w = 0;
  // Steps by whole UTF-8 characters, using the length given by the first byte. Counting bytes
  // would make the two-byte Polish letters 20 wide and move the breaks.
  for (size_t i = 0; i < s.size(); i += TextLayout::Utf8Length(static_cast<unsigned char>(s[i])))
    w += 10;
  return w;
}

struct WrapCase {
  const char* text;
  // A width of 0 turns wrapping off: "krótki" stays on one line.
  float width;
  // There is at least one line, even for an empty text, and a blank line between two line feeds is
  // kept as an empty string.
  std::vector<std::string> lines;
};

class TextWrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapCases, BreaksLines) {
  EXPECT_EQ(TextLayout::Wrap(GetParam().text, GetParam().width, Monospace), GetParam().lines);
}

// The words of the first text are 60, 50 and 40 wide. At 110 the last two fit together with their
// space, 100, but the first two need 120; at 90 no pair fits. A word wider than the line is cut
// between letters, and its remainder can share a line with the next word: "ą b" is exactly 30 and
// still fits. Double spaces count as one, and a width below a single letter still puts one letter
// on each line.
INSTANTIATE_TEST_SUITE_P(
    Table, TextWrapCases,
    ::testing::Values(WrapCase{"Zażółć gęślą jaźń", 90, {"Zażółć", "gęślą", "jaźń"}},
                      WrapCase{"Zażółć gęślą jaźń", 110, {"Zażółć", "gęślą jaźń"}},
                      WrapCase{"krótki", 0, {"krótki"}}, WrapCase{"a\nb c", 1000, {"a", "b c"}},
                      WrapCase{"", 100, {""}}, WrapCase{"a\n\nb", 100, {"a", "", "b"}},
                      WrapCase{"ąąąąąąą b", 30, {"ąąą", "ąąą", "ą b"}},
                      WrapCase{"x  y", 30, {"x y"}}, WrapCase{"wide", 5, {"w", "i", "d", "e"}}));

}  // namespace
