#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace qf {

// Rendered text lines, kept as textures while they are drawn. A texture unused for a few seconds
// of frames is destroyed; textures survive only as long as the renderer they were made with:
// Forget() drops them without destroying (the renderer already freed them). Main thread only.
class TextTextureCache {
 public:
  struct Key {
    std::vector<std::string> lines;
    int pixelSize = 0;
    bool bold = false;
    int align = 0;           // 0 left, 1 centre, 2 right
    float lineHeight = 0.f;  // pixels
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };

  static TextTextureCache& Main();
  // The texture for `key`, made now if needed; nullptr when nothing can be drawn (no font, empty).
  const Entry* Get(SDL_Renderer* renderer, const Key& key);
  // Call once per drawn frame: evicts what was not used lately.
  void EndFrame();
  void Forget();
  size_t Size() const { return entries.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  SDL_Renderer* owner = nullptr;
  uint64_t frame = 0;
  std::unordered_map<Key, Entry, KeyHash> entries;
};

}  // namespace qf
