#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace qf {

// A timeline of tweens, intervals and callbacks. Added tweens belong to the sequence from then on
// (the manager stops stepping them); their delay and loops must be set before they are added,
// because their place on the timeline is computed then. At one moment of the timeline, items run
// in the order they were added. A child whose target dies is skipped; the sequence itself dies
// only with its own target. Build the whole sequence in the frame it is created.
class Sequence : public Tween {
 public:
  Sequence() : Tween(Ease::Linear) {}

  // At the end of the timeline.
  Sequence& Append(TweenPtr tween);
  // At the start of the item added last by Append or Insert (or at 0).
  Sequence& Join(TweenPtr tween);
  // At `time` seconds from the sequence's start.
  Sequence& Insert(float time, TweenPtr tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  float Duration() const override;
  void Rewind() override;

 protected:
  void Render(float t, float eased) override;
  void RestartLoop() override;

 private:
  struct Item {
    float start = 0.f;
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  bool Adopt(const TweenPtr& tween);
  // Puts a tween or a callback in start order, after the items that start at the same time.
  void Place(float start, TweenPtr tween, std::function<void()> callback = {});

  std::vector<Item> items;  // kept sorted by start, stable for equal starts
  float tail = 0.f;         // end of the timeline from appends and intervals
  float lastStart = 0.f;
  float timeline = 0.f;  // where the children were last put
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace qf
