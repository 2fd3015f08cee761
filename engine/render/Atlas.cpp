#include "engine/render/Atlas.h"

#include <algorithm>

#include "engine/render/AtlasPacker.h"

namespace qf {

Atlas::Atlas(int pageSize_, int padding_) : pageSize(pageSize_), padding(padding_) {}

void Atlas::Add(const std::string& name, Bitmap image, const SpriteInfo& info) {
  if (built) return;
  for (Pending& p : pending)
    if (p.name == name) {
      p.image = std::move(image);
      p.info = info;
      return;
    }
  pending.push_back({name, std::move(image), info});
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
    int h = std::min(pageSize, (packer.UsedHeight(i) + 63) / 64 * 64);
    pages.emplace_back(pageSize, h);
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    const AtlasPacker::Placement& at = places[i];
    if (at.page < 0) continue;  // empty or larger than a page
    Bitmap& page = pages[size_t(at.page)];
    page.CopyFrom(p.image, at.x, at.y);
    // Extrude the edge pixels into the padding so filtering never samples a neighbour.
    int w = p.image.Width(), h = p.image.Height();
    for (int e = 1; e <= padding / 2 + 1 && e <= padding; ++e) {
      for (int x = 0; x < w; ++x) {
        if (at.y - e >= 0) page.Set(at.x + x, at.y - e, p.image.Get(x, 0).WithAlpha(0));
        page.Set(at.x + x, at.y + h - 1 + e, p.image.Get(x, h - 1).WithAlpha(0));
      }
      for (int y = 0; y < h; ++y) {
        if (at.x - e >= 0) page.Set(at.x - e, at.y + y, p.image.Get(0, y).WithAlpha(0));
        page.Set(at.x + w - 1 + e, at.y + y, p.image.Get(w - 1, y).WithAlpha(0));
      }
    }
  }
  std::vector<GpuTexture*> textures(pages.size(), nullptr);
  if (upload)
    for (size_t i = 0; i < pages.size(); ++i) textures[i] = upload(pages[i]);
  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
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
    if (at.page >= 0) {
      s->texture = textures[size_t(at.page)];
      s->rect = PixelRect{at.x, at.y, p.image.Width(), p.image.Height()};
    }
    sprites[p.name] = std::move(s);
  }
  pending.clear();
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
