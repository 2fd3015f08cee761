/*
 * Owns the running top-level tweens and steps them from an engine event. New tweens wait in
 * `added` until the next Update moves them into `tweens`, so the list being stepped does not grow
 * under the loop. Tweens adopted by a sequence, finished or killed are skipped and swept out once
 * the loop is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

namespace qf {

TweenManager& TweenManager::Main() {
  static TweenManager manager;
  return manager;
}

void TweenManager::HookEngine() {
  if (hook.Active()) return;
  Engine* engine = Engine::Get();
  if (!engine) return;
  // Add calls this before it queues its tween, so the new tween is not dropped with the old ones.
  if (hooked) KillAll();  // whatever is left belongs to an engine that is gone
  hooked = true;
  hook = engine->afterRoutines.Subscribe(
      [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void TweenManager::Add(TweenPtr tween) {
  if (!tween) return;
  HookEngine();
  added.push_back(std::move(tween));
}

void TweenManager::Update(float gameDelta, float realDelta) {
  if (updating) return;
  updating = true;
  for (auto& t : added) tweens.push_back(std::move(t));
  added.clear();
  // Index loop over a list that only grows at the end while stepping (Add goes to `added`).
  for (size_t k = 0; k < tweens.size(); ++k) {
    // The copy keeps the tween alive while its callbacks run, even if they empty the list.
    TweenPtr t = tweens[k];
    if (!t || t->parent || t->killed) continue;
    if (!t->IsTargetAlive()) {
      t->killed = true;
      t->RaiseKill();
      continue;
    }
    // A tween killed by its own callback has already raised OnKill, so only a completed one is
    // handled here.
    if (!t->Advance(t->realTime ? realDelta : gameDelta) && !t->killed) {
      t->killed = true;  // completed
      t->RaiseKill();
    }
  }
  std::erase_if(tweens, [](const TweenPtr& t) { return !t || t->parent || t->killed; });
  updating = false;
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (auto* list : {&tweens, &added}) {
    // Callbacks may add tweens and so reallocate the list. The second snapshot is taken after the
    // first pass, so tweens for this target that were added during that pass are killed too.
    std::vector<TweenPtr> snapshot = *list;
    for (auto& t : snapshot) {
      if (t && !t->parent && !t->killed && t->target == target) {
        t->Kill(complete);
        ++n;
      }
    }
  }
  // During a step, erasing would shift the indexes Update is walking; it sweeps `tweens` itself.
  if (!updating) {
    std::erase_if(tweens, [](const TweenPtr& t) { return t->killed; });
    std::erase_if(added, [](const TweenPtr& t) { return t->killed; });
  }
  return n;
}

void TweenManager::KillAll() {
  std::vector<TweenPtr> all = std::move(tweens);
  all.insert(all.end(), added.begin(), added.end());
  tweens.clear();
  added.clear();
  for (auto& t : all) {
    // The flag still matters to code that holds its own pointer: IsActive() answers false from
    // here on.
    if (t) t->killed = true;  // no callbacks: their owners may be gone already
  }
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (auto* list : {&tweens, &added})
    for (auto& t : *list)
      if (t && !t->parent && !t->killed) ++n;
  return n;
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto* list : {&tweens, &added})
    for (auto& t : *list)
      if (t && !t->parent && !t->killed && t->target == target) return true;
  return false;
}

}  // namespace qf
