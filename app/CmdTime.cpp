// `quillfen time [--url URL]... [--timeout-ms N]`: one pass of the network clock, printed as JSON.

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <climits>
#include <iostream>
#include <random>
#include <thread>

#include "Managers/TimeManager.h"
#include "app/Commands.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* Usage = "usage: quillfen time [--url URL]... [--timeout-ms N]";
constexpr long long MaxTimeoutMs = 10LL * 60 * 1000;

struct TimeArgs {
  std::vector<std::string> urls;
  long long timeoutMs = -1;  // -1: the default request limits
};

bool IsWebAddress(const std::string& url) {
  auto starts = [&](std::string_view p) {
    return url.size() > p.size() && url.compare(0, p.size(), p) == 0;
  };
  return starts("http://") || starts("https://");
}

// Fills `parsed` or returns the error line.
std::optional<std::string> Parse(const std::vector<std::string>& args, TimeArgs& parsed) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name != "--url" && name != "--timeout-ms") return "unknown argument '" + args[i] + "'";
    if (!value) {
      if (i + 1 >= args.size()) return name + " needs a value";
      value = args[++i];
    }
    if (name == "--url") {
      if (!IsWebAddress(*value))
        return "--url needs an http:// or https:// address, got '" + *value + "'";
      parsed.urls.push_back(*value);
    } else {
      long long ms = 0;
      auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), ms);
      if (ec != std::errc{} || end != value->data() + value->size() || ms <= 0 || ms > MaxTimeoutMs)
        return "--timeout-ms needs a whole number of milliseconds from 1 to " +
               std::to_string(MaxTimeoutMs) + ", got '" + *value + "'";
      parsed.timeoutMs = ms;
    }
  }
  return std::nullopt;
}

nlohmann::ordered_json Describe(const TimeManager& m) {
  nlohmann::ordered_json out;
  const bool known = m.currentDateTime != DateTimeMinValue;
  out["known"] = known;
  if (known) {
    out["dateTime"] = date::format("%FT%T", date::floor<std::chrono::seconds>(m.currentDateTime));
  } else {
    out["dateTime"] = nullptr;
  }
  out["yearDay"] = m.GetCurrentYearDay();
  out["weekDay"] = m.GetCurrentWeekDay();
  out["year"] = m.GetCurrentYear();
  out["month"] = m.GetCurrentMonth();
  out["day"] = m.GetCurrentDay();
  const DateTime today = m.CurrentDateOrLocalDate();
  out["timeLeftShort"] = m.GetTimeLeft(today, false, false).value_or("");
  out["timeLeftLong"] = m.GetTimeLeft(today, true, false).value_or("");
  return out;
}

int RunTime(const std::vector<std::string>& args) {
  TimeArgs parsed;
  if (auto error = Parse(args, parsed)) {
    std::cerr << "quillfen time: " << *error << " (" << Usage << ")\n";
    return 1;
  }
  if (parsed.urls.empty()) parsed.urls = TimeManager::DefaultUrlsToPing();
  qf::HttpOptions options;
  if (parsed.timeoutMs > 0) options.totalTimeout = std::chrono::milliseconds(parsed.timeoutMs);

  // Wall clock, so the real-time clock is real; a fresh seed, so the sites' order is random.
  qf::Engine engine(qf::EngineOptions{.headless = true,
                                      .seed = std::random_device{}(),
                                      .simulatedClock = false,
                                      .persistPreferences = false});
  qf::Scene& scene = engine.Scenes().CreateScene("Boot");
  TimeManager* manager =
      scene.CreateGameObject("TimeManager")->AddComponent<TimeManager>(parsed.urls, options);

  // Every request ends within its total time-out, so the pass ends within the sum of them; the
  // frame limit (about a millisecond per frame) is only a backstop.
  const long long perSiteMs = options.totalTimeout.count() + 2000;
  const long long limit = static_cast<long long>(parsed.urls.size()) * perSiteMs + 1000;
  engine.RunUntil(
      [manager] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TimeManager::Initialized() && !manager->isUpdateingTime;
      },
      static_cast<int>(std::min<long long>(limit, INT_MAX)));

  std::cout << Describe(*manager).dump() << "\n";
  return 0;
}

}  // namespace

qf::app::Command qf::app::TimeCommand() {
  return {"time", "ask the network clock for today's date once and print it as JSON", RunTime};
}
