#include "engine/ui/detail/TextTextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/Font.h"
#include "engine/ui/detail/FontTtf.h"

namespace qf {
namespace {
constexpr uint64_t kKeepFrames = 180;
}

TextTextureCache& TextTextureCache::Main() {
  static TextTextureCache cache;
  return cache;
}

size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<int>()(k.pixelSize) ^ (std::hash<int>()(k.align) << 3) ^
             (k.bold ? 0x9e3779b9u : 0u);
  for (auto& l : k.lines) h = h * 1000003u ^ std::hash<std::string>()(l);
  return h;
}

void TextTextureCache::Forget() {
  entries.clear();
  owner = nullptr;
}

void TextTextureCache::EndFrame() {
  ++frame;
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

const TextTextureCache::Entry* TextTextureCache::Get(SDL_Renderer* renderer, const Key& key) {
  if (!renderer) return nullptr;
  if (renderer != owner) {
    Forget();
    owner = renderer;
  }
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Entry e;
  e.lastUsed = frame;
  FontAccess::CountRender();
  TTF_Font* font = FontAccess::Get(key.pixelSize, key.bold);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  if (font) {
    for (const auto& line : key.lines) {
      SDL_Surface* s =
          line.empty() ? nullptr
                       : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      rendered.push_back(s);
      if (s) width = std::max(width, s->w);
    }
  }
  const int lineH = static_cast<int>(std::ceil(key.lineHeight));
  const int height = lineH * static_cast<int>(key.lines.size());
  if (width > 0 && height > 0) {
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
      SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
      for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, static_cast<int>(i) * lineH + (lineH - s->h) / 2, s->w, s->h};
        if (key.align == 1) dst.x = (width - s->w) / 2;
        if (key.align == 2) dst.x = width - s->w;
        SDL_BlitSurface(s, nullptr, canvas, &dst);
      }
      e.texture = SDL_CreateTextureFromSurface(renderer, canvas);
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      }
      e.width = width;
      e.height = height;
      SDL_FreeSurface(canvas);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  auto [it, inserted] = entries.emplace(key, e);
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace qf
