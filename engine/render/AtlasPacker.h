#pragma once
#include <vector>

namespace qf {

// Packs rectangles into as few square-ish pages as it can (shelf packing, tallest first).
// Pure: no textures involved, so the layout is testable on its own.
class AtlasPacker {
 public:
  struct Placement {
    int page = -1;  // -1: larger than a page, not placed
    int x = 0, y = 0;
  };

  AtlasPacker(int pageWidth, int pageHeight, int padding);

  // Returns one placement per size, in input order. Rectangles never overlap (padding kept
  // between them and from the page edges) and never cross a page's edge.
  std::vector<Placement> Pack(const std::vector<std::pair<int, int>>& sizes);
  int PageCount() const { return pages; }
  // Height actually used on a page (lets the last page be allocated smaller).
  int UsedHeight(int page) const;

 private:
  int pageWidth, pageHeight, padding;
  int pages = 0;
  std::vector<int> usedHeight;
};

}  // namespace qf
