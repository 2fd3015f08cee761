#pragma once
#include <functional>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
}

// The word a refused price gets: "Not enough coins" (or gems) shakes on top of every popup for
// NoticeSeconds of real time (a tap ends it early), then `then` runs, as a rule opening the
// currency shop. Nothing is paid or taken: the caller has refused the price before it asks. A
// second refusal while one shows replaces it (the first one's `then` is dropped). Lives in the
// boot scene; `instance` is null before it is built, and Refuse then runs `then` at once.
class NotEnoughNotice : public qf::Component {
 public:
  static constexpr float NoticeSeconds = 1.f;
  static NotEnoughNotice* instance;

  qf::Ref<qf::GameObject> panel;
  qf::Ref<qf::Text> text;

  static void Refuse(Currency currency, std::function<void()> then);
  void Show(Currency currency, std::function<void()> then);
  bool Showing() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  qf::Routine Run(std::function<void()> then);
  qf::RoutineHandle showing, shaking;
};
