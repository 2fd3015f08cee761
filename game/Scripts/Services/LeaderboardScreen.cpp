/*
 * Shows a mode's leaderboard in a fixed set of row widgets. ChangeTab asks the services manager
 * for a board and notes its id in `awaitedBoard`; the answer reaches ShowBoard through the
 * presenter set in Awake, and a stale one is dropped there. ShowBoard has Compose choose and order
 * the lines, then writes them into the rows. Compose works on its arguments alone, so it needs no
 * screen.
 */
#include "Services/LeaderboardScreen.h"

#include <algorithm>
#include <cctype>

#include "LeaderboardIds.h"
#include "Services/ServicesManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/services/LocalPresenters.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
std::string Screens(const std::string& entry, std::vector<std::string> args = {}) {
  return LocalizedString{"Screens", entry, {}}.GetLocalizedString(args);
}

LeaderboardScreen* presenting = nullptr;  // the screen whose presenter is set

// Gap lines carry only a default entry, so they are skipped rather than compared by rank.
bool Holds(const std::vector<LeaderboardScreen::Line>& lines, int rank) {
  return std::any_of(lines.begin(), lines.end(),
                     [rank](const auto& l) { return !l.gap && l.entry.rank == rank; });
}
}  // namespace

std::vector<LeaderboardScreen::Line> LeaderboardScreen::Compose(
    const std::vector<LeaderboardEntry>& top, const LeaderboardEntry& own,
    const std::vector<LeaderboardEntry>& aroundPlayer, size_t count) {
  // A rank of 0 or less means the player has no entry on this board.
  const bool hasOwn = own.rank > 0;
  const auto ownAt = [](std::vector<Line>& v) {
    return std::find_if(v.begin(), v.end(), [](const Line& l) { return l.own; });
  };
  std::vector<Line> head, tail;
  for (const LeaderboardEntry& e : top) head.push_back({e, false, hasOwn && e.rank == own.rank});
  // Ranks already held are left out: with a top of 1-10 and neighbours 9-13, only 11-13 go to the
  // tail.
  for (const LeaderboardEntry& e : aroundPlayer)
    if (!Holds(head, e.rank) && !Holds(tail, e.rank))
      tail.push_back({e, false, hasOwn && e.rank == own.rank});
  if (hasOwn && !Holds(head, own.rank) && !Holds(tail, own.rank)) {
    tail.push_back({own, false, true});
    // Moves the added entry to its place by rank, since the gap test and the trimming below rely
    // on rank order.
    std::stable_sort(tail.begin(), tail.end(),
                     [](const Line& a, const Line& b) { return a.entry.rank < b.entry.rank; });
  }
  // The player's own entry deep in a long top: it and its neighbours count as the rows around
  // the player.
  if (auto it = ownAt(head); it != head.end() && static_cast<size_t>(it - head.begin()) >= count) {
    const size_t p = static_cast<size_t>(it - head.begin());
    // Takes two entries on each side where they exist. With count 12, a top of 20 and the player
    // 15th, p is 14, so ranks 13-17 go to the tail and the head keeps 1-12.
    const size_t from = p >= 2 ? p - 2 : 0, to = std::min(head.size(), p + 3);
    // Must come before the resize, which would cut off the entries being copied.
    tail.insert(tail.begin(), head.begin() + static_cast<std::ptrdiff_t>(from),
                head.begin() + static_cast<std::ptrdiff_t>(to));
    head.resize(from);
    std::stable_sort(tail.begin(), tail.end(),
                     [](const Line& a, const Line& b) { return a.entry.rank < b.entry.rank; });
  }
  // Too long: the top gives up its last entries (not the player's), then the rows around the
  // player give up the one farthest from the player's own.
  auto size = [&] {
    // Worked out afresh on each call, because dropping an entry can open a gap that takes a line
    // itself.
    const bool gap =
        !tail.empty() && (head.empty() || tail.front().entry.rank > head.back().entry.rank + 1);
    return head.size() + tail.size() + (gap ? 1 : 0);
  };
  // With count 12, a top of 1-10 and neighbours 48-52 around rank 50, the size is 10 + 5 + 1 = 16;
  // four entries go, leaving 1-6, the gap and 48-52.
  while (size() > count && !head.empty() && !tail.empty() && ownAt(head) == head.end())
    head.pop_back();
  while (size() > count && !tail.empty()) {
    auto it = ownAt(tail);
    const size_t at = it == tail.end() ? 0 : static_cast<size_t>(it - tail.begin());
    if (tail.size() == 1) break;
    // Drops the end farther from the player's entry, and the front on a tie: for 48-52 around 50,
    // rank 48 goes first. When the tail lacks that entry, `at` is 0 and the last row goes.
    if (at >= tail.size() - 1 - at)
      tail.erase(tail.begin());
    else
      tail.pop_back();
  }
  while (size() > count && !head.empty()) head.pop_back();
  std::vector<Line> lines = head;
  if (!tail.empty()) {
    // Ranks that run on get no gap: after a head ending at 8, a tail starting at 9 follows
    // directly, while one starting at 10 gets the gap line.
    if (head.empty() ? tail.front().entry.rank > 1
                     : tail.front().entry.rank > head.back().entry.rank + 1)
      lines.push_back({{}, true, false});
    lines.insert(lines.end(), tail.begin(), tail.end());
  }
  if (lines.size() > count) lines.resize(count);
  return lines;
}

