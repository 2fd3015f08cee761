/*
 * Owns the SDL window or offscreen surface, its renderer and the textures uploaded through it, and
 * runs each frame from BeginFrame to EndFrame. Drawing goes through SetClip and Geometry, which
 * call SDL at once or, on a deferred headless display, append to the `building` record. EndFrame
 * makes that record the `presented` one, and Replay rasterizes it when LastFrame wants pixels or a
 * texture is about to go. PumpEvents feeds window events to HandleEvent, which passes on keys,
 * pauses and quit requests.
 */
#include "engine/render/Display.h"

#include "engine/render/detail/DisplaySdl.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/detail/BitmapIo.h"

namespace qf {

namespace {
// The first display that got a renderer. Its destructor clears this, and a later display doesn't
// take over while it is set.
Display* mainDisplay = nullptr;

KeyCode KeyFromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_p:
      return KeyCode::P;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_F5:
      return KeyCode::F5;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    default:
      return KeyCode::None;
  }
}
}  // namespace

Display* Display::Main() { return mainDisplay; }

// Failures are logged, not thrown: `renderer` stays null, Ok returns false, and the frame and
// drawing calls return early.
Display::Display(const DisplayOptions& o)
    : options(o), safeArea(o.safeArea), native(std::make_unique<Native>()) {
  // References into `native`, so that what is created below is stored there at once and the
  // destructor finds it after an early return.
  SDL_Window*& window = native->window;
  SDL_Surface*& offscreen = native->offscreen;
  SDL_Renderer*& renderer = native->renderer;
  options.width = std::clamp(options.width, 16, 8192);
  options.height = std::clamp(options.height, 16, 8192);
  if (options.headless) {
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (offscreen) renderer = SDL_CreateSoftwareRenderer(offscreen);
    if (!renderer)
      Log::Error(std::string("The offscreen renderer couldn't be created: ") + SDL_GetError());
  } else {
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("The video system couldn't start: ") + SDL_GetError());
        return;
      }
      // The destructor shuts video down only if it was started here, so a subsystem that was
      // already running is left alone.
      ownsVideo = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      Log::Error(std::string("The window couldn't be created: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) Log::Error(std::string("The renderer couldn't be created: ") + SDL_GetError());
  }
  if (renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!mainDisplay) mainDisplay = this;
  }
  // A window must show each frame, so only a headless display may put off drawing.
  native->deferred = options.headless && !options.drawEveryFrame && renderer;
}

Display::~Display() {
  if (mainDisplay == this) mainDisplay = nullptr;
  // SDL_DestroyRenderer frees the textures it still has, so they go first. The offscreen surface
  // is the software renderer's target and must outlive it, and video stops last.
  for (SDL_Texture* t : native->textures) SDL_DestroyTexture(t);
  native->textures.clear();
  if (native->renderer) SDL_DestroyRenderer(native->renderer);
  if (native->window) SDL_DestroyWindow(native->window);
  if (native->offscreen) SDL_FreeSurface(native->offscreen);
  if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::Ok() const { return native->renderer != nullptr; }

int Display::OutputWidth() const {
  // The requested size is the answer when there is no renderer or SDL can't tell.
  int w = options.width, h = options.height;
  if (native->renderer) SDL_GetRendererOutputSize(native->renderer, &w, &h);
  return w;
}

int Display::OutputHeight() const {
  int w = options.width, h = options.height;
  if (native->renderer) SDL_GetRendererOutputSize(native->renderer, &w, &h);
  return h;
}

float Display::UiScale() const {
  // The smaller ratio makes the whole reference area fit: 1080 x 2400 gives min(1, 1.25) = 1, and
  // 540 x 960 gives 0.5.
  return std::min(OutputWidth() / float(kUiWidth), OutputHeight() / float(kUiHeight));
}

PixelRect Display::UiViewport() const { return PixelRect{0, 0, OutputWidth(), OutputHeight()}; }

void Display::CountDrawCall(int n) { drawCalls += n; }

void Display::PumpEvents() {
  if (options.headless) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) DisplayAccess::HandleEvent(*this, e);
}

