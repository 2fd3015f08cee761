#pragma once

namespace qf {

class Camera;
class Display;
class Engine;

// Draws the world as the main camera sees it: every enabled SpriteRenderer and ParticleSystem,
// sorted by sorting order (ties: creation order), culled to the view, batched per texture.
class WorldRenderer {
 public:
  struct Stats {
    int sprites = 0;    // drawn (after culling)
    int particles = 0;  // drawn
    int culled = 0;
    int drawCalls = 0;  // world draw calls of the frame
  };

  static Stats Draw(Display& display, const Camera& camera);
  // One whole frame: clear with the camera's colour, the world, the UI hook, present.
  static void RenderFrame(Display& display);
  // Hooks the display into an engine: events pumped at the start of each frame, a frame
  // drawn at its render step. Detach before destroying either.
  static void Attach(Engine& engine, Display& display);
  static void Detach();
  static const Stats& LastStats();
};

}  // namespace qf
