#include "Services/LeaderboardScreen.h"

#include "LeaderboardIds.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/services/LocalPresenters.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
std::string Screens(const std::string& entry, std::vector<std::string> args = {}) {
  return LocalizedString{"Screens", entry, {}}.GetLocalizedString(args);
}
}  // namespace

namespace {
LeaderboardScreen* presenting = nullptr;  // the screen whose presenter is set
}  // namespace

void LeaderboardScreen::OnDestroy() {
  if (presenting != this) return;
  presenting = nullptr;
  LocalPresenters::Leaderboard() = nullptr;
}

void LeaderboardScreen::Awake() {
  presenting = this;
  SimplePopupUI::Awake();
  Ref<LeaderboardScreen> self(this);
  LocalPresenters::Leaderboard() = [self](const std::string& board,
                                          const std::vector<LeaderboardEntry>& top,
                                          const LeaderboardEntry& own) {
    if (LeaderboardScreen* s = self.Get()) s->ShowBoard(board, top, own);
  };
}

void LeaderboardScreen::ShowBoard(const std::string& board,
                                  const std::vector<LeaderboardEntry>& top,
                                  const LeaderboardEntry& own) {
  if (Text* t = boardText.Get())
    t->SetText(
        Screens(board == LeaderboardIds::dropper ? "leaderboardDropper" : "leaderboardJumper"));
  for (size_t i = 0; i < rows.size(); ++i) {
    Text* row = rows[i].Get();
    if (!row) continue;
    row->SetText(i < top.size()
                     ? Screens("leaderboardRow", {std::to_string(top[i].rank),
                                                  std::to_string(top[i].score), top[i].date})
                     : "");
  }
  if (GameObject* e = emptyText.Get()) e->SetActive(top.empty());
  if (Text* t = ownText.Get())
    t->SetText(own.rank > 0 ? Screens("leaderboardOwn", {std::to_string(own.score)}) : "");
  Show();
}
