/*
 * Opens DejaVu Sans faces on demand through SDL_ttf and measures text with them. Callers reach
 * FontAccess::Get with a size and weight; it returns a cached face, or opens one and closes the
 * least recently used when the cache is full. If no face can be had, measuring and line height
 * fall back to fixed proportions of the pixel size. Cache and counters live in one shared state
 * without locking.
 */
#include "engine/ui/Font.h"

#include "engine/ui/detail/FontTtf.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/ui/TextLayout.h"

namespace qf {
namespace {

const char* const kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Above the few dozen sizes a whole session lays its screens out at, so a face is closed only
// rarely: SDL_ttf 2.20 leaves about 40 KB of a face behind on each close.
constexpr size_t kOpenFonts = 64;

struct FontState {
  // Startup is attempted once; after a failure each later call returns false without another try
  // or log line.
  bool initTried = false;
  bool ok = false;
  bool warned = false;
  struct Open {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  std::map<std::pair<int, bool>, Open> fonts;
  // Counts calls to Get and serves as the clock for lastUsed: the smallest stamp marks the face
  // unused for longest.
  uint64_t uses = 0;
  uint64_t measures = 0;
  uint64_t renders = 0;
  uint64_t generation = 0;
};

FontState& F() {
  static FontState s;
  return s;
}

bool EnsureInit() {
  FontState& s = F();
  if (!s.initTried) {
    s.initTried = true;
    s.ok = TTF_WasInit() || TTF_Init() == 0;
    if (!s.ok) Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
  }
  return s.ok;
}

}  // namespace

// Returns null when no face could be opened. The pointer holds only until a later Get evicts that
// size or CloseAll runs, so fetch it again for each use rather than storing it.
TTF_Font* FontAccess::Get(int pixelSize, bool bold) {
  if (!EnsureInit()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  FontState& s = F();
  auto key = std::make_pair(pixelSize, bold);
  ++s.uses;
  if (auto it = s.fonts.find(key); it != s.fonts.end()) {
    it->second.lastUsed = s.uses;
    return it->second.font;
  }
  // Each open face holds its glyph cache: the sizes used longest ago are closed beyond a few
  // dozen (screens are laid out at many sizes once; a frame uses a handful).
  if (s.fonts.size() >= kOpenFonts) {
    auto oldest = s.fonts.begin();
    for (auto it = s.fonts.begin(); it != s.fonts.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    s.fonts.erase(oldest);
  }
  TTF_Font* font = nullptr;
  // The copy installed with the game first, then the system's.
  std::vector<std::string> paths;
  if (std::optional<std::string> assets = AssetPaths::Directory())
    paths.push_back(*assets + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"));
  for (const char* path : bold ? kBold : kRegular) paths.emplace_back(path);
  for (const std::string& path : paths) {
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font) break;
  }
  if (!font && !s.warned) {
    s.warned = true;
    std::string looked;
    for (const std::string& path : paths) looked += (looked.empty() ? "" : ", ") + path;
    Log::Error("Text: DejaVu Sans not found (install fonts-dejavu-core; looked in " + looked +
               "); texts are not drawn");
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A failed open is cached as null too, so missing files are not searched for at every
  // measurement. CloseAll clears such entries, after which the files are tried again.
  s.fonts[key] = FontState::Open{font, s.uses};
  return font;
}

bool Font::Available() { return FontAccess::Get(16, false) != nullptr; }

uint64_t Font::MeasureCount() { return F().measures; }
uint64_t Font::RenderCount() { return F().renders; }
void FontAccess::CountRender() { ++F().renders; }

namespace {

// Counts UTF-8 characters rather than bytes and assumes one average width: three letters at 20
// pixels give 3 * 20 * 0.58 = 34.8, or 37.2 in bold.
float Estimate(std::string_view text, int pixelSize, bool bold) {
  size_t letters = 0;
  for (size_t i = 0; i < text.size();
       i += TextLayout::Utf8Length(static_cast<unsigned char>(text[i])))
    ++letters;
  return static_cast<float>(letters) * pixelSize * (bold ? 0.62f : 0.58f);
}

}  // namespace

float Font::MeasureTerminated(std::string_view text, int pixelSize, bool bold) {
  if (text.empty()) return 0.f;
  ++F().measures;
  if (TTF_Font* f = FontAccess::Get(pixelSize, bold)) {
    int w = 0, h = 0;
    // SDL_ttf reads up to the NUL and ignores the view's length, so a view into the middle of a
    // longer string would be measured too wide. Such views must go through Measure.
    if (TTF_SizeUTF8(f, text.data(), &w, &h) == 0) return static_cast<float>(w);
  }
  return Estimate(text, pixelSize, bold);
}

float Font::Measure(std::string_view text, int pixelSize, bool bold) {
  if (text.empty()) return 0.f;
  // Shared by all calls and overwritten by each, which is one reason measuring must stay on one
  // thread.
  static std::string buffer;
  buffer.assign(text);
  return MeasureTerminated(buffer, pixelSize, bold);
}

float Font::LineHeight(int pixelSize, bool bold) {
  if (TTF_Font* f = FontAccess::Get(pixelSize, bold))
    return static_cast<float>(TTF_FontLineSkip(f));
  return pixelSize * 1.17f;
}

void Font::CloseAll() {
  for (auto& [key, open] : F().fonts)
    if (open.font) TTF_CloseFont(open.font);
  F().fonts.clear();
  // Tells holders of cached layouts that their measurements are stale. SDL_ttf itself stays
  // initialised, so the next Get simply reopens the face it needs.
  ++F().generation;
}

uint64_t Font::Generation() { return F().generation; }

}  // namespace qf
