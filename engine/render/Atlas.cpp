#include "engine/render/Atlas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/render/AtlasPacker.h"

namespace qf {

namespace {

// The painted images and pages were large blocks that the allocator keeps for reuse once freed
// (its mmap threshold rises past them): hand them back to the system.
void TrimFreed() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

Atlas::Atlas(int pageSize_, int padding_) : pageSize(pageSize_), padding(padding_) {}

Atlas::~Atlas() {
  for (auto& page : pages) {
    page->upload = nullptr;
    page->images.clear();
  }
}

void Atlas::Add(const std::string& name, Bitmap image, const SpriteInfo& info, Redraw redraw,
                std::string group) {
  const int w = image.Width(), h = image.Height();
  Put({name, std::move(image), w, h, info, std::move(redraw), std::move(group)});
}

void Atlas::Add(const std::string& name, int width, int height, const SpriteInfo& info,
                Redraw redraw, std::string group) {
  if (!redraw) width = height = 0;  // nothing could ever paint it
  Put({name, Bitmap(), std::max(width, 0), std::max(height, 0), info, std::move(redraw),
       std::move(group)});
}

void Atlas::Put(Pending p) {
  if (built) return;
  for (Pending& q : pending)
    if (q.name == p.name) {
      q = std::move(p);
      return;
    }
  pending.push_back(std::move(p));
}

void Atlas::Paint(Bitmap& page, const Bitmap& image, int x0, int y0, int padding) {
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

Bitmap Atlas::PageSlot::Painted() const {
  Bitmap out(width, height);
  for (const Placed& im : images) Paint(out, im.redraw(), im.x, im.y, padding);
  return out;
}

void Atlas::PageSlot::Point(GpuTexture* t) {
  texture = t;
  for (Placed& im : images)
    if (im.sprite) im.sprite->texture = t;
}

GpuTexture* Atlas::PageSlot::Texture() {
  idle = 0;
  if (made || !upload) return texture;
  made = true;
  const Uploader up = upload;
  Bitmap painted = pixels.Empty() ? Painted() : Bitmap();
  GpuTexture* t = up(pixels.Empty() ? painted : pixels);
  Point(t);
  // A page that failed to upload keeps what it painted, for Reupload's attempt.
  if (!t && pixels.Empty()) pixels = std::move(painted);
  if (t && redrawable) pixels = Bitmap();
  TrimFreed();
  return t;
}

void Atlas::Build(const Uploader& upload) {
  if (built) return;
  built = true;
  // Each group is packed on pages of its own, the groups in the order they first came.
  std::vector<std::string> groups;
  for (const Pending& p : pending)
    if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) groups.push_back(p.group);
  std::vector<AtlasPacker::Placement> places(pending.size());
  std::vector<std::vector<size_t>> onPage;
  for (const std::string& group : groups) {
    std::vector<size_t> members;
    std::vector<std::pair<int, int>> sizes;
    for (size_t i = 0; i < pending.size(); ++i)
      if (pending[i].group == group) {
        members.push_back(i);
        sizes.push_back({pending[i].width, pending[i].height});
      }
    AtlasPacker packer(pageSize, pageSize, padding);
    std::vector<AtlasPacker::Placement> at = packer.Pack(sizes);
    const int first = int(pages.size());
    for (int i = 0; i < packer.PageCount(); ++i) {
      // Page heights shrink to what is used (rounded up to a multiple of 64).
      auto page = std::make_shared<PageSlot>();
      page->width = pageSize;
      page->height = std::min(pageSize, (packer.UsedHeight(i) + 63) / 64 * 64);
      page->padding = padding;
      page->group = group;
      pages.push_back(std::move(page));
      onPage.emplace_back();
    }
    // Page widths shrink to what is used, rounded up to a power of two (so that texture
    // coordinates in pixels stay exact as fractions of the width).
    std::vector<int> used(size_t(packer.PageCount()), 0);
    for (size_t m = 0; m < members.size(); ++m) {
      places[members[m]] = at[m];
      if (at[m].page < 0) continue;
      places[members[m]].page += first;
      int& u = used[size_t(at[m].page)];
      u = std::max(u, at[m].x + sizes[m].first + padding);
    }
    for (int i = 0; i < packer.PageCount(); ++i) {
      int w = 64;
      while (w < used[size_t(i)] && w < pageSize) w *= 2;
      pages[size_t(first + i)]->width = std::min(w, pageSize);
    }
  }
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
      PageSlot& page = *pages[size_t(at.page)];
      s->rect = PixelRect{at.x, at.y, p.width, p.height};
      if (!p.redraw) page.redrawable = false;
      page.images.push_back({at.x, at.y, std::move(p.redraw), s.get()});
      onPage[size_t(at.page)].push_back(i);
    }
    sprites[p.name] = std::move(s);
  }
  // One page at a time, each image let go once painted: at most one page's pixels beside the
  // images still waiting.
  for (size_t pg = 0; pg < pages.size(); ++pg) {
    PageSlot& page = *pages[pg];
    const bool onDemand = upload && !page.group.empty();
    const bool later =
        onDemand && std::find(atBuild.begin(), atBuild.end(), page.group) == atBuild.end();
    if (later && page.redrawable) {
      for (size_t i : onPage[pg]) pending[i].image = Bitmap();
    } else {
      page.pixels = Bitmap(page.width, page.height);
      for (size_t k = 0; k < onPage[pg].size(); ++k) {
        Bitmap& image = pending[onPage[pg][k]].image;
        if (image.Empty()) image = page.images[k].redraw();  // added by its size
        Paint(page.pixels, image, page.images[k].x, page.images[k].y, padding);
        image = Bitmap();
      }
    }
    if (!upload) continue;
    page.upload = upload;
    page.onDemand = onDemand;
    if (onDemand)
      for (Placed& im : page.images) im.sprite->source = pages[pg];
    if (!later) page.Texture();
  }
  pending.clear();
  pending.shrink_to_fit();
  TrimFreed();
}

Bitmap Atlas::PagePixels(int i) const {
  const PageSlot& page = *pages.at(size_t(i));
  if (!page.pixels.Empty() || !page.redrawable) return page.pixels;
  return page.Painted();
}

std::vector<GpuTexture*> Atlas::Reupload(const Uploader& upload) {
  std::vector<GpuTexture*> replaced;
  if (!built || !upload) return replaced;
  for (auto& slot : pages) {
    PageSlot& page = *slot;
    page.upload = upload;
    if (!page.made) continue;  // made on demand later, by the new uploader
    const bool keep = !page.pixels.Empty();
    Bitmap pixels = keep ? Bitmap() : page.Painted();
    GpuTexture* texture = upload(keep ? page.pixels : pixels);
    if (page.texture) replaced.push_back(page.texture);
    page.Point(texture);
    // A page that failed to upload keeps what it painted, for the next attempt.
    if (!texture && !keep) page.pixels = std::move(pixels);
    if (texture && page.redrawable) page.pixels = Bitmap();
  }
  TrimFreed();
  return replaced;
}

std::vector<GpuTexture*> Atlas::ReleaseIdle(int frames) {
  std::vector<GpuTexture*> released;
  for (auto& slot : pages) {
    PageSlot& page = *slot;
    if (!page.onDemand || !page.made || !page.texture || !page.redrawable) continue;
    if (++page.idle <= frames) continue;
    released.push_back(page.texture);
    page.Point(nullptr);
    page.made = false;
    page.idle = 0;
  }
  return released;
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
