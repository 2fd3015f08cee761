/*
 * Lays a string out for a rectangle, gets a texture of the rendered lines from a shared cache and
 * emits the quads that show it. Setters that affect layout raise a version number, which outdates
 * the stored layouts, and ask for a rebuild of the surrounding layout. MainTexture has to run
 * before PopulateMesh for the quad to match the texture, since it leaves the size there; without a
 * texture the mesh falls back to font metrics. The texture is held weakly, with its count of
 * holders kept by hand.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/TextTextureCache.h"

namespace qf {
namespace {

// Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 (right) and 5
// / 3 = 1 (middle).
int HorizontalAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalAlign(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

}  // namespace

Text::~Text() { ReleaseTexture(); }

void Text::ReleaseTexture() {
  // The texture may already be gone, so the count is touched only if the weak pointer still locks.
  // The reset keeps a second call from lowering it twice.
  if (std::shared_ptr<TextTexture> t = held.lock()) --t->holders;
  held.reset();
}

void Text::LayoutChanged() {
  if (RectTransform* rt = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Text::Changed() {
  ++version;
  LayoutChanged();
}

void Text::SetText(std::string t) {
  if (t == text) return;
  text = std::move(t);
  Changed();
}

void Text::SetFontSize(int size) {
  size = size < 1 ? 1 : size;
  if (size == fontSize) return;
  fontSize = size;
  Changed();
}

void Text::SetWrap(bool w) {
  if (w == wrap) return;
  wrap = w;
  Changed();
}

void Text::SetBold(bool b) {
  if (b == bold) return;
  bold = b;
  Changed();
}

void Text::SetLineSpacing(float s) {
  if (s == lineSpacing) return;
  lineSpacing = s;
  Changed();
}

void Text::SetBestFit(bool on) {
  if (on == bestFit) return;
  bestFit = on;
  Changed();
}

void Text::SetGrowsWithTextScale(bool on) {
  if (on == growsWithTextScale) return;
  growsWithTextScale = on;
  Changed();
}

void Text::SetBestFitMinSize(int minSize) {
  minSize = minSize < 1 ? 1 : minSize;
  if (minSize == bestFitMin) return;
  bestFitMin = minSize;
  Changed();
}

void Text::SetTextScale(float scale) {
  // Written as a negated comparison so that NaN is refused along with zero and negatives. No
  // version is raised, because cached layouts record the scale they were made at.
  if (!(scale > 0.f) || scale == textScale) return;
  textScale = scale;
  for (Canvas* canvas : Canvas::All())
    for (Text* t : canvas->gameObject()->GetComponentsInChildren<Text>(true)) t->LayoutChanged();
}

namespace {

// Calls f with every word of `text` (the runs between spaces and line breaks).
template <class F>
void ForEachWord(std::string_view text, F&& f) {
  size_t p = 0;
  while (p < text.size()) {
    const size_t end = text.find_first_of(" \n\r", p);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > p) f(text.substr(p, stop - p));
    p = stop + 1;
  }
}

}  // namespace

Text::LayoutResult Text::ComputeLayout(float width, float height) const {
  return Layout(width, height).result;
}

// The reference points into one of three slots reused in turn, so a later call for other boxes can
// overwrite it; read it before asking for more layouts.
const Text::CachedLayout& Text::Layout(float width, float height) const {
  const uint64_t generation = Font::Generation();
  for (const CachedLayout& c : layouts)
    if (c.valid && c.width == width && c.height == height && c.version == version &&
        c.scale == textScale && c.fontGeneration == generation)
      return c;
  CachedLayout& c = layouts[nextLayout++ % std::size(layouts)];
  c.result = Compute(width, height);
  c.valid = true;
  c.width = width;
  c.height = height;
  c.scale = textScale;
  c.version = version;
  c.fontGeneration = generation;
  // The counter is shared by all texts and starts at 1, so a heldSerial of 0 matches no layout.
  c.serial = ++layoutSerials;
  return c;
}

Text::LayoutResult Text::Compute(float width, float height) const {
  LayoutResult r;
  auto scaled = [](int s) { return std::max(1, static_cast<int>(std::lround(s * textScale))); };
  int size = scaled(fontSize);
  // A minimum above the font size is lowered to it, so best fit never enlarges text.
  const int floorSize = bestFit ? std::min(scaled(bestFitMin), size) : size;
  std::vector<float> widths;
  while (true) {
    ++layoutCount;
    // Wrap hands over views that a NUL follows; the words below are views into the text.
    auto inPlace = [&](std::string_view s) { return Font::MeasureTerminated(s, size, bold); };
    auto measure = [&](std::string_view s) { return Font::Measure(s, size, bold); };
    r.lines = TextLayout::Wrap(text, wrap ? width : 0.f, inPlace, &widths);
    r.fontSize = size;
    r.lineHeight = Font::LineHeight(size, bold) * lineSpacing;
    r.width = 0.f;
    for (float w : widths) r.width = std::max(r.width, w);
    r.height = r.lineHeight * static_cast<float>(r.lines.size());
    // A word wider than the box would be broken between two lines ("1234" over "5"): while the
    // font may still shrink, that is not a fit.
    bool wordsWhole = true;
    if (bestFit && wrap)
      ForEachWord(text, [&](std::string_view w) {
        if (wordsWhole && measure(w) > width + 0.5f) wordsWhole = false;
      });
    // At text scale 1.5 a box 100 high accepts several lines up to 150. A scale below 1 does not
    // shrink the box, and a single line gets no extra room.
    const float grow = growsWithTextScale && r.lines.size() > 1 ? std::max(1.f, textScale) : 1.f;
    const bool fits = r.height <= height * grow + 0.5f && r.width <= width + 0.5f && wordsWhole;
    // At the floor size the loop ends even if the text still overflows, and without best fit it
    // runs once.
    if (!bestFit || fits || size <= floorSize) break;
    // Steps are a sixteenth of the size, at least 1: 48, 45, 43, 41 and so on. The first size that
    // fits wins, so sizes in between are not tried.
    size = std::max(floorSize, size - std::max(1, size / 16));
  }
  return r;
}

Vector2 Text::PreferredSize() const {
  const RectTransform* rt = Rect();
  const float w = rt ? rt->Size().x : 0.f;
  // The huge height leaves width as the only thing that can make best fit shrink; with wrapping
  // off neither does.
  const LayoutResult& r = Layout(wrap ? w : 1e9f, 1e9f).result;
  return {r.width, r.height};
}

GpuTexture* Text::MainTexture(Display& display, float uiScale) {
  // Cleared first so that no early return leaves PopulateMesh with the pointer from an earlier
  // call.
  texture = nullptr;
  const RectTransform* rt = Rect();
  if (text.empty()) ReleaseTexture();  // another text showing those lines may redraw them alone
  if (!rt || text.empty() || uiScale <= 0.f) return nullptr;
  SDL_Renderer* renderer = DisplayAccess::Renderer(display);
  if (!renderer) return nullptr;
  const Vector2 size = rt->Size();
  const CachedLayout& layout = Layout(size.x, size.y);
  const int align = HorizontalAlign(alignment);
  TextTextureCache& cache = TextTextureCache::Main();
  std::shared_ptr<TextTexture> t = held.lock();
  // While renderer, layout, scale and alignment are unchanged, the held texture is reused without
  // copying the lines into a key.
  if (t && cache.Serves(renderer) && heldSerial == layout.serial && heldScale == uiScale &&
      heldAlign == align) {
    cache.Touch(*t);
  } else {
    TextTextureCache::Key key;
    key.lines = layout.result.lines;
    // Glyphs are sized in output pixels: font size 40 at uiScale 1.5 is rendered at 60.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(layout.result.fontSize * uiScale)));
    key.bold = bold;
    key.align = align;
    key.lineHeight = layout.result.lineHeight * uiScale;
    std::shared_ptr<TextTexture> next = cache.Get(renderer, key, t.get());
    // The holder moves from the old texture to the new one; if the cache returns the same texture,
    // its count must stay as it is.
    if (next != t) {
      if (t) --t->holders;
      if (next) ++next->holders;
    }
    t = std::move(next);
    held = t;
    heldSerial = layout.serial;
    heldScale = uiScale;
    heldAlign = align;
  }
  if (!t || !t->texture) return nullptr;
  texture = FromSdl(t->texture);
  texturePixels = {static_cast<float>(t->width), static_cast<float>(t->height)};
  // Back to UI units for placing the quad: 300 pixels at uiScale 1.5 cover 200 units.
  textureSize = texturePixels / uiScale;
  textureScale = uiScale;
  return texture;
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
  if (text.empty()) return;
  Vector2 size = textureSize;
  Vector2 uvSize = texturePixels;
  if (!texture) {  // no renderer (logic tests): lay the quad out from the metrics alone
    const LayoutResult& layout = Layout(rect.width, rect.height).result;
    size = {layout.width, layout.height};
    uvSize = size;
  }
  float x = rect.x, y = rect.y;
  switch (HorizontalAlign(alignment)) {
    case 1:
      // Text wider than the box overhangs both sides equally: 140 in a box of 100 starts 20 to the
      // left of it.
      x = rect.x + (rect.width - size.x) * 0.5f;
      break;
    case 2:
      x = rect.x + rect.width - size.x;
      break;
    default:
      break;
  }
  // Here y grows upwards, so upper text is pushed up by the spare height and lower text keeps
  // rect.y.
  switch (VerticalAlign(alignment)) {
    case 0:
      y = rect.y + rect.height - size.y;
      break;
    case 1:
      y = rect.y + (rect.height - size.y) * 0.5f;
      break;
    default:
      break;
  }
  // Corners run bottom left, top left, top right, bottom right, matching pos below. Texture rows
  // count down from the top, so the bottom corners take the full height.
  const Vector2 uv[4] = {{0, uvSize.y}, {0, 0}, {uvSize.x, 0}, {uvSize.x, uvSize.y}};
  auto quad = [&](Vector2 offset, Color c) {
    const Vector2 pos[4] = {{x + offset.x, y + offset.y},
                            {x + offset.x, y + size.y + offset.y},
                            {x + size.x + offset.x, y + size.y + offset.y},
                            {x + size.x + offset.x, y + offset.y}};
    mesh.AddQuad(pos, uv, c);
  };
  // Added before the text so that it lies beneath. Its alpha is multiplied by the text's, so a
  // label fading out takes its shadow along: 0.5 under a text alpha of 0.5 draws at 0.25.
  if (shadowColor.a > 0.f)
    quad(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a});
  quad({0, 0}, color);
}

}  // namespace qf