void DisplayAccess::HandleEvent(Display& d, const SDL_Event& e) {
  // Listeners get the raw event before any state here changes, including the kinds the switch
  // ignores.
  d.native->onSdlEvent.Raise(e);
  bool& minimized = d.minimized;
  bool& focusLost = d.focusLost;
  bool& focusPaused = d.focusPaused;
  Engine* engine = Engine::Get();
  switch (e.type) {
    case SDL_QUIT:
      if (engine) engine->RequestQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key reports one press and one release.
      if (!e.key.repeat) Input::SetKeyState(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost = false;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimized = true;
      // Already paused by a focus loss, the pause below won't run again: write here.
      if (engine) engine->FlushPreferences();
      break;
    case SDL_APP_TERMINATING:
      if (engine) {
        // Saved before the quit is requested, as the system may end the process before the loop
        // can act on it.
        engine->FlushPreferences();
        engine->RequestQuit();
      }
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimized = false;
      break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      d.onTexturesLost.Raise();
      break;
    default:
      break;
  }
  // Two causes share one notification: minimizing and then losing focus pauses once, and the
  // resume comes only when both are over. `focusPaused` holds the last result, so that only a
  // change is passed on.
  bool pause = minimized || focusLost;
  if (pause != focusPaused) {
    focusPaused = pause;
    if (engine) engine->NotifyPause(pause);
  }
}

namespace {

// Draws a record in the order it was made, since clips and viewports affect the commands after
// them. The textures it names must still exist.
void Replay(SDL_Renderer* renderer, const FrameRecord& frame) {
  using Kind = FrameRecord::Command::Kind;
  for (const FrameRecord::Command& c : frame.commands) switch (c.kind) {
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderClear(renderer);
        break;
      case Kind::Viewport:
        SDL_RenderSetViewport(renderer, c.whole ? nullptr : &c.rect);
        break;
      case Kind::Clip:
        SDL_RenderSetClipRect(renderer, c.whole ? nullptr : &c.rect);
        break;
      case Kind::Geometry:
        // Indices count from the command's own first vertex, so they are used as recorded once the
        // vertex pointer is moved on.
        SDL_RenderGeometry(renderer, c.texture, frame.vertices.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), frame.indices.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        break;
    }
  // SDL queues draw calls; presenting also flushes them to the offscreen surface, which LastFrame
  // reads next.
  SDL_RenderPresent(renderer);
}

void RecordWholeViewport(FrameRecord& frame) {
  FrameRecord::Command c;
  c.kind = FrameRecord::Command::Kind::Viewport;
  frame.commands.push_back(c);
}

}  // namespace

// A null `clip` removes clipping. When deferred, the rectangle is copied into the record, so the
// caller's may go out of scope.
void DisplayAccess::SetClip(Display& d, const SDL_Rect* clip) {
  if (!d.native->renderer) return;
  if (!d.native->deferred) {
    SDL_RenderSetClipRect(d.native->renderer, clip);
    return;
  }
  FrameRecord::Command c;
  c.kind = FrameRecord::Command::Kind::Clip;
  c.whole = clip == nullptr;
  if (clip) c.rect = *clip;
  d.native->building.commands.push_back(c);
}

// When deferred, vertices and indices are copied into the frame's shared arrays, so the caller may
// reuse its buffers on return. The texture is kept only as a pointer and has to live until the
// replay.
void DisplayAccess::Geometry(Display& d, SDL_Texture* texture, const SDL_Vertex* vertices,
                             int vertexCount, const int* indices, int indexCount) {
  if (!d.native->renderer || vertexCount <= 0) return;
  if (!d.native->deferred) {
    SDL_RenderGeometry(d.native->renderer, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  FrameRecord& f = d.native->building;
  FrameRecord::Command c;
  c.kind = FrameRecord::Command::Kind::Geometry;
  c.texture = texture;
  // Offsets are taken before the append. After a quad of 4 vertices and 6 indices, the next
  // command starts at vertex 4 and index 6.
  c.firstVertex = f.vertices.size();
  c.vertexCount = static_cast<size_t>(vertexCount);
  c.firstIndex = f.indices.size();
  c.indexCount = indices ? static_cast<size_t>(std::max(indexCount, 0)) : 0;
  f.vertices.insert(f.vertices.end(), vertices, vertices + vertexCount);
  if (indices) f.indices.insert(f.indices.end(), indices, indices + c.indexCount);
  f.commands.push_back(c);
}

void Display::BeginFrame(Rgba clear) {
  drawCalls = 0;
  SDL_Renderer* renderer = native->renderer;
  if (!renderer) return;
  if (native->deferred) {
    FrameRecord& f = native->building;
    f.Reset();
    RecordWholeViewport(f);
    FrameRecord::Command c;
    c.kind = FrameRecord::Command::Kind::Clear;
    c.colour = SDL_Color{clear.r, clear.g, clear.b, clear.a};
    f.commands.push_back(c);
    return;
  }
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer);
}

void Display::EndFrame() {
  SDL_Renderer* renderer = native->renderer;
  if (!renderer) return;
  // Listeners still draw into this frame and may add to drawCalls, so this comes before the record
  // and the count are taken.
  onDrawUi.Raise();
  if (native->deferred) {
    RecordWholeViewport(native->building);
    // The finished record becomes the presented one. A frame replaced before it is needed is never
    // rasterized.
    std::swap(native->presented, native->building);
    native->building.Reset();
    native->presentedDrawn = false;
    lastFrameDrawCalls = drawCalls;
    ++framesPresented;
    return;
  }
  SDL_RenderSetViewport(renderer, nullptr);
  // Read back before presenting, because SDL leaves the back buffer's contents undefined
  // afterwards. If the read fails, `lastFrame` keeps the older picture.
  if (native->window && options.keepLastFrame) {
    int w = OutputWidth(), h = OutputHeight();
    Bitmap frame(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.Data(),
                             frame.Pitch()) == 0)
      lastFrame = std::move(frame);
  }
  SDL_RenderPresent(renderer);
  lastFrameDrawCalls = drawCalls;
  ++framesPresented;
}

Bitmap Display::LastFrame() const {
  if (framesPresented == 0) return {};
  // Each frame is rasterized at most once: `presentedDrawn` makes further reads reuse the surface.
  if (native->deferred && !native->presentedDrawn) {
    Replay(native->renderer, native->presented);
    native->presentedDrawn = true;
  }
  if (native->offscreen) return BitmapIo::FromSurface(native->offscreen);
  return lastFrame;
}

bool Display::SaveScreenshot(const std::string& pngPath) {
  Bitmap frame = LastFrame();
  if (frame.Empty()) {
    Log::Error(
        "Screenshot not written: no frame has been presented" +
        std::string(native->window && !options.keepLastFrame ? " with frame capture on" : ""));
    return false;
  }
  if (!BitmapIo::SavePng(frame, pngPath)) {
    Log::Error("Screenshot not written to " + pngPath + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// The surface stays the caller's. The texture joins `textures`, the list that the destructor and
// ReleaseTexture go by.
SDL_Texture* DisplayAccess::Upload(Display& d, SDL_Surface* surface) {
  if (!d.native->renderer || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(d.native->renderer, surface);
  if (!t) {
    Log::Error(std::string("A texture couldn't be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  d.native->textures.push_back(t);
  return t;
}

GpuTexture* Display::UploadBitmap(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  // A surface over the bitmap's own pixels (SDL only reads them): no copy of a whole page.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.Data()),
                                                      bitmap.Width(), bitmap.Height(), 32,
                                                      bitmap.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Texture* t = DisplayAccess::Upload(*this, s);
  // Frees only the surface's header: one made over existing pixels doesn't own them.
  SDL_FreeSurface(s);
  return FromSdl(t);
}

void Display::ReleaseTexture(GpuTexture* texture) {
  SDL_Texture* t = ToSdl(texture);
  auto it = std::find(native->textures.begin(), native->textures.end(), t);
  if (!t || it == native->textures.end()) return;
  // The waiting frame may still name this texture, and a later Replay would use it after it is
  // destroyed. Before the first EndFrame there is no such frame.
  if (native->deferred && !native->presentedDrawn && framesPresented > 0) {
    Replay(native->renderer, native->presented);
    native->presentedDrawn = true;
  }
  native->textures.erase(it);
  SDL_DestroyTexture(t);
}

SpritePtr DisplayAccess::MakeSprite(Display& d, SDL_Surface* surface, std::string name, float ppu) {
  SDL_Texture* t = Upload(d, surface);
  if (!t) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = FromSdl(t);
  s->rect = PixelRect{0, 0, surface->w, surface->h};
  s->pixelsPerUnit = ppu;
  s->name = std::move(name);
  return s;
}

}  // namespace qf
