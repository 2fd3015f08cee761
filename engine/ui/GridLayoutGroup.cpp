/*
 * Arranges children in equal cells, filling rows or columns first. The horizontal steps report the
 * width and size the children; the vertical ones report the height and place them. The order
 * matters: without a fixed count, the number of rows follows from the group's own width, which
 * must be settled by then.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace qf {
namespace {

// Rounds up: 7 children in rows of 3 give 1 + 6 / 3 = 3. Written without a + b - 1, which would
// overflow when Fit has returned INT_MAX for b.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : b > 0 ? 1 + (a - 1) / b : a; }

// Length of `n` cells with gaps between them; no cells take no room.
float Span(int n, float cell, float gap) {
  // The last cell has no gap after it: three cells of 100 with gaps of 10 take 320.
  return n > 0 ? (cell + gap) * static_cast<float>(n) - gap : 0.f;
}

// How many cells of `cell` fit in `space` (at least 1; unlimited when cells take no room).
int Fit(float space, float cell, float gap) {
  if (cell + gap <= 0.f) return INT_MAX;
  // One gap is added to the space for the same reason, so 320 gives 330 / 110 = 3 cells. The 0.001
  // keeps rounding errors from losing a cell that fits exactly.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

// At least 1, as the other methods divide by it.
void GridLayoutGroup::SetConstraintCount(int n) { Set(constraintCount, std::max(1, n)); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  const int count = static_cast<int>(RectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount);
  } else {
    // Prefers a roughly square grid: 7 children ask for 3 columns, while the minimum stays at one.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  SetLayoutInputForAxis(padding.Horizontal() + Span(minColumns, cellSize.x, spacing.x),
                        padding.Horizontal() + Span(preferredColumns, cellSize.x, spacing.x), -1.f,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(RectChildren().size());
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = constraintCount;
  } else {
    const int columns = Fit(OwnSize(0) - padding.Horizontal(), cellSize.x, spacing.x);
    rows = columns == INT_MAX ? 1 : CeilDiv(count, columns);
  }
  const float space = padding.Vertical() + Span(rows, cellSize.y, spacing.y);
  SetLayoutInputForAxis(space, space, -1.f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes only: the places follow with the vertical pass, when both axes are known.
  for (RectTransform* child : RectChildren()) {
    // Both anchors sit on one point, the top left corner, so the size delta is the child's actual
    // size.
    child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child->SetSizeDelta(cellSize);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const auto children = RectChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = constraintCount;
    cellsY = std::max(1, CeilDiv(count, cellsX));
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = constraintCount;
    cellsX = std::max(1, CeilDiv(count, cellsY));
  } else {
    cellsX = Fit(OwnSize(0) - padding.Horizontal(), cellSize.x, spacing.x);
    cellsY = Fit(OwnSize(1) - padding.Vertical(), cellSize.y, spacing.y);
  }
  // Odd corner values mirror the columns; values 2 and 3 mirror the rows.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Counts only the cells in use, so the block is aligned by its real extent. With 7 children
    // and room for 3 by 4 cells, filling rows first gives 3 by 3. It also brings an INT_MAX from
    // Fit down to the number of children.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                         actualY * cellSize.y + (actualY - 1) * spacing.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrored within the used cells: in a grid 3 wide, child 3 falls at column 0 of row 1 and
    // moves to column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace qf
