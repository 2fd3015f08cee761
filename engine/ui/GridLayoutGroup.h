#pragma once

#include "engine/ui/LayoutGroup.h"

namespace qf {

// Children in a grid of equal cells (cellSize, `spacing` apart), filled from startCorner along
// startAxis. The constraint fixes the number of columns or rows; Flexible fits as many columns
// (or rows) as the rectangle's width (height) allows, at least one. The grid as a whole is
// placed in the padded rectangle by childAlignment. Cell sizes are always set: the children's own
// sizes and layout sizes do not count.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return cellSize; }
  void SetCellSize(Vector2 v) { Set(cellSize, v); }
  Vector2 Spacing() const { return spacing; }
  void SetSpacing(Vector2 v) { Set(spacing, v); }
  Corner StartCorner() const { return startCorner; }
  void SetStartCorner(Corner c) { Set(startCorner, c); }
  Axis StartAxis() const { return startAxis; }
  void SetStartAxis(Axis a) { Set(startAxis, a); }
  Constraint GetConstraint() const { return constraint; }
  void SetConstraint(Constraint c) { Set(constraint, c); }
  int ConstraintCount() const { return constraintCount; }
  // At least 1.
  void SetConstraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
};

}  // namespace qf
