#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace qf {

// The desktop providers: they really load, fail, wait, persist and answer on the services'
// worker thread, as configured (ServicesConfig). Their screens are the game's (LocalPresenters).
//
// Files: <dataDir>/consent.json (the consent answer), <dataDir>/leaderboards.json (the best
// entries of each board), <dataDir>/push-token, <dataDir>/savedgames.json (which version of each
// saved game this device last read or wrote), and one file per saved game in the cloud folder
// (<name>.savedgame; one that cannot be read is moved aside to <name>.savedgame.damaged[.n]).
std::shared_ptr<AdNetwork> MakeLocalAdNetwork(const ServicesConfig& config);
std::shared_ptr<ConsentService> MakeLocalConsent(const ServicesConfig& config);
std::shared_ptr<GameServices> MakeLocalGameServices(const ServicesConfig& config);
std::shared_ptr<PushService> MakeLocalPush(const ServicesConfig& config);

// The local boards: the best KeptEntries scores reported from this data folder. A score the
// board already holds is taken without a second entry, as a platform board takes a score that
// does not beat the player's best: a game may report its stored bests after every sign-in.
namespace LocalLeaderboards {
inline constexpr const char* FileName = "leaderboards.json";
inline constexpr size_t KeptEntries = 10;
// The entries of `board` kept in `dataDir`, best first; false with one line in `error` when the
// file cannot be read or is malformed. No file: no entries.
bool Read(const std::string& dataDir, const std::string& board,
          std::vector<LeaderboardEntry>& entries, std::string& error);
}  // namespace LocalLeaderboards

// The ad network's published test units (they always fill).
bool IsTestAdUnit(const std::string& unitId);

}  // namespace qf
