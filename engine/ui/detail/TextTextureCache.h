#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qf {

struct TextTextureKey {
  std::vector<std::string> lines;
  int pixelSize = 0;
  bool bold = false;
  int align = 0;           // 0 left, 1 centre, 2 right
  float lineHeight = 0.f;  // pixels
  bool operator==(const TextTextureKey&) const = default;
};

// Rendered text lines as one texture. `texture` is null when nothing can be drawn (no font, no
// visible letter). `holders` counts the texts that draw it now: a texture held by one text alone
// may be redrawn in place for that text's next lines.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  uint64_t lastUsed = 0;
  int holders = 0;
  TextTextureKey key;
};

// Rendered text lines, kept as textures while they are drawn. A texture unused for a few seconds
// of frames is destroyed; textures survive only as long as the renderer they were made with:
// Forget() drops them without destroying (the renderer already freed them). A text keeps a weak
// handle on its texture and touches it each frame it draws it; an evicted or forgotten texture
// reads as expired there. Main thread only.
class TextTextureCache {
 public:
  using Key = TextTextureKey;

  static TextTextureCache& Main();
  // The texture for `key`, made now if needed; nullptr without a renderer. When `previous` (the
  // caller's last texture) is held by the caller alone and the new lines render to its size, it
  // is redrawn in place and answered under the new key instead of making a texture.
  std::shared_ptr<TextTexture> Get(SDL_Renderer* renderer, const Key& key,
                                   TextTexture* previous = nullptr);
  // Marks `t` as drawn this frame.
  void Touch(TextTexture& t) const { t.lastUsed = frame; }
  bool Serves(SDL_Renderer* renderer) const { return renderer && renderer == owner; }
  // Call once per drawn frame: evicts what was not used lately.
  void EndFrame();
  void Forget();
  size_t Size() const { return entries.size(); }
  // Textures made and redrawn in place since start-up.
  uint64_t Made() const { return made; }
  uint64_t RedrawnInPlace() const { return redrawn; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  SDL_Renderer* owner = nullptr;
  uint64_t frame = 0;
  uint64_t made = 0, redrawn = 0;
  std::unordered_map<Key, std::shared_ptr<TextTexture>, KeyHash> entries;
};

}  // namespace qf
