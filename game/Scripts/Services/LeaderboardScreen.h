#pragma once
#include <string>
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/services/GameServices.h"

namespace qf {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace qf
class ServicesManager;

// The local game services' leaderboard screen (assets/ui/LeaderboardScreen.json): one tab per
// mode; the board's top entries, then, after a gap row, the entries around the player's own when
// the top does not reach it; the player's own row highlighted, and its rank, score and date under
// the list. Dates follow the selected language. While one lives it is the services' presenter
// (LocalPresenters::Leaderboard).
class LeaderboardScreen : public SimplePopupUI {
 public:
  // Made with the services manager it asks for boards, which outlives it.
  explicit LeaderboardScreen(ServicesManager& services) : services(services) {}

  static constexpr size_t RowCount = 12;

  // One line of the list: an entry, or the gap between the top and the rows around the player.
  struct Line {
    qf::LeaderboardEntry entry;
    bool gap = false;
    bool own = false;
  };
  // The lines shown for a board, at most `count`: the top entries, a gap when the rows around
  // the player do not follow on, those rows (the ones the top already holds left out), and the
  // player's own entry when neither list holds it. Too many lines give up top entries from the
  // bottom of the top, then the farthest rows around the player, never the player's own.
  static std::vector<Line> Compose(const std::vector<qf::LeaderboardEntry>& top,
                                   const qf::LeaderboardEntry& own,
                                   const std::vector<qf::LeaderboardEntry>& aroundPlayer,
                                   size_t count);
  // "YYYY-MM-DD" in the selected language's form; any other text as it is.
  static std::string FormatDate(const std::string& date);

  // Set by the scene builder.
  qf::Ref<qf::Text> ownText;
  qf::Ref<qf::GameObject> emptyText;
  qf::Ref<qf::RectTransform> jumperTab, dropperTab;
  qf::Ref<qf::Image> jumperTabImage, dropperTabImage;
  std::vector<qf::Ref<qf::Text>> rows;                 // "LeaderboardScreenRow0" …
  std::vector<qf::Ref<qf::GameObject>> rowHighlights;  // "LeaderboardScreenRowHighlights0" …

  void ShowBoard(const std::string& board, const std::vector<qf::LeaderboardEntry>& top,
                 const qf::LeaderboardEntry& own,
                 const std::vector<qf::LeaderboardEntry>& aroundPlayer = {});
  // Bound to the tabs: 0 = jumper, any other value = dropper. Selects the tab, empties the list
  // and asks the game services for that mode's board; an answer for another board that arrives
  // meanwhile is dropped. Without a signed-in player the list stays empty.
  void ChangeTab(int tab);
  // The selected tab (0 jumper, 1 dropper).
  int Tab() const { return tab; }
  // The index of the highlighted row; -1 when none is.
  int HighlightedRow() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  ServicesManager& services;
  void SelectTab(int tab);
  void ClearRows();

  int tab = 0;
  std::string awaitedBoard;    // the board a tab asked for, until it arrives
  bool tabLooksTaken = false;  // the tab sizes and pictures below, read on the first selection
  qf::Vector2 activeTabSize{}, inactiveTabSize{};
  qf::SpritePtr activeTabSprite, inactiveTabSprite;
};
