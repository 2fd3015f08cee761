#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace qf {

// Named images packed into a few large pages, so that sprites of one page batch into one
// draw call. Add images, Build once, then look sprites up by name. Without an uploader (no
// display) the sprites keep their rects and sizes but have no texture.
class Atlas {
 public:
  struct SpriteInfo {
    float pixelsPerUnit = 100.f;
    float pivotX = 0.5f, pivotY = 0.5f;
    int borderL = 0, borderR = 0, borderT = 0, borderB = 0;
  };
  // Turns a finished page into a texture; the uploader (the Display) owns the texture.
  using Uploader = std::function<GpuTexture*(const Bitmap& page)>;

  explicit Atlas(int pageSize = 2048, int padding = 2);

  // A later image with the same name replaces the earlier one. Adding after Build is an error
  // (logged by the caller's contract; the image is ignored).
  void Add(const std::string& name, Bitmap image, const SpriteInfo& info);
  void Build(const Uploader& upload);
  bool Built() const { return built; }

  SpritePtr Get(const std::string& name) const;  // nullptr for unknown names
  bool Has(const std::string& name) const { return sprites.count(name) != 0; }
  std::vector<std::string> Names() const;
  int PageCount() const { return int(pages.size()); }
  const Bitmap& Page(int i) const { return pages.at(size_t(i)); }

 private:
  struct Pending {
    std::string name;
    Bitmap image;
    SpriteInfo info;
  };
  int pageSize, padding;
  bool built = false;
  std::vector<Pending> pending;
  std::vector<Bitmap> pages;
  std::map<std::string, SpritePtr> sprites;
};

}  // namespace qf
