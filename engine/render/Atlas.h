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
// display) the sprites keep their rects and sizes but have no texture, and the pages keep their
// pixels. With one, a page whose every image came with a redraw gives up its pixels once it is
// uploaded (the texture holds them); Reupload paints such a page again from the redraws when
// the renderer has lost its textures.
class Atlas {
 public:
  struct SpriteInfo {
    float pixelsPerUnit = 100.f;
    float pivotX = 0.5f, pivotY = 0.5f;
    int borderL = 0, borderR = 0, borderT = 0, borderB = 0;
  };
  // Turns a finished page into a texture; the uploader (the Display) owns the texture.
  using Uploader = std::function<GpuTexture*(const Bitmap& page)>;
  // Paints an image again, pixel for pixel as it was added (no shared state: it may run long
  // after Build, on any thread).
  using Redraw = std::function<Bitmap()>;

  explicit Atlas(int pageSize = 2048, int padding = 2);

  // A later image with the same name replaces the earlier one. Adding after Build is an error
  // (logged by the caller's contract; the image is ignored).
  void Add(const std::string& name, Bitmap image, const SpriteInfo& info, Redraw redraw = {});
  void Build(const Uploader& upload);
  bool Built() const { return built; }
  // After the renderer lost its textures (a device reset): uploads every page again, painting
  // the ones that gave up their pixels from their redraws (and giving them up again), and points
  // the sprites handed out at the new textures. Returns the textures it replaced, for the caller
  // to release. Nothing happens before Build or without an uploader.
  std::vector<GpuTexture*> Reupload(const Uploader& upload);

  SpritePtr Get(const std::string& name) const;  // nullptr for unknown names
  bool Has(const std::string& name) const { return sprites.count(name) != 0; }
  std::vector<std::string> Names() const;
  int PageCount() const { return int(pages.size()); }
  // A page's CPU copy: empty once uploaded and given up (see Reupload).
  const Bitmap& Page(int i) const { return pages.at(size_t(i)).pixels; }
  // A page's pixels, painted again from the redraws when its CPU copy is gone.
  Bitmap PagePixels(int i) const;
  GpuTexture* PageTexture(int i) const { return pages.at(size_t(i)).texture; }

 private:
  struct Pending {
    std::string name;
    Bitmap image;
    SpriteInfo info;
    Redraw redraw;
  };
  // Where an image landed, kept for painting its page again.
  struct Placed {
    int x = 0, y = 0;
    Redraw redraw;
    std::shared_ptr<Sprite> sprite;
  };
  struct PageSlot {
    Bitmap pixels;  // empty once uploaded when every image on it can be redrawn
    GpuTexture* texture = nullptr;
    std::vector<Placed> images;
    int width = 0, height = 0;
    bool redrawable = true;
  };
  void Paint(Bitmap& page, const Bitmap& image, int x, int y) const;

  int pageSize, padding;
  bool built = false;
  std::vector<Pending> pending;
  std::vector<PageSlot> pages;
  // Non-const inside: Reupload repoints the textures of sprites already handed out.
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace qf
