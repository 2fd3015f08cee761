#pragma once
#include <string>
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "engine/services/GameServices.h"

namespace qf {
class GameObject;
class Text;
}  // namespace qf

// The local game services' leaderboard screen (assets/ui/LeaderboardScreen.json): the top entries
// of one board and the player's own best. While one lives it is the services' presenter
// (LocalPresenters::Leaderboard).
class LeaderboardScreen : public SimplePopupUI {
 public:
  static constexpr size_t RowCount = 10;

  // Set by the scene builder.
  qf::Ref<qf::Text> boardText, ownText;
  qf::Ref<qf::GameObject> emptyText;
  std::vector<qf::Ref<qf::Text>> rows;  // "LeaderboardScreenRow0" …

  void ShowBoard(const std::string& board, const std::vector<qf::LeaderboardEntry>& top,
                 const qf::LeaderboardEntry& own);

  void Awake() override;
  void OnDestroy() override;
};
