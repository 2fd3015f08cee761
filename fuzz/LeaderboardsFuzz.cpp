// libFuzzer target of the local boards' file (leaderboards.json in the data folder, read by
// LocalLeaderboards::Read for `quillfen leaderboard` and by the local game services). Properties
// checked for both of the game's boards:
//   nothing crashes or throws; the answer and its one-line error agree, and the error names
//   the file;
//   an accepted board holds at most the kept number of entries, best first, ranked 1, 2, 3 …

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "LeaderboardIds.h"
#include "engine/services/LocalProviders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "leaderboards reading";
  static const fuzzing::Scratch scratch("boards");
  const std::string text(reinterpret_cast<const char*>(data), size);
  scratch.Write(qf::LocalLeaderboards::FileName, text);
  for (const char* board : {LeaderboardIds::jumper, LeaderboardIds::dropper}) {
    std::vector<qf::LeaderboardEntry> entries;
    std::string error;
    bool ok = false;
    try {
      ok = qf::LocalLeaderboards::Read(scratch.Path(), board, entries, error);
    } catch (const std::exception& e) {
      fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
    }
    fuzzing::CheckAnswer(Reader, ok, error, text);
    if (!ok) {
      if (error.find(qf::LocalLeaderboards::FileName) == std::string::npos)
        fuzzing::Broken(Reader, "the error does not name the file", text, error);
      continue;
    }
    if (entries.size() > qf::LocalLeaderboards::KeptEntries)
      fuzzing::Broken(Reader, "more entries than a board keeps", text, board);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].rank != static_cast<int>(i) + 1)
        fuzzing::Broken(Reader, "an entry's rank is not its place", text, board);
      if (i > 0 && entries[i].score > entries[i - 1].score)
        fuzzing::Broken(Reader, "a board is not best first", text, board);
    }
  }
  return 0;
}
