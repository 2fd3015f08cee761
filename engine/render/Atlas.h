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
// Images may be grouped: a group's images share pages with no other group's. With an uploader,
// the pages of a named group are made on demand: painted (from the redraws) and uploaded when a
// sprite on them is first drawn (Sprite::Texture), so art a run never shows costs no texture.
// Pages of the unnamed group are made by Build.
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
  // Sprites handed out outlive the atlas; those on pages never made then draw nothing.
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // A later image with the same name replaces the earlier one. Adding after Build is an error
  // (logged by the caller's contract; the image is ignored).
  void Add(const std::string& name, Bitmap image, const SpriteInfo& info, Redraw redraw = {},
           std::string group = {});
  // An image known by its size alone: its redraw paints it when its page is made (at once by
  // Build for the unnamed group or without an uploader), so no copy waits for Build.
  void Add(const std::string& name, int width, int height, const SpriteInfo& info, Redraw redraw,
           std::string group);
  // Pages of this named group are made by Build too (from the images given), yet count as made
  // on demand: ReleaseIdle may let them go, and a draw makes them again. Call before Build.
  void MakeAtBuild(const std::string& group) { atBuild.push_back(group); }
  void Build(const Uploader& upload);
  bool Built() const { return built; }
  // After the renderer lost its textures (a device reset): uploads every page again, painting
  // the ones that gave up their pixels from their redraws (and giving them up again), and points
  // the sprites handed out at the new textures. Returns the textures it replaced, for the caller
  // to release. Nothing happens before Build or without an uploader.
  std::vector<GpuTexture*> Reupload(const Uploader& upload);

  // One frame's count for the pages made on demand: those nothing was drawn from in the last
  // `frames` calls give up their textures, returned for the caller to release (after the frame
  // that drew them last is done with them), and are made again when next drawn. Pages that
  // cannot be painted again (an image without a redraw) keep theirs.
  std::vector<GpuTexture*> ReleaseIdle(int frames);

  SpritePtr Get(const std::string& name) const;  // nullptr for unknown names
  bool Has(const std::string& name) const { return sprites.count(name) != 0; }
  std::vector<std::string> Names() const;
  int PageCount() const { return int(pages.size()); }
  // A page's CPU copy: empty once uploaded and given up (see Reupload), and for a page made on
  // demand that was not made yet.
  const Bitmap& Page(int i) const { return pages.at(size_t(i))->pixels; }
  // A page's pixels, painted again from the redraws when its CPU copy is gone.
  Bitmap PagePixels(int i) const;
  GpuTexture* PageTexture(int i) const { return pages.at(size_t(i))->texture; }
  // Whether a page was made (uploaded, or tried to be): always after Build for the unnamed
  // group; for a named group once a sprite on it was drawn.
  bool PageMade(int i) const { return pages.at(size_t(i))->made; }
  const std::string& PageGroup(int i) const { return pages.at(size_t(i))->group; }

 private:
  struct Pending {
    std::string name;
    Bitmap image;  // empty for an image added by its size
    int width = 0, height = 0;
    SpriteInfo info;
    Redraw redraw;
    std::string group;
  };
  // Where an image landed, kept for painting its page again.
  struct Placed {
    int x = 0, y = 0;
    Redraw redraw;
    Sprite* sprite = nullptr;  // owned by `sprites` (and holders); cleared when the atlas goes
  };
  // The source of its sprites' texture: shared with them, so a page made on demand is made
  // whichever sprite is drawn first.
  struct PageSlot final : TextureSource {
    Bitmap pixels;  // empty once uploaded when every image on it can be redrawn
    GpuTexture* texture = nullptr;
    std::vector<Placed> images;
    std::string group;
    Uploader upload;  // cleared when the atlas goes
    int width = 0, height = 0, padding = 0;
    int idle = 0;  // ReleaseIdle calls since a sprite on the page was last drawn
    bool redrawable = true;
    bool onDemand = false;
    bool made = false;
    GpuTexture* Texture() override;
    Bitmap Painted() const;  // from the redraws
    void Point(GpuTexture* t);
  };
  void Put(Pending p);
  static void Paint(Bitmap& page, const Bitmap& image, int x, int y, int padding);

  int pageSize, padding;
  bool built = false;
  std::vector<Pending> pending;
  std::vector<std::string> atBuild;
  std::vector<std::shared_ptr<PageSlot>> pages;
  // Non-const inside: Reupload repoints the textures of sprites already handed out.
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace qf
