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
#include "app/TimeOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* Usage = "usage: quillfen time [--url URL]... [--timeout-ms N]";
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
  qf::app::TimeOptions parsed;
  if (auto error = qf::app::ParseTimeOptions(args, parsed)) {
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
