#pragma once
#include <vector>

#include "UI/Quests/QuestPopup.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class GameManager;
class QuestManager;
class SaveManager;
struct QuestSO;

// The strip that slides the active quests in when a run starts, and the quests completed or
// advanced when its summary is reached. Each element starts (n + 1) screen widths to the right;
// the strip then moves left one screen width per step, so every step brings the next element to
// where the previous one stood and the last step carries the last one out. An element carried
// out is deactivated at the end of its step, so nothing of the strip is laid out or drawn off
// screen once it has passed.
//
// The strip never takes a tap (the builder gives it a group that lets pointer input through) and
// never hides the run's own controls: it sits `topInset` below the safe top, under the HUD's top
// row, and while the pause, respawn or death screen shows it docks `bottomInset` above the safe
// bottom, below their cards and clear of their titles. Its place follows the safe area every
// frame. Made with the run manager and the quest manager of its scene and the save manager, which
// outlive it.
class QuestsShower : public qf::Component {
 public:
  QuestsShower(GameManager& game, QuestManager& quests, SaveManager& save)
      : game(game), quests(quests), save(save) {}

  static constexpr float SlideTime = 0.2f;
  static constexpr float BounceTime = 0.8f * SlideTime;

  bool showQuestsOnStart = true;
  bool showCompletedQuestsOnFinish = true;
  QuestElementTemplate questElement, questElementWithSteps;
  // The width one step moves; the strip's own parent width when 0.
  float screenWidth = 0.f;
  // Canvas units from the safe top to the strip's top edge (the HUD's row ends 210 below it).
  float topInset = 230.f;
  // Canvas units from the safe bottom to the strip's bottom edge while a run card shows.
  float bottomInset = 40.f;

  void ShowQuestsOnStart();
  void ShowCompletedQuestsOnFinish(const std::vector<const QuestSO*>& quests,
                                   const std::vector<int>& gamesInRowDone);
  void ShowQuests(const std::vector<const QuestSO*>& quests, const std::vector<int>& gamesInRowDone,
                  bool completed);
  qf::Routine SlideInQuestElements(int reps, float waitTime);

  // The elements of the last showing, in order.
  const std::vector<qf::Ref<QuestPopup>>& Elements() const { return elements; }

  // True while the pause, respawn or death screen shows (the strip then docks at the bottom).
  bool RunCardShowing() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  GameManager& game;
  QuestManager& quests;
  SaveManager& save;
  float Width() const;
  void ClearElements();
  void Dock();

  std::vector<qf::Ref<QuestPopup>> elements;
  // Subscriptions, so that a manager gone first at the scene's end is left alone.
  qf::Event<>::Subscription gameStarts;
  qf::Event<std::vector<const QuestSO*>, std::vector<int>>::Subscription questsCompleted;
  qf::RoutineHandle sliding;
  float restX = 0.f;
  bool restKnown = false;
};
