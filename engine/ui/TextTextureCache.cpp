/*
 * Draws blocks of text lines into white textures and shares one texture between equal requests.
 * Get looks the key up and, on a miss, renders the lines to a surface, which then either
 * overwrites the caller's previous texture or becomes a new one. Get stamps entries with a frame
 * counter that EndFrame advances, dropping entries left unused too long. All entries belong to one
 * renderer at a time, so a call with another renderer empties the cache first.
 */
#include "engine/ui/detail/TextTextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/Font.h"
#include "engine/ui/detail/FontTtf.h"

namespace qf {
namespace {
// An entry last asked for at frame 100 survives frame 280 and goes when the counter reaches 281.
constexpr uint64_t kKeepFrames = 180;

// The lines drawn one under another on a transparent surface; nullptr when nothing shows.
SDL_Surface* RenderLines(const TextTextureKey& key) {
  TTF_Font* font = FontAccess::Get(key.pixelSize, key.bold);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  if (font) {
    for (const auto& line : key.lines) {
      SDL_Surface* s =
          line.empty() ? nullptr
                       : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      // Empty lines are kept as nullptr, so the index still gives the line's row on the canvas.
      rendered.push_back(s);
      if (s) width = std::max(width, s->w);
    }
  }
  const int lineH = static_cast<int>(std::ceil(key.lineHeight));
  const int height = lineH * static_cast<int>(key.lines.size());
  SDL_Surface* canvas = nullptr;
  if (width > 0 && height > 0) {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
      // Transparent white, not transparent black, so linear filtering doesn't darken the glyph
      // edges.
      SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
      for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Copies the glyph's alpha as it is instead of blending it onto the transparent canvas.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // Centres the line in its row: with lineH 30 and a surface 24 high, the second line starts
        // at 30 + 3 = 33.
        SDL_Rect dst{0, static_cast<int>(i) * lineH + (lineH - s->h) / 2, s->w, s->h};
        if (key.align == 1) dst.x = (width - s->w) / 2;
        if (key.align == 2) dst.x = width - s->w;
        SDL_BlitSurface(s, nullptr, canvas, &dst);
      }
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  return canvas;
}

// Copies `surface` into `texture` of the same size, converted to the texture's format as
// SDL_CreateTextureFromSurface would; false when that cannot be done.
bool UpdateInPlace(SDL_Texture* texture, SDL_Surface* surface) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return false;
  if (w != surface->w || h != surface->h) return false;
  SDL_Surface* source = surface;
  SDL_Surface* converted = nullptr;
  // SDL_UpdateTexture takes raw pixels in the texture's own format and converts nothing itself.
  if (format != surface->format->format) {
    converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return false;
    source = converted;
  }
  const bool ok = SDL_UpdateTexture(texture, nullptr, source->pixels, source->pitch) == 0;
  if (converted) SDL_FreeSurface(converted);
  return ok;
}

}  // namespace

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
    if (frame - it->second->lastUsed > kKeepFrames) {
      if (it->second->texture) SDL_DestroyTexture(it->second->texture);
      // Holders of the shared pointer may outlive the entry; they then see a null texture instead
      // of a destroyed one.
      it->second->texture = nullptr;
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<TextTexture> TextTextureCache::Get(SDL_Renderer* renderer, const Key& key,
                                                   TextTexture* previous) {
  if (!renderer) return nullptr;
  if (renderer != owner) {
    Forget();
    owner = renderer;
    // Its texture belongs to the former renderer, so it must not be redrawn for this one.
    previous = nullptr;
  }
  if (auto it = entries.find(key); it != entries.end()) {
    it->second->lastUsed = frame;
    return it->second;
  }
  FontAccess::CountRender();
  SDL_Surface* canvas = RenderLines(key);
  // Redrawing in place changes the pixels for every holder, so it needs a sole holder, an equal
  // size and an entry still in the map.
  if (canvas && previous && previous->holders == 1 && previous->texture &&
      previous->width == canvas->w && previous->height == canvas->h) {
    auto old = entries.find(previous->key);
    if (old != entries.end() && old->second.get() == previous &&
        UpdateInPlace(previous->texture, canvas)) {
      // Taken out before the erase, which would otherwise drop the map's reference, then stored
      // again under the new key.
      std::shared_ptr<TextTexture> t = std::move(old->second);
      entries.erase(old);
      t->key = key;
      t->lastUsed = frame;
      entries.emplace(key, t);
      ++redrawn;
      SDL_FreeSurface(canvas);
      return t;
    }
  }
  auto t = std::make_shared<TextTexture>();
  t->lastUsed = frame;
  t->key = key;
  if (canvas) {
    t->texture = SDL_CreateTextureFromSurface(renderer, canvas);
    if (t->texture) {
      SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
      ++made;
    }
    t->width = canvas->w;
    t->height = canvas->h;
    SDL_FreeSurface(canvas);
  }
  // Stored even without a texture, so blank text is found next time and not rendered again.
  entries.emplace(key, t);
  return t;
}

}  // namespace qf
