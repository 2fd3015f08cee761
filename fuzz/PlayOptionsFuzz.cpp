// libFuzzer target of the play options (ParsePlayOptions, with --services through
// ServicesConfig::Parse). The input is the argument list, one argument per NUL-separated piece.
// Properties checked:
//   nothing crashes or throws; the answer and its one-line error agree;
//   accepted options hold only what the game can use: a size of 16..8192 both ways, insets
//   from 0 leaving at least half of the height, frames from 0, --offline and --time-url not
//   together, a --services spec that reads.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/PlayOptions.h"
#include "engine/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "play options reading";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"quillfen"};
  size_t at = 0;
  while (at <= text.size() && words.size() < 64) {
    const size_t end = text.find('\0', at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  qf::app::PlayOptions options;
  std::string error;
  bool ok = false;
  try {
    ok = qf::app::ParsePlayOptions(static_cast<int>(words.size()), argv.data(), options, error);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  fuzzing::CheckAnswer(Reader, ok, error, text);
  if (!ok) return 0;
  if (options.width < 16 || options.width > 8192 || options.height < 16 || options.height > 8192)
    fuzzing::Broken(Reader, "an accepted size no output can have", text);
  if (options.safeTop < 0 || options.safeBottom < 0 ||
      2 * (static_cast<int64_t>(options.safeTop) + options.safeBottom) > options.height)
    fuzzing::Broken(Reader, "accepted insets that leave less than half of the height", text);
  if (options.frames && *options.frames < 0)
    fuzzing::Broken(Reader, "an accepted negative number of frames", text);
  if (options.offline && !options.timeUrls.empty())
    fuzzing::Broken(Reader, "--offline accepted with --time-url", text);
  if (!options.services.empty()) {
    qf::ServicesConfig check;
    std::string why;
    if (!qf::ServicesConfig::Parse(options.services, check, why))
      fuzzing::Broken(Reader, "an accepted --services spec does not read", text, why);
  }
  return 0;
}