std::string LeaderboardScreen::FormatDate(const std::string& date) {
  // The length is tested first, so the indexing stays in range. Only the shape counts, not the
  // calendar: 1999-12-31 is split into 1999, 12 and 31, and 1999-99-99 would be split the same
  // way.
  const bool iso = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                   std::all_of(date.begin(), date.end(), [](char c) {
                     return c == '-' || std::isdigit(static_cast<unsigned char>(c));
                   });
  if (!iso) return date;
  return Screens("leaderboardDate", {date.substr(0, 4), date.substr(5, 2), date.substr(8, 2)});
}

void LeaderboardScreen::OnDestroy() {
  if (presenting != this) return;
  presenting = nullptr;
  LocalPresenters::Leaderboard() = nullptr;
}

void LeaderboardScreen::Awake() {
  presenting = this;
  SimplePopupUI::Awake();
  Ref<LeaderboardScreen> self(this);
  LocalPresenters::Leaderboard() =
      [self](const std::string& board, const std::vector<LeaderboardEntry>& top,
             const LeaderboardEntry& own, const std::vector<LeaderboardEntry>& aroundPlayer) {
        if (LeaderboardScreen* s = self.Get()) s->ShowBoard(board, top, own, aroundPlayer);
      };
}

void LeaderboardScreen::SelectTab(int t) {
  if (!tabLooksTaken) {
    // The designed screen shows the jumper tab selected.
    tabLooksTaken = true;
    // Read once, before the code below first changes the widgets; later the two looks may already
    // be swapped.
    if (RectTransform* r = jumperTab.Get()) activeTabSize = r->SizeDelta();
    if (RectTransform* r = dropperTab.Get()) inactiveTabSize = r->SizeDelta();
    if (Image* i = jumperTabImage.Get()) activeTabSprite = i->Sprite();
    if (Image* i = dropperTabImage.Get()) inactiveTabSprite = i->Sprite();
  }
  tab = t == 0 ? 0 : 1;
  const bool jumper = tab == 0;
  if (RectTransform* r = jumperTab.Get()) r->SetSizeDelta(jumper ? activeTabSize : inactiveTabSize);
  if (RectTransform* r = dropperTab.Get())
    r->SetSizeDelta(jumper ? inactiveTabSize : activeTabSize);
  if (Image* i = jumperTabImage.Get()) i->SetSprite(jumper ? activeTabSprite : inactiveTabSprite);
  if (Image* i = dropperTabImage.Get()) i->SetSprite(jumper ? inactiveTabSprite : activeTabSprite);
}

void LeaderboardScreen::ClearRows() {
  for (auto& row : rows)
    if (Text* r = row.Get()) r->SetText("");
  for (auto& h : rowHighlights)
    if (GameObject* g = h.Get()) g->SetActive(false);
  if (Text* t = ownText.Get()) t->SetText("");
}

void LeaderboardScreen::ChangeTab(int t) {
  SelectTab(t);
  ClearRows();
  const GameMode mode = tab == 0 ? GameMode::jumper : GameMode::dropper;
  // Set before asking, so an answer that arrives during the call is matched too.
  awaitedBoard = ServicesManager::GetLeaderboardId(mode);
  const bool asked = services.ShowLeaderboardUI(mode);
  // No answer is due, so the id must not linger and make ShowBoard drop some other board later.
  if (!asked) awaitedBoard.clear();
  if (GameObject* e = emptyText.Get()) e->SetActive(!asked);
}

int LeaderboardScreen::HighlightedRow() const {
  // Reads the state of the highlight objects, not a stored index, and returns the first active
  // one.
  for (size_t i = 0; i < rowHighlights.size(); ++i)
    if (const GameObject* g = rowHighlights[i].Get(); g && g->ActiveSelf())
      return static_cast<int>(i);
  return -1;
}

void LeaderboardScreen::ShowBoard(const std::string& board,
                                  const std::vector<LeaderboardEntry>& top,
                                  const LeaderboardEntry& own,
                                  const std::vector<LeaderboardEntry>& aroundPlayer) {
  // A tab's board is on its way: an earlier answer for another board is stale.
  if (!awaitedBoard.empty() && board != awaitedBoard && IsShowing()) return;
  // Either the awaited board has arrived, none was awaited, or the screen is hidden and takes
  // whichever board comes.
  awaitedBoard.clear();
  // The tab follows the board id; any id but the dropper's selects the jumper tab.
  SelectTab(board == LeaderboardIds::dropper ? 1 : 0);
  // The limit is the number of row widgets, so each line has a row to go to.
  const std::vector<Line> lines = Compose(top, own, aroundPlayer, rows.size());
  // Rows past the last line are written too, because the widgets keep the text and highlight of
  // the previous board.
  for (size_t i = 0; i < rows.size(); ++i) {
    const Line* line = i < lines.size() ? &lines[i] : nullptr;
    if (Text* row = rows[i].Get()) {
      if (!line)
        row->SetText("");
      else if (line->gap)
        row->SetText(Screens("leaderboardGap"));
      else
        row->SetText(Screens("leaderboardRow",
                             {std::to_string(line->entry.rank), std::to_string(line->entry.score),
                              FormatDate(line->entry.date)}));
    }
    if (i < rowHighlights.size())
      if (GameObject* h = rowHighlights[i].Get()) h->SetActive(line && line->own);
  }
  if (GameObject* e = emptyText.Get()) e->SetActive(lines.empty());
  if (Text* t = ownText.Get())
    t->SetText(own.rank > 0
                   ? Screens("leaderboardOwn", {std::to_string(own.rank), std::to_string(own.score),
                                                FormatDate(own.date)})
                   : "");
  // When the screen is already open, as after a tab press, only its contents change.
  if (!IsShowing()) Show();
}
