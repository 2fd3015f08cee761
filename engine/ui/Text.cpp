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

int HorizontalAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalAlign(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::LayoutChanged() {
  if (RectTransform* rt = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Text::SetText(std::string t) {
  if (t == text) return;
  text = std::move(t);
  LayoutChanged();
}

void Text::SetFontSize(int size) {
  size = size < 1 ? 1 : size;
  if (size == fontSize) return;
  fontSize = size;
  LayoutChanged();
}

void Text::SetWrap(bool w) {
  if (w == wrap) return;
  wrap = w;
  LayoutChanged();
}

void Text::SetBold(bool b) {
  if (b == bold) return;
  bold = b;
  LayoutChanged();
}

void Text::SetLineSpacing(float s) {
  if (s == lineSpacing) return;
  lineSpacing = s;
  LayoutChanged();
}

void Text::SetBestFit(bool on) {
  if (on == bestFit) return;
  bestFit = on;
  LayoutChanged();
}

void Text::SetBestFitMinSize(int minSize) {
  minSize = minSize < 1 ? 1 : minSize;
  if (minSize == bestFitMin) return;
  bestFitMin = minSize;
  LayoutChanged();
}

void Text::SetTextScale(float scale) {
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
  LayoutResult r;
  auto scaled = [](int s) { return std::max(1, static_cast<int>(std::lround(s * textScale))); };
  int size = scaled(fontSize);
  const int floorSize = bestFit ? std::min(scaled(bestFitMin), size) : size;
  while (true) {
    auto measure = [&](std::string_view s) { return Font::Measure(s, size, bold); };
    r.lines = TextLayout::Wrap(text, wrap ? width : 0.f, measure);
    r.fontSize = size;
    r.lineHeight = Font::LineHeight(size, bold) * lineSpacing;
    r.width = 0.f;
    for (auto& l : r.lines) r.width = std::max(r.width, measure(l));
    r.height = r.lineHeight * static_cast<float>(r.lines.size());
    // A word wider than the box would be broken between two lines ("1234" over "5"): while the
    // font may still shrink, that is not a fit.
    bool wordsWhole = true;
    if (bestFit && wrap)
      ForEachWord(text, [&](std::string_view w) {
        if (wordsWhole && measure(w) > width + 0.5f) wordsWhole = false;
      });
    const bool fits = r.height <= height + 0.5f && r.width <= width + 0.5f && wordsWhole;
    if (!bestFit || fits || size <= floorSize) break;
    size = std::max(floorSize, size - std::max(1, size / 16));
  }
  return r;
}

Vector2 Text::PreferredSize() const {
  const RectTransform* rt = Rect();
  const float w = rt ? rt->Size().x : 0.f;
  const LayoutResult r = ComputeLayout(wrap ? w : 1e9f, 1e9f);
  return {r.width, r.height};
}

GpuTexture* Text::MainTexture(Display& display, float uiScale) {
  texture = nullptr;
  const RectTransform* rt = Rect();
  if (!rt || text.empty() || uiScale <= 0.f) return nullptr;
  const Vector2 size = rt->Size();
  const LayoutResult layout = ComputeLayout(size.x, size.y);
  TextTextureCache::Key key;
  key.lines = layout.lines;
  key.pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * uiScale)));
  key.bold = bold;
  key.align = HorizontalAlign(alignment);
  key.lineHeight = layout.lineHeight * uiScale;
  const TextTextureCache::Entry* e =
      TextTextureCache::Main().Get(DisplayAccess::Renderer(display), key);
  if (!e) return nullptr;
  texture = FromSdl(e->texture);
  texturePixels = {static_cast<float>(e->width), static_cast<float>(e->height)};
  textureSize = texturePixels / uiScale;
  textureScale = uiScale;
  return texture;
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
  if (text.empty()) return;
  Vector2 size = textureSize;
  Vector2 uvSize = texturePixels;
  if (!texture) {  // no renderer (logic tests): lay the quad out from the metrics alone
    const LayoutResult layout = ComputeLayout(rect.width, rect.height);
    size = {layout.width, layout.height};
    uvSize = size;
  }
  float x = rect.x, y = rect.y;
  switch (HorizontalAlign(alignment)) {
    case 1:
      x = rect.x + (rect.width - size.x) * 0.5f;
      break;
    case 2:
      x = rect.x + rect.width - size.x;
      break;
    default:
      break;
  }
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
  const Vector2 uv[4] = {{0, uvSize.y}, {0, 0}, {uvSize.x, 0}, {uvSize.x, uvSize.y}};
  auto quad = [&](Vector2 offset, Color c) {
    const Vector2 pos[4] = {{x + offset.x, y + offset.y},
                            {x + offset.x, y + size.y + offset.y},
                            {x + size.x + offset.x, y + size.y + offset.y},
                            {x + size.x + offset.x, y + offset.y}};
    mesh.AddQuad(pos, uv, c);
  };
  if (shadowColor.a > 0.f)
    quad(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a});
  quad({0, 0}, color);
}

}  // namespace qf
