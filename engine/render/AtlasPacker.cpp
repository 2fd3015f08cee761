/*
 * Places rectangles on shelves, rows whose height is set by the first rectangle put on them. Pack
 * tries the open shelves, then a new shelf on the first page with room, then a new page. Each Pack
 * call resets the page count and used heights reported afterwards.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace qf {

AtlasPacker::AtlasPacker(int w, int h, int pad) : pageWidth(w), pageHeight(h), padding(pad) {}

std::vector<AtlasPacker::Placement> AtlasPacker::Pack(
    const std::vector<std::pair<int, int>>& sizes) {
  std::vector<Placement> out(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Descending height means an open shelf is always tall enough for later rectangles; the stable
  // sort keeps equal heights in input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });

  struct Shelf {
    int page, y, height, x;
  };
  std::vector<Shelf> shelves;
  std::vector<int> pageTop;  // next free y per page
  pages = 0;
  usedHeight.clear();

  for (size_t idx : order) {
    int w = sizes[idx].first, h = sizes[idx].second;
    if (w <= 0 || h <= 0) {
      out[idx] = {-1, 0, 0};
      continue;
    }
    // Padding counts on both sides: a 2048 page with padding 2 takes at most 2044. Whatever passes
    // is sure to fit a fresh page.
    if (w + 2 * padding > pageWidth || h + 2 * padding > pageHeight) {
      out[idx] = {-1, 0, 0};
      continue;
    }
    bool placed = false;
    for (Shelf& s : shelves) {
      if (h <= s.height && s.x + w + padding <= pageWidth) {
        out[idx] = {s.page, s.x, s.y};
        s.x += w + padding;
        placed = true;
        break;
      }
    }
    if (placed) continue;
    int page = -1;
    for (int p = 0; p < pages; ++p)
      if (pageTop[p] + h + padding <= pageHeight) {
        page = p;
        break;
      }
    if (page < 0) {
      page = pages++;
      pageTop.push_back(padding);
      usedHeight.push_back(0);
    }
    Shelf s{page, pageTop[page], h, padding};
    // With padding 2, a first shelf 10 high starts at y 2 and moves the top to 14, gap included.
    pageTop[page] += h + padding;
    usedHeight[page] = pageTop[page];
    out[idx] = {page, s.x, s.y};
    s.x += w + padding;
    shelves.push_back(s);
  }
  return out;
}

int AtlasPacker::UsedHeight(int page) const {
  return page >= 0 && page < int(usedHeight.size()) ? usedHeight[page] : 0;
}

}  // namespace qf
