#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
struct QuestSO;
class QuestPopup;

// An object template of a quest element: builds one under `parent` and answers its component.
using QuestElementTemplate = std::function<QuestPopup*(qf::GameObject* parent)>;

// One quest shown in the strip or the quest log.
class QuestPopup : public qf::Component {
 public:
  bool hasSteps = false;
  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> title;
  qf::Ref<qf::Text> desctiption;
  qf::Ref<qf::GameObject> checkmark;
  qf::Ref<qf::GameObject> stepsParent;
  // Builds one step mark under its parent.
  std::function<qf::Image*(qf::GameObject* parent)> emptyImagePrefab;
  qf::SpritePtr stepDoneSprite, stepNotDoneSprite;

  // With steps: one mark per required run, the first `gamesInRowDone` of them done.
  void Init(const QuestSO& quest, int gamesInRowDone);
  void ShowCheckmark();
  int StepCount() const;
  int DoneSteps() const;
};

// A quest whose gamesInRow is exactly 1 is shown without steps; any other value with steps.
inline bool QuestShowsSteps(int gamesInRow) { return gamesInRow != 1; }
