#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
class GameObject;
}  // namespace qf

// The short effects that make a reward, a record or a refusal felt. Each is a frame routine that
// its caller starts on a component of its own (so it ends with that component), counts real time
// (it also plays while the game is paused), ends early at the player's next tap anywhere and
// always leaves its target in its final state. Under reduced motion (ComfortSettings) nothing
// moves: every effect jumps to its end state in the frame it starts.
namespace UiEffects {

constexpr float PopSeconds = 0.45f;
constexpr float ShakeSeconds = 0.4f;
constexpr float RollSeconds = 0.8f;

// False under reduced motion.
bool Moving();

// Grows `target` from small past its size back to scale 1 (a record, a level, a tier, a card).
qf::Routine Pop(qf::Ref<qf::GameObject> target, float seconds = PopSeconds);
// Shakes `target` sideways about its place (a refused price).
qf::Routine Shake(qf::Ref<qf::GameObject> target, float seconds = ShakeSeconds);
// Counts `text` up from `from` to `to`, written by `format` (a counter rolling to what was won).
qf::Routine RollUp(qf::Ref<qf::Text> text, int from, int to, std::function<std::string(int)> format,
                   float seconds = RollSeconds);

}  // namespace UiEffects
