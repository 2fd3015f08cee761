#pragma once

#include <cstdint>

#include "engine/ui/RectLayout.h"

namespace qf {

class GameObject;
class RectTransform;

// Keeps the UI's layout up to date by doing only what changed. Two kinds of work:
//  - anchors: an element whose anchors, pivot or size changed (or that was added or moved to
//    another parent) gets its place re-applied, and its children theirs when its rectangle
//    changed;
//  - layout controllers (groups, fitters): a change that matters to them (an element added,
//    removed, shown, hidden or resized in a group; a changed text or layout setting) marks the
//    topmost chain of groups above it for a rebuild.
// Marks set a flag on the element and on each ancestor up to the first already flagged, so a
// walk from the canvas enters only flagged subtrees and an unchanged tree costs one check per
// canvas. Main thread only.
class LayoutRebuilder {
 public:
  // Schedules the rebuild of the layout chain around `rect`. Does nothing while a rebuild runs
  // (the rebuild is itself setting those rectangles).
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Flags `rect` and its ancestors for the next walk.
  static void MarkSubtreeDirty(RectTransform& rect);
  // Runs the layout controllers of the chain rooted at `root` now (children before parents for
  // sizes, parents before children for rectangles; widths first).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Brings the tree under `root` up to date. `full` re-applies every element's anchors.
  static void Update(GameObject& root, bool full);
  // Whether anything was marked since the last TakeMarks (UiTree::LayoutAll takes them first).
  static bool MarkedSinceTaken();
  static void TakeMarks();
  // Controller rebuilds run so far (for tests and benchmarks).
  static uint64_t RebuildCount();
  // Elements whose place was re-applied so far, by walks (for tests and benchmarks).
  static uint64_t PlaceCount();

 private:
  static void Visit(GameObject& go, const UiRect& parentRect, bool forced);
};

}  // namespace qf
