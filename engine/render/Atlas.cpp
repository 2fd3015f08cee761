#include "engine/render/Atlas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/render/AtlasPacker.h"

namespace qf {

Atlas::Atlas(int pageSize_, int padding_) : pageSize(pageSize_), padding(padding_) {}

void Atlas::Add(const std::string& name, Bitmap image, const SpriteInfo& info, Redraw redraw) {
  if (built) return;
  for (Pending& p : pending)
    if (p.name == name) {
      p.image = std::move(image);
      p.info = info;
      p.redraw = std::move(redraw);
      return;
    }
  pending.push_back({name, std::move(image), info, std::move(redraw)});
}

void Atlas::Paint(Bitmap& page, const Bitmap& image, int x0, int y0) const {
  page.CopyFrom(image, x0, y0);
  // Extrude the edge pixels into the padding so filtering never samples a neighbour.
  int w = image.Width(), h = image.Height();
  for (int e = 1; e <= padding / 2 + 1 && e <= padding; ++e) {
    for (int x = 0; x < w; ++x) {
      if (y0 - e >= 0) page.Set(x0 + x, y0 - e, image.Get(x, 0).WithAlpha(0));
      page.Set(x0 + x, y0 + h - 1 + e, image.Get(x, h - 1).WithAlpha(0));
    }
    for (int y = 0; y < h; ++y) {
      if (x0 - e >= 0) page.Set(x0 - e, y0 + y, image.Get(0, y).WithAlpha(0));
      page.Set(x0 + w - 1 + e, y0 + y, image.Get(w - 1, y).WithAlpha(0));
    }
  }
}

void Atlas::Build(const Uploader& upload) {
  if (built) return;
  built = true;
  std::vector<std::pair<int, int>> sizes;
  for (const Pending& p : pending) sizes.push_back({p.image.Width(), p.image.Height()});
  AtlasPacker packer(pageSize, pageSize, padding);
  std::vector<AtlasPacker::Placement> places = packer.Pack(sizes);

  for (int i = 0; i < packer.PageCount(); ++i) {
    // Page heights shrink to what is used (rounded up to a multiple of 64).
    PageSlot& page = pages.emplace_back();
    page.width = pageSize;
    page.height = std::min(pageSize, (packer.UsedHeight(i) + 63) / 64 * 64);
  }
  std::vector<std::vector<size_t>> onPage(pages.size());
  for (size_t i = 0; i < pending.size(); ++i) {
    Pending& p = pending[i];
    const AtlasPacker::Placement& at = places[i];
    auto s = std::make_shared<Sprite>();
    s->name = p.name;
    s->pixelsPerUnit = p.info.pixelsPerUnit;
    s->pivotX = p.info.pivotX;
    s->pivotY = p.info.pivotY;
    s->borderL = p.info.borderL;
    s->borderR = p.info.borderR;
    s->borderT = p.info.borderT;
    s->borderB = p.info.borderB;
    if (at.page >= 0) {  // else empty or larger than a page
      PageSlot& page = pages[size_t(at.page)];
      s->rect = PixelRect{at.x, at.y, p.image.Width(), p.image.Height()};
      if (!p.redraw) page.redrawable = false;
      page.images.push_back({at.x, at.y, std::move(p.redraw), s});
      onPage[size_t(at.page)].push_back(i);
    }
    sprites[p.name] = std::move(s);
  }
  // One page at a time, each image let go once painted: at most one page's pixels beside the
  // images still waiting.
  for (size_t pg = 0; pg < pages.size(); ++pg) {
    PageSlot& page = pages[pg];
    page.pixels = Bitmap(page.width, page.height);
    for (size_t i : onPage[pg]) {
      Paint(page.pixels, pending[i].image, places[i].x, places[i].y);
      pending[i].image = Bitmap();
    }
    if (!upload) continue;
    page.texture = upload(page.pixels);
    for (Placed& im : page.images) im.sprite->texture = page.texture;
    if (page.texture && page.redrawable) page.pixels = Bitmap();
  }
  pending.clear();
  pending.shrink_to_fit();
#if defined(__GLIBC__)
  // The painted images and pages were large blocks that the allocator keeps for reuse once
  // freed (its mmap threshold rises past them): hand them back to the system.
  malloc_trim(0);
#endif
}

Bitmap Atlas::PagePixels(int i) const {
  const PageSlot& page = pages.at(size_t(i));
  if (!page.pixels.Empty() || !page.redrawable) return page.pixels;
  Bitmap out(page.width, page.height);
  for (const Placed& im : page.images) Paint(out, im.redraw(), im.x, im.y);
  return out;
}

std::vector<GpuTexture*> Atlas::Reupload(const Uploader& upload) {
  std::vector<GpuTexture*> replaced;
  if (!built || !upload) return replaced;
  for (int i = 0; i < PageCount(); ++i) {
    PageSlot& page = pages[size_t(i)];
    const bool keep = !page.pixels.Empty();
    Bitmap pixels = keep ? Bitmap() : PagePixels(i);
    GpuTexture* texture = upload(keep ? page.pixels : pixels);
    if (page.texture) replaced.push_back(page.texture);
    page.texture = texture;
    for (Placed& im : page.images) im.sprite->texture = texture;
    // A page that failed to upload keeps what it painted, for the next attempt.
    if (!texture && !keep) page.pixels = std::move(pixels);
    if (texture && page.redrawable) page.pixels = Bitmap();
  }
  return replaced;
}

SpritePtr Atlas::Get(const std::string& name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::string> Atlas::Names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : sprites) out.push_back(k);
  return out;
}

}  // namespace qf
