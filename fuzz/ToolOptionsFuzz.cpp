// libFuzzer target of the tool commands' argument readers: `sim`, `balance`, `time` and
// `leaderboard`. The first byte picks the command; the rest is its argument list, one argument per
// NUL-separated piece. Properties checked:
//   nothing crashes or throws; a refusal is one line;
//   accepted arguments hold only what the command can run with: counts in their ranges, a mode
//   it plays, a finite positive time limit, a calendar day, web addresses and time-outs the
//   network clock can use, and the required options present.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "_Base/SerializableDate.h"
#include "app/BalanceOptions.h"
#include "app/LeaderboardOptions.h"
#include "app/SimOptions.h"
#include "app/TimeOptions.h"

namespace {

constexpr const char* Reader = "tool options reading";

bool PlayedMode(const std::string& m) { return m == "jumper" || m == "dropper"; }

void CheckRefusal(const std::optional<std::string>& error, const std::string& text) {
  if (error && (error->empty() || error->find('\n') != std::string::npos))
    fuzzing::Broken(Reader, "a refusal that is not one line", text, *error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> args;
  size_t at = 0;
  while (args.size() < 64) {
    const size_t end = text.find('\0', at);
    args.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  try {
    switch (data[0] % 4) {
      case 0: {
        qf::app::SimOptions o;
        const auto error = qf::app::ParseSimOptions(args, o);
        CheckRefusal(error, text);
        if (!error &&
            (!PlayedMode(o.mode) || o.runs < 1 || o.runs > 100000 || !std::isfinite(o.maxSeconds) ||
             !(o.maxSeconds > 0.0) || (!o.date.empty() && !ParseCalendarDay(o.date))))
          fuzzing::Broken(Reader, "sim accepted what it cannot run", text);
        break;
      }
      case 1: {
        qf::app::BalanceOptions o;
        const auto error = qf::app::ParseBalanceOptions(args, o);
        CheckRefusal(error, text);
        if (error) break;
        bool modesOk = !o.modes.empty();
        for (const std::string& m : o.modes) modesOk = modesOk && PlayedMode(m);
        if (!modesOk || o.runs < 1 || o.runs > 100000 || !o.haveRuns || !o.haveSeed ||
            o.out.empty() || o.runsPerPlayer < 1 || o.workers > 1024 ||
            !std::isfinite(o.maxSeconds) || !(o.maxSeconds > 0.0))
          fuzzing::Broken(Reader, "balance accepted what it cannot run", text);
        for (const std::string& set : o.sets)
          if (set.empty()) fuzzing::Broken(Reader, "balance accepted an empty --set", text);
        break;
      }
      case 2: {
        qf::app::TimeOptions o;
        const auto error = qf::app::ParseTimeOptions(args, o);
        CheckRefusal(error, text);
        if (error) break;
        if (o.timeoutMs != -1 && (o.timeoutMs < 1 || o.timeoutMs > qf::app::MaxTimeoutMs))
          fuzzing::Broken(Reader, "time accepted a time-out it cannot use", text);
        for (const std::string& url : o.urls)
          if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
            fuzzing::Broken(Reader, "time accepted an address that is not http(s)", text, url);
        break;
      }
      default: {
        qf::app::LeaderboardOptions o;
        const auto error = qf::app::ParseLeaderboardOptions(args, o);
        CheckRefusal(error, text);
        if (!error && !PlayedMode(o.mode))
          fuzzing::Broken(Reader, "leaderboard accepted a mode it has no board for", text);
        break;
      }
    }
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the reader", text, e.what());
  }
  return 0;
}
