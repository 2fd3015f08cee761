/*
 * Plays child tweens and callbacks along one shared timeline. The building calls adopt a tween,
 * work out its start and file it into the sorted items. Playback arrives through Tween::Goto,
 * whose Render call moves the children to their own local times, again with Goto. The last
 * position is remembered and decides whether a step runs forward or backward.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace qf {

bool Sequence::Adopt(const TweenPtr& tween) {
  if (!tween || tween.get() == this || tween->parent || tween->started || tween->killed)
    return false;
  tween->parent = this;
  if (tween->loops < 0) tween->loops = 1;  // an endless child would never let the sequence end
  return true;
}

void Sequence::Place(float start, TweenPtr tween, std::function<void()> callback) {
  Item item;
  item.start = std::max(0.f, start);
  item.tween = std::move(tween);
  item.callback = std::move(callback);
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](float s, const Item& i) { return s < i.start; });
  items.insert(at, std::move(item));
}

Sequence& Sequence::Append(TweenPtr tween) {
  if (!Adopt(tween)) return *this;
  // Both lengths are read before Place takes the tween, since the item would otherwise count
  // towards its own start.
  const float start = Duration();
  const float full = tween->FullDuration();
  lastStart = start;
  tail = start + full;
  Place(start, std::move(tween));
  return *this;
}

// Insert sets lastStart to the same value again, so several joins in a row start together.
Sequence& Sequence::Join(TweenPtr tween) { return Insert(lastStart, std::move(tween)); }

Sequence& Sequence::Insert(float time, TweenPtr tween) {
  if (!Adopt(tween)) return *this;
  lastStart = std::max(0.f, time);
  Place(lastStart, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Counts from Duration(), not from tail, so a joined item that outlasts the appended ones is
  // waited for: tail 2, an item ending at 5 and a 1 second interval give 6.
  tail = Duration() + std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(Duration(), std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  Place(time, nullptr, std::move(fn));
  return *this;
}

float Sequence::Duration() const {
  float end = tail;
  for (const Item& i : items) {
    float len = 0.f;
    if (i.tween) len = i.tween->FullDuration();
    end = std::max(end, i.start + len);
  }
  return end;
}

void Sequence::Rewind() {
  Tween::Rewind();
  RestartLoop();
}

void Sequence::RestartLoop() {
  for (Item& i : items) {
    i.fired = false;
    if (i.tween) i.tween->Rewind();
  }
  // At 0 the next Render takes the forward branch, which replays the rewound children from their
  // start.
  timeline = 0.f;
}

void Sequence::Render(float t, float eased) {
  const float d = Duration();
  // The sequence's own ease bends the time its children see: halfway through 4 seconds, InQuad
  // puts them at 1 second.
  const float to = d > 0.f ? eased * d : t;
  const auto self = shared_from_this();  // a callback may drop the last owner
  // A child still to drive: not killed, and its target alive (otherwise it is killed now).
  auto drivable = [](Tween& child) {
    if (child.killed) return false;
    if (child.IsTargetAlive()) return true;
    child.killed = true;
    child.RaiseKill();
    return false;
  };
  if (to >= timeline) {
    // Index loop: callbacks cannot add items, but keep it robust against reentrancy anyway.
    for (size_t k = 0; k < items.size() && !killed; ++k) {
      Item& i = items[k];
      if (i.start > to + 1e-4f) break;  // the same tolerance as Tween::Goto
      if (!i.tween) {
        // Cleared only by RestartLoop, so later passes of a Yoyo sequence do not raise the
        // callback again.
        if (!i.fired) {
          i.fired = true;
          if (i.callback) i.callback();
        }
        continue;
      }
      Tween& child = *i.tween;
      if (!drivable(child)) continue;
      child.Goto(std::min(std::max(0.f, to - i.start), child.FullDuration()));
    }
  } else {
    // Last item first, so that of two children driving the same value the earlier one writes last.
    // Otherwise the later child's start value would cover it.
    for (size_t k = items.size(); k-- > 0 && !killed;) {
      Item& i = items[k];
      if (!i.tween || i.start > timeline) continue;
      Tween& child = *i.tween;
      if (!drivable(child)) continue;
      child.Goto(std::max(0.f, to - i.start));
    }
  }
  timeline = to;
}

}  // namespace qf
