#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

// The platform's game services (sign-in, leaderboards, saved games), as the game uses them.
// Callbacks run on the main thread.
//
// A phone binding provides: activation; silent and interactive sign-in answering a status;
// whether the local user is signed in; reporting a score to a board id (a success flag);
// showing the platform's leaderboard screen of a board; saved games: open by name with a data
// source and a conflict strategy (a status and the game's metadata), read its bytes, commit bytes
// with a metadata change (a status and the new metadata). Only Success is told apart from the
// other statuses by the game.
enum class SignInStatus { Success, Canceled, InternalError };
enum class SavedGameRequestStatus {
  Success,
  TimeoutError,
  AuthenticationError,
  BadInputError,
  InternalError
};
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string filename;
  std::string description;
  // The play behind this version, as its writer reported it (0 when it reported none).
  double totalTimePlayedSeconds = 0.0;
  int64_t lastModifiedUnixMs = 0;
  bool isOpen = false;
  // What the open saw of the stored game (the provider's own revision counter).
  uint64_t revision = 0;
  ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime;
};

// Only the fields that are set change.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<double> totalTimePlayedSeconds;
};

// One board line: rank from 1, the score, and the UTC date it was reported ("YYYY-MM-DD"); the
// player's name where the board keeps names (empty on the local board).
struct LeaderboardEntry {
  int rank = 0;
  int64_t score = 0;
  std::string date;
  std::string name;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(SignInStatus)> onSignedIn) = 0;
  virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> onSignedIn) = 0;
  virtual bool IsAuthenticated() const = 0;

  virtual void ReportScore(int64_t score, const std::string& board,
                           std::function<void(bool)> onReported) = 0;
  virtual void ShowLeaderboardUI(const std::string& board) = 0;

  using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   OpenCallback onOpened) = 0;
  virtual void ReadBinaryData(
      const SavedGameMetadata& game,
      std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> onRead) = 0;
  // A commit over another device's version (one this device has neither read nor written) is a
  // conflict settled by the open's strategy; the answer then carries the version that stays.
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& change,
                            std::vector<uint8_t> bytes, OpenCallback onCommitted) = 0;
  // The app quits or goes to the background, where a phone may end it without a word: the
  // saved-game requests made so far, and those their callbacks make, finish now, and their
  // callbacks run before this returns. Main thread.
  virtual void FinishSavedGameRequests() = 0;
};

}  // namespace qf
