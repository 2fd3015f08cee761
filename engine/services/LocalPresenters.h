#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/GameServices.h"

namespace qf {

// What the local providers need from the game's screens: they draw nothing themselves. Each
// presenter is set by the scene that owns the screen and cleared when it goes. Without an ad
// presenter (a tool or a fixture without the boot scene) an ad counts as watched to its end at
// once; without a consent presenter the form's showing reports an error; without a leaderboard
// presenter the board is only logged. Main thread.
class LocalPresenters {
 public:
  // A house ad over everything. `onClosed(earned)` runs once, when the viewer closes it; earned is
  // true only for a rewarded ad watched to its end. Answers false when it cannot show now.
  using AdPresenter = std::function<bool(AdKind kind, std::function<void(bool earned)> onClosed)>;
  // The consent form; `onAnswered(accepted)` runs once.
  using ConsentPresenter = std::function<bool(std::function<void(bool accepted)> onAnswered)>;
  // The leaderboard screen of `board`: its top entries (best first), the player's own best (rank
  // 0: none) and the entries around the player's own, ascending by rank, for a board whose top
  // entries do not reach the player (empty otherwise; the local boards hold only this device's
  // scores and always pass it empty).
  using LeaderboardPresenter = std::function<void(
      const std::string& board, const std::vector<LeaderboardEntry>& top,
      const LeaderboardEntry& own, const std::vector<LeaderboardEntry>& aroundPlayer)>;

  static AdPresenter& Ad();
  static ConsentPresenter& Consent();
  static LeaderboardPresenter& Leaderboard();
};

}  // namespace qf
