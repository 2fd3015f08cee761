// libFuzzer target of the local game services' saved-game file (<name>.savedgame in the cloud
// folder, read by ReadGame before every open, read and commit). ReadGame is private to its file,
// so the file is compiled into this target. Properties checked:
//   nothing crashes or throws; a file that does not read is refused with one line naming the
//   saved game;
//   a game that reads is written back by WriteGame and reads again as the same game.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/LocalGameServices.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "saved game reading";
  const std::string text(reinterpret_cast<const char*>(data), size);
  qf::ServiceStore store("");  // in memory
  std::string error;
  if (!store.Write("fuzz.savedgame", text, error))
    fuzzing::Broken(Reader, "the memory store refused a write", text, error);
  qf::StoredGame game;
  bool ok = false;
  try {
    ok = qf::ReadGame(store, "fuzz", game, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text);
  if (!ok) {
    if (error.find("\"fuzz\"") == std::string::npos)
      fuzzing::Broken(Reader, "the error does not name the saved game", text, error);
    return 0;
  }
  if (!game.exists) fuzzing::Broken(Reader, "a file that is there reads as no game", text);
  std::string written;
  try {
    if (!qf::WriteGame(store, "fuzz", game, error))
      fuzzing::Broken(Reader, "a game that read cannot be written back", text, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "writing a game that read threw", text, e.what());
  }
  qf::StoredGame again;
  if (!qf::ReadGame(store, "fuzz", again, error))
    fuzzing::Broken(Reader, "a game written back does not read", text, error);
  if (again.revision != game.revision || again.bytes != game.bytes ||
      again.description != game.description || again.modified != game.modified ||
      !(again.played == game.played))
    fuzzing::Broken(Reader, "a game written back reads as another game", text);
  return 0;
}
