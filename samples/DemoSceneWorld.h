#pragma once

namespace qf {
class GameObject;
class Scene;
}  // namespace qf

// The world dressing of the demo scene: camera, background, platform art over the demo's
// bodies, an animated dog, the cat and a bee, coins and particle effects.
void BuildDemoWorld(qf::Scene& scene);
// Gives a falling demo crate its look.
void DecorateDemoCrate(qf::GameObject& crate);
